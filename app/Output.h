// SPDX-License-Identifier: GPL-3.0-or-later
// Where a run's results and reports go: files, standard output, standard error.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A result that could not be written.
class EOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name that stands for standard output.
inline constexpr std::string_view StandardOutputName = "-";

// Writes the text to the file, or to standard output for "-"; throws EOutputError.
void WriteOutputFile(const std::string& Path, const std::string& Text);
// Writes the text beside the file and renames it over the file, so that a
// reader never sees half of it; throws EOutputError.
void ReplaceOutputFile(const std::string& Path, const std::string& Text);
// A code-page-932 message as one UTF-8 line on standard error: line breaks
// inside it become spaces.
void WriteMessageLine(const std::string& Cp932Text);
// The same for text that is already UTF-8 (the program's own explanations).
void WriteErrorLine(std::string_view Utf8Text);
