#include "app/Output.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/win/CodePage932.h"

void WriteOutputFile(const std::string& path, const std::string& text) {
  if (path == StandardOutputName) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) throw EOutputError("cannot write to standard output");
    return;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) throw EOutputError("cannot write '" + path + "'");
}

void WriteErrorLine(std::string_view utf8Text) {
  std::string line(utf8Text);
  for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
    line.replace(at, 2, " ");
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void WriteMessageLine(const std::string& cp932Text) { WriteErrorLine(Cp932ToUtf8(cp932Text)); }
