// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an install: the archives, the item file, the roster, the special
// commands and the icon sets, in the order start-up has always read them.
#include "game/GameModel.h"

#include <map>
#include <new>

#include "catalogue/GameCatalogue.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "platform/win/FileSystemName.h"

namespace {

TFailed<TError> OpenFailed(TErrorKind kind, std::string detail, std::string path = {}) {
  return ReadFailed(kind, std::move(detail), std::move(path));
}

}  // namespace

const char* StartUpMessage(TErrorKind Kind) {
  switch (Kind) {
    case TErrorKind::NoInstallDir:
    case TErrorKind::RegistryValue:
      return MessageNoInstallDir;
    case TErrorKind::NoArchives:
      return MessageNoArchives;
    case TErrorKind::NoItemData:
    default:
      return MessageNoItemData;
  }
}

TGameModel::~TGameModel() = default;

TGameModel::TOpenResult TGameModel::Open(const std::string& GameDir, TGameScope Scope,
                                         const std::optional<std::string>& NamesFile) {
  std::unique_ptr<TGameModel> model(new TGameModel);
  model->gameDir_ = GameDir;
  model->scope_ = Scope;
  if (Scope == TGameScope::Everything) {
    const std::string prefix = IncludeTrailingPathDelimiter(GameDir);
    for (const char* name : ArchiveFileNames) {
      TReadResult<TGameArchive> archive = TGameArchive::Open(prefix + name);
      if (!archive) return OpenFailed(TErrorKind::NoArchives, archive.Error().Detail, prefix + name);
      model->archives_.push_back(std::move(*archive));
    }
  }
  const TReadStatus items = LoadItemInfo(ItemFilePath(GameDir), model->items_);
  if (!items) return OpenFailed(TErrorKind::NoItemData, items.Error().Detail, ItemFilePath(GameDir));
  const TReadResult<std::vector<std::uint8_t>> commandTable = ReadCommandTableBytes(GameExePath(GameDir));
  return OpenCatalogue(std::move(model),
                       commandTable ? std::optional<std::span<const std::uint8_t>>(*commandTable) : std::nullopt,
                       NamesFile);
}

std::vector<std::string> TGameModel::FilePaths(const std::string& GameDir) {
  const std::string prefix = IncludeTrailingPathDelimiter(GameDir);
  std::vector<std::string> paths;
  for (const char* name : ArchiveFileNames) paths.push_back(prefix + name);
  paths.push_back(ItemFilePath(GameDir));
  paths.push_back(GameExePath(GameDir));
  return paths;
}

TGameModel::TOpenResult TGameModel::Open(TGameFiles Files, TGameScope Scope) {
  std::unique_ptr<TGameModel> model(new TGameModel);
  model->scope_ = Scope;
  if (Scope == TGameScope::Everything) {
    for (int i = 0; i < GameArchiveCount; ++i) {
      std::optional<std::vector<std::uint8_t>>& bytes = Files.Archives[static_cast<std::size_t>(i)];
      if (!bytes) return OpenFailed(TErrorKind::NoArchives, std::string("No archive ") + ArchiveFileNames[i]);
      TReadResult<TZarnStream> archive = TZarnStream::FromBytes(std::move(*bytes));
      if (!archive)
        return OpenFailed(TErrorKind::NoArchives, archive.Error().Detail + ": " + ArchiveFileNames[i]);
      model->archives_.push_back(TGameArchive(std::make_shared<const TZarnStream>(std::move(*archive))));
    }
  }
  if (!Files.ItemFile) return OpenFailed(TErrorKind::NoItemData, std::string("No item file ") + ItemFileName);
  const TReadStatus items = ReadItemInfo(*Files.ItemFile, model->items_);
  if (!items) return OpenFailed(TErrorKind::NoItemData, items.Error().Detail + ": " + ItemFileName);
  return OpenCatalogue(std::move(model),
                       Files.CommandTable ? std::optional<std::span<const std::uint8_t>>(*Files.CommandTable)
                                          : std::nullopt);
}

TGameModel::TOpenResult TGameModel::OpenCatalogue(std::unique_ptr<TGameModel> model,
                                                  std::optional<std::span<const std::uint8_t>> commandTable,
                                                  const std::optional<std::string>& namesFile) {
  // An executable that cannot be read leaves the defaults, silently.
  const std::span<const std::uint8_t> table = commandTable.value_or(std::span<const std::uint8_t>());
  ReadMiscIconInfo(model->miscIcons_, table);
  model->hasCommandTable_ = HasCommandTableSignature(table);

  BuildUnitLists(model->units_, model->items_);
  // Items sharing a code share their units: one list per code.
  std::map<std::uint16_t, std::size_t> listOfCode;
  model->listOfItem_.reserve(model->items_.size());
  for (const TItemInfo& item : model->items_) {
    auto [at, added] = listOfCode.try_emplace(item.ItemCode, model->unitLists_.size());
    if (added) model->unitLists_.push_back(UnitsMountingItem(item));
    model->listOfItem_.push_back(at->second);
  }

  if (model->scope_ == TGameScope::Everything) {
    model->IndexArchiveEntries();
    model->LoadIconSets();
  }
  if (namesFile) {
    model->namesFile_ = namesFile;
    TReadResult<TNameOverlay> overlay = LoadNameOverlay(*namesFile);
    if (overlay)
      model->names_.emplace(InstallNames(model->items_, model->Units(), model->miscIcons_), *overlay);
    else
      model->namesError_ = overlay.Error();
  }
  return std::shared_ptr<const TGameModel>(std::move(model));
}

const std::vector<int>& TGameModel::MountingUnits(std::size_t ItemIndex) const {
  return unitLists_[listOfItem_.at(ItemIndex)];
}

TItemTable TGameModel::ItemTable(int UnitIndex, int Category) const {
  return MakeItemTable(items_, Units(), miscIcons_, UnitIndex, Category);
}

TComparisonTable TGameModel::Comparison(const std::vector<int>& UnitIndexes, int Category) const {
  return MakeComparisonTable(items_, Units(), miscIcons_, UnitIndexes, Category);
}
