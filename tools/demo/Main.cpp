// ZarnDemoGen OUTPUT_DIR: writes a complete demo game install for the viewer.
#include <exception>
#include <iostream>

#include "tools/demo/DemoInstall.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ZarnDemoGen OUTPUT_DIR\n";
    return 2;
  }
  try {
    const TDemoSummary s = WriteDemoInstall(argv[1]);
    std::cout << "ZarnDemoGen: " << s.Archives << " archives, " << s.Items << " items, " << s.ItemIcons
              << " item icons, " << s.UnitPictures << " unit pictures written to " << argv[1] << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ZarnDemoGen: " << e.what() << "\n";
    return 1;
  }
}
