#include "data/GameFiles.h"

#include "data/CommonPGM.h"
#include "platform/win/CodePage932.h"

std::string ItemFilePath(const std::string& GameDir) {
  return IncludeTrailingDelimiter932(GameDir, PathDelimiter) + ItemFileName;
}

std::string GameExePath(const std::string& GameDir) { return GameDir + GameExeName; }
