// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: everything, from the command line to the message loop, is in app/.
#include "app/Run.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
