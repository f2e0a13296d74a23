// SPDX-License-Identifier: GPL-3.0-or-later
// A small modal dialog that asks for a minimum and a maximum.
#pragma once

#include <optional>
#include <string>

class QWidget;

struct TRangeAnswer {
  std::string Min, Max;  // as typed (UTF-8), either possibly empty
};

// Shows the dialog with the given caption and prompt (UTF-8) and the current
// bounds filled in; none when the user cancels.
std::optional<TRangeAnswer> AskRange(QWidget* owner, const std::string& caption, const std::string& prompt,
                                     const TRangeAnswer& current);
