// SPDX-License-Identifier: GPL-3.0-or-later
// ZarnDemoGen [--patched] OUTPUT_DIR: writes a complete demo game install for
// the viewer; --patched writes the same install after a small patch, so that
// the two can be compared.
#include <exception>
#include <iostream>
#include <string>

#include "tools/demo/DemoInstall.h"

int main(int argc, char** argv) {
  const std::string patchedOption = "--patched";
  const bool patched = argc == 3 && argv[1] == patchedOption;
  if (argc != 2 && !patched) {
    std::cerr << "usage: ZarnDemoGen [--patched] OUTPUT_DIR\n";
    return 2;
  }
  const char* directory = argv[argc - 1];
  try {
    const TDemoSummary s = WriteDemoInstall(directory, patched ? TDemoVariant::Patched : TDemoVariant::Original);
    std::cout << "ZarnDemoGen: " << s.Archives << " archives, " << s.Items << " items, " << s.ItemIcons
              << " item icons, " << s.UnitPictures << " unit pictures written to " << directory << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ZarnDemoGen: " << e.what() << "\n";
    return 1;
  }
}
