// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program behind main(): the command line, the application, the
// main window, the scripted actions and the message loop or the batch run.
#pragma once

// Exit status: 0 success, 1 start-up failure or an output that could not be
// written, 2 a malformed command line or an action that does not apply.
int RunProgram(int Argc, char** Argv);
