// SPDX-License-Identifier: GPL-3.0-or-later
// The module's exceptions: where the program's one error type meets Python.
// zarn.Error is the base of the two the module raises for an install:
// zarn.GameNotFound (no folder named, or none there) and zarn.ReadError (a
// file or entry that cannot be read). Both carry .path (the file or folder,
// UTF-8; None when nothing named one) and .reason (what is wrong with it).
// A malformed query, condition or unit name is a ValueError with zarntool's
// words for it.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "data/Result.h"

void RegisterErrors(pybind11::module_& Module);

// Raises zarn.GameNotFound: Message is what str() of it says.
[[noreturn]] void RaiseGameNotFound(const std::string& Message, const std::optional<std::string>& Path,
                                    const std::string& Reason);
// Raises zarn.ReadError.
[[noreturn]] void RaiseReadError(const std::string& Message, const std::optional<std::string>& Path,
                                 const std::string& Reason);
// Raises zarn.ReadError for a reader's error; Message says what was being read.
[[noreturn]] void RaiseReadError(const std::string& Message, const TError& Error);
// Raises ValueError.
[[noreturn]] void RaiseValueError(const std::string& Message);

// What a script's author can try when the game folder GameDir (empty when
// none was found) cannot be read: the sentence such an error ends in, worded
// here alone. For the demo cache's folder, deleting it, so that
// zarn.open(demo=True) writes it anew.
std::string PythonGameHint(const std::string& GameDir);
