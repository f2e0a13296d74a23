#include "zarntool/Game.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "catalogue/GameCatalogue.h"
#include "data/CommonPGM.h"
#include "data/GameFiles.h"
#include "platform/win/CodePage932.h"
#include "platform/win/Registry.h"
#include "zarntool/ToolError.h"

namespace {

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string PathText(const std::string& path) {
  std::size_t i = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(path.data());
  while (i < path.size()) {
    const unsigned char lead = bytes[i];
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > path.size()) return Cp932ToUtf8(path);
    for (std::size_t k = 1; k < length; ++k)
      if ((bytes[i + k] & 0xC0) != 0x80) return Cp932ToUtf8(path);
    i += length;
  }
  return path;
}

TGameLocation LocateGame(const std::optional<std::string>& gameDirOption) {
  if (gameDirOption) return {IncludeTrailingDelimiter932(*gameDirOption, PathDelimiter), TFoundBy::Option};
  TGameDirSource source = TGameDirSource::None;
  std::string dir;
  try {
    dir = GetGameDir(source);
  } catch (const ERegistryException& error) {
    throw EToolFailure(error.what());
  }
  if (dir.empty()) throw EToolFailure(MessageNoInstallDir);
  return {dir, source == TGameDirSource::Settings ? TFoundBy::Settings : TFoundBy::Registry};
}

const char* FoundByName(TFoundBy foundBy) {
  switch (foundBy) {
    case TFoundBy::Option: return "option";
    case TFoundBy::Settings: return "settings";
    case TFoundBy::Registry: return "registry";
  }
  return "";
}

std::unique_ptr<TCatalogue> LoadCatalogue(const std::string& gameDir, unsigned parts) {
  auto catalogue = std::make_unique<TCatalogue>();
  const std::string itemFile = ItemFilePath(gameDir);
  if (!LoadItemInfo(itemFile, catalogue->Items))
    throw EToolFailure(std::string(MessageNoItemData) + " (" + PathText(itemFile) + ")");
  if (parts & WithUnitLists)
    BuildUnitLists(catalogue->Units, catalogue->Items);
  else
    InitUnitInfo(catalogue->Units);
  if (parts & WithCommands) LoadMiscIconInfo(catalogue->MiscIcons, GameExePath(gameDir));
  // Items sharing a code share their units: one sorted list per code.
  std::map<std::uint16_t, std::vector<int>> unitsOfCode;
  catalogue->MountingUnits.reserve(catalogue->Items.size());
  for (const TItemInfo& item : catalogue->Items) {
    auto [at, added] = unitsOfCode.try_emplace(item.ItemCode);
    if (added) {
      if (const TItemAssignment* assignment = FindItemAssignment(item.ItemCode)) {
        at->second = assignment->Units;
        std::sort(at->second.begin(), at->second.end());
        at->second.erase(std::unique(at->second.begin(), at->second.end()), at->second.end());
      }
    }
    catalogue->MountingUnits.push_back(at->second);
  }
  return catalogue;
}

std::unique_ptr<TZarnStream> OpenArchiveFile(const std::string& path) {
  auto archive = std::make_unique<TZarnStream>();
  try {
    archive->Open(path);
  } catch (const std::exception& error) {
    throw EToolFailure(std::string(MessageNoArchives) + " " + PathText(error.what()));
  }
  return archive;
}

std::unique_ptr<TZarnStream> OpenArchiveArgument(const std::string& argument,
                                                 const std::optional<std::string>& gameDirOption) {
  if (argument.find(PathDelimiter) == std::string::npos) {
    for (const char* name : ArchiveFileNames)
      if (EqualIgnoringAsciiCase(argument, name)) return OpenArchiveFile(LocateGame(gameDirOption).Dir + name);
  }
  return OpenArchiveFile(argument);
}
