// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool: the game's catalogue, archives and sprites from the command line.
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

#include "zarntool/Tool.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes as on Linux: CSV already ends its lines with CR LF, and a
  // PNG or an archive entry written to standard output must not gain any.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  return RunZarnTool(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}
