// SPDX-License-Identifier: GPL-3.0-or-later
// Performing the scripted actions of --do on the window, through the same
// paths as the user's own clicks, picks and drags.
#pragma once

#include <stdexcept>

#include "app/CommandLine.h"

class TApplication;
class TFrmZarnV2ItemMain;

// An action that cannot be performed on this window (a pick beyond the list).
class EActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Performs one action and then lets the window process what it caused, so
// that layout and painting are current for the next one. An error that a
// handler lets out is reported as the program reports it to the user, and the
// run goes on. Throws EActionError, and EOutputError for dump:/shot: files.
void PerformAction(TApplication& Application, TFrmZarnV2ItemMain& Form, const TAction& Action);

// The client size a user's drag to (width, height) ends in: held to the
// window's minimum size, whose frame part the client does not get.
struct TClientSize {
  int Width, Height;
};
TClientSize HeldToMinimum(const TFrmZarnV2ItemMain& Form, int Width, int Height);

// Output steps shared by the actions and the batch options.
void SaveStateDump(TFrmZarnV2ItemMain& Form, const std::string& Path);
void SaveScreenshot(TFrmZarnV2ItemMain& Form, const std::string& Path);
