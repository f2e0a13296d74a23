// zarntool: the game's catalogue, archives and sprites from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "zarntool/Tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return RunZarnTool(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}
