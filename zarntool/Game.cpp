#include "zarntool/Game.h"

#include <algorithm>
#include <exception>
#include <map>

#include "catalogue/GameCatalogue.h"
#include "data/GameFiles.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/Registry.h"
#include "zarntool/ToolError.h"

TGameDirLocation LocateGame(const std::optional<std::string>& gameDirOption) {
  TGameDirLocation location;
  try {
    location = LocateGameDir(gameDirOption.value_or(std::string()));
  } catch (const ERegistryException& error) {
    throw EToolFailure(error.what());
  }
  if (location.Dir.empty()) throw EToolFailure(MessageNoInstallDir);
  return location;
}

std::unique_ptr<TCatalogue> LoadCatalogue(const std::string& gameDir, unsigned parts) {
  auto catalogue = std::make_unique<TCatalogue>();
  const std::string itemFile = ItemFilePath(gameDir);
  if (!LoadItemInfo(itemFile, catalogue->Items))
    throw EToolFailure(std::string(MessageNoItemData) + " (" + FileSystemNameToUtf8(itemFile) + ")");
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
    throw EToolFailure(std::string(MessageNoArchives) + " " + FileSystemNameToUtf8(error.what()));
  }
  return archive;
}

std::unique_ptr<TZarnStream> OpenArchiveArgument(const std::string& argument,
                                                 const std::optional<std::string>& gameDirOption) {
  if (argument.find(PathDelimiter) == std::string::npos) {
    for (const char* name : ArchiveFileNames)
      if (EqualsIgnoreAsciiCase(argument, name)) return OpenArchiveFile(LocateGame(gameDirOption).Dir + name);
  }
  return OpenArchiveFile(argument);
}
