// SPDX-License-Identifier: GPL-3.0-or-later
// A small modal dialog that asks for a minimum and a maximum.
#pragma once

#include <functional>
#include <optional>
#include <string>

class TControl;

struct TRangeAnswer {
  std::string Min, Max;  // as typed (UTF-8), either possibly empty
};

// Why an answer cannot be taken (UTF-8), empty when it can.
using TRangeRefusal = std::function<std::string(const TRangeAnswer&)>;

// Shows the dialog with the given caption and prompt (UTF-8) and the current
// bounds filled in; none when the user cancels. The fields take any text, so
// that what the user typed is what is judged: OK on an answer that refuse
// turns down shows its reason in the dialog, which stays open for a correction.
std::optional<TRangeAnswer> AskRange(TControl* Owner, const std::string& Caption, const std::string& Prompt,
                                     const TRangeAnswer& Current, const TRangeRefusal& Refuse);
