// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>
#include <iostream>

#include "platform/win/CodePage932.h"

// Sends finished text to a file, to standard output or to standard error. ReplaceOutputFile builds
// on WriteOutputFile and adds a rename; WriteMessageLine converts its text and hands it to
// WriteErrorLine. A failed result throws EOutputError, while a failed error line is ignored.
void WriteOutputFile(const std::string& path, const std::string& text) {
  if (path == StandardOutputName) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) throw EOutputError("cannot write to standard output");
    return;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes what is still buffered, so a full disk shows in the stream state tested next,
  // as does a failed open.
  file.close();
  if (!file) throw EOutputError("cannot write '" + path + "'");
}

void ReplaceOutputFile(const std::string& path, const std::string& text) {
  // Beside it, in the same folder, so that the rename stays within one file system.
  const std::string beside = path + ".part-" + std::to_string(::getpid());
  WriteOutputFile(beside, text);
  std::error_code error;
  std::filesystem::rename(beside, path, error);
  if (error) {
    // The error_code form keeps a failed removal from throwing in place of EOutputError.
    std::filesystem::remove(beside, error);
    throw EOutputError("cannot write '" + path + "'");
  }
}

void WriteErrorLine(std::string_view utf8Text) {
  std::string line;
  line.reserve(utf8Text.size() + 1);
  // "a\r\nb\n" becomes "a b " before the closing line break is added.
  for (std::size_t i = 0; i < utf8Text.size(); ++i) {
    const char c = utf8Text[i];
    // A CR LF pair is one line break, and so one space.
    if (c == '\r' && i + 1 < utf8Text.size() && utf8Text[i + 1] == '\n') ++i;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void WriteMessageLine(const std::string& cp932Text) { WriteErrorLine(Cp932ToUtf8(cp932Text)); }
