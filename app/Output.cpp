// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>
#include <iostream>

#include "platform/win/CodePage932.h"

void WriteOutputFile(const std::string& Path, const std::string& Text) {
  if (Path == StandardOutputName) {
    std::cout << Text;
    std::cout.flush();
    // The flush before this test matters: without it the text could still be buffered and a failed
    // write go unnoticed.
    if (!std::cout) throw EOutputError("cannot write to standard output");
    return;
  }
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file << Text;
  // Closing writes out what is buffered, so the test below also sees a failure that comes only
  // then, such as a full disk.
  file.close();
  if (!file) throw EOutputError("cannot write '" + Path + "'");
}

void ReplaceOutputFile(const std::string& Path, const std::string& Text) {
  // Beside it, in the same folder, so that the rename stays within one file system.
  const std::string beside = Path + ".part-" + std::to_string(::getpid());
  // If this throws, the file at Path still has its earlier contents, since only the rename
  // replaces it.
  WriteOutputFile(beside, Text);
  std::error_code error;
  std::filesystem::rename(beside, Path, error);
  if (error) {
    // Leaves no partial file behind when the rename fails.
    std::filesystem::remove(beside, error);
    throw EOutputError("cannot write '" + Path + "'");
  }
}

void WriteErrorLine(std::string_view Utf8Text) {
  std::string line;
  line.reserve(Utf8Text.size() + 1);
  // Folds the text into one line: "a\r\nb" becomes "a b", while two line feeds give two spaces.
  for (std::size_t i = 0; i < Utf8Text.size(); ++i) {
    const char c = Utf8Text[i];
    // A CR LF pair is one line break, and so one space.
    if (c == '\r' && i + 1 < Utf8Text.size() && Utf8Text[i + 1] == '\n') ++i;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void WriteMessageLine(const std::string& Cp932Text) { WriteErrorLine(Cp932ToUtf8(Cp932Text)); }
