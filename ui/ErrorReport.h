// SPDX-License-Identifier: GPL-3.0-or-later
// The application's error report: an error that leaves an event handler is
// shown to the user (or written to the batch run's error stream), and the
// window carries on with its next event.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/gui/Application.h"

template <typename Handler>
void ReportErrors(Handler&& Action) {
  try {
    Action();
  } catch (const std::bad_alloc&) {
    ShowMessage("Out of memory.");
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}
