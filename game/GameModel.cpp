// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an install: the archives, the item file, the roster, the special
// commands and the icon sets, in the order start-up has always read them.
#include "game/GameModel.h"

#include <map>
#include <new>
#include <utility>

#include "catalogue/GameCatalogue.h"
#include "catalogue/ItemFind.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"

namespace {

TFailed<TError> OpenFailed(TErrorKind Kind, std::string Detail, std::string Path = {}) {
  return ReadFailed(Kind, std::move(Detail), std::move(Path));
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

TGameFile GameFileNotGiven(const std::string& What) { return ReadFailed(TErrorKind::CannotOpen, "No " + What); }

std::array<TGameFile, GameArchiveCount> TGameFiles::NoArchivesGiven() {
  auto notGiven = [](std::size_t I) { return GameFileNotGiven(std::string("archive ") + ArchiveFileNames[I]); };
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<TGameFile, GameArchiveCount>{notGiven(I)...};
  }(std::make_index_sequence<GameArchiveCount>());
}

namespace {

// Why the executable's command table is not read, said after the file's name;
// none when it is.
std::optional<std::string> ExecutableProblem(const TGameFile& File, std::size_t Size, std::span<const std::uint8_t> Table) {
  if (!File) {
    // The system's words, without the path they are about: the finding names the file.
    const TError& error = File.Error();
    if (error.Path.empty()) return "is not among the files the install was opened from";
    const std::string named = "\"" + error.Path + "\". ";
    const std::size_t at = error.Detail.find(named);
    return "cannot be opened (" + (at == std::string::npos ? error.Detail : error.Detail.substr(at + named.size())) + ")";
  }
  if (HasCommandTableSignature(Table)) return std::nullopt;
  if (Size == 0) return "is empty (0 bytes)";
  if (Size <= CommandTableOffset)
    return "ends at byte " + std::to_string(Size) + ", before its command table at byte " +
           std::to_string(CommandTableOffset);
  return "has no command table at byte " + std::to_string(CommandTableOffset) + " (the table's first caption is not there)";
}

// A reader's words about bytes end in the name of the file they came from;
// bytes nobody named are called by their place in the install.
std::string NamedDetail(const TError& Error, const std::string& Name, const char* FileName) {
  return Error.Detail + ": " + (Name.empty() ? std::string(FileName) : Name);
}

// The eleven archives in their fixed order; the first that cannot be read
// ends the opening with NoArchives, its path and the reader's words.
TReadResult<std::vector<TGameArchive>> OpenGameArchives(std::array<TGameFile, GameArchiveCount> Files) {
  std::vector<TGameArchive> archives;
  archives.reserve(GameArchiveCount);
  for (std::size_t i = 0; i < Files.size(); ++i) {
    TGameFile& file = Files[i];
    if (!file) return OpenFailed(TErrorKind::NoArchives, file.Error().Detail, file.Error().Path);
    const std::string path = file->Name();
    TReadResult<TGameArchive> archive = TGameArchive::Open(std::move(*file));
    // The archive's own words end in its name already, unless nobody named it.
    if (!archive)
      return OpenFailed(TErrorKind::NoArchives,
                        path.empty() ? NamedDetail(archive.Error(), path, ArchiveFileNames[i]) : archive.Error().Detail,
                        path);
    archives.push_back(std::move(*archive));
  }
  return archives;
}

}  // namespace

TGameModel::TOpenResult TGameModel::Open(TGameFiles Files, TGameScope Scope) {
  std::unique_ptr<TGameModel> model(new TGameModel);
  model->scope_ = Scope;
  if (Scope == TGameScope::Everything) {
    model->archives_ = TRY(OpenGameArchives(std::move(Files.Archives)));
  }
  const TGameFile& itemFile = Files.ItemFile;
  if (!itemFile) return OpenFailed(TErrorKind::NoItemData, itemFile.Error().Detail, itemFile.Error().Path);
  const TReadStatus items = LoadItemInfo(itemFile->Bytes(), model->items_);
  if (!items) return OpenFailed(TErrorKind::NoItemData, NamedDetail(items.Error(), itemFile->Name(), ItemFileName), itemFile->Name());
  return OpenCatalogue(std::move(model), Files);
}

TGameModel::TOpenResult TGameModel::OpenCatalogue(std::unique_ptr<TGameModel> Model, const TGameFiles& Files) {
  // An executable that cannot be read leaves the defaults, silently. Only
  // its command table is read (CommandTableOf's part): the rest is the
  // game's code, megabytes that the page in a browser would read for nothing.
  std::vector<std::uint8_t> table;
  const std::size_t executableSize = Files.Executable ? Files.Executable->Size() : 0;
  if (Files.Executable)
    Files.Executable->ReadAt(CommandTableOffset, std::size_t{CommandRecordSize} * MiscIconCount, table);
  ReadMiscIconInfo(Model->miscIcons_, table);
  Model->hasCommandTable_ = HasCommandTableSignature(table);
  Model->commandTableProblem_ = ExecutableProblem(Files.Executable, executableSize, table);

  BuildUnitLists(Model->units_, Model->items_);
  // Items sharing a code share their units: one list per code.
  std::map<std::uint16_t, std::size_t> listOfCode;
  Model->listOfItem_.reserve(Model->items_.size());
  for (const TItemInfo& item : Model->items_) {
    auto [at, added] = listOfCode.try_emplace(item.ItemCode, Model->unitLists_.size());
    if (added) Model->unitLists_.push_back(UnitsMountingItem(item));
    Model->listOfItem_.push_back(at->second);
  }

  if (Model->scope_ == TGameScope::Everything) {
    Model->IndexArchiveEntries();
    Model->LoadIconSets();
  }
  if (Files.Names) {
    const TGameFile& names = *Files.Names;
    Model->namesFile_ = names ? names->Name() : names.Error().Path;
    TReadResult<TNameOverlay> overlay = names ? ReadNameOverlay(names->Bytes()) : TReadResult<TNameOverlay>(Failed(names.Error()));
    if (overlay) {
      Model->names_.emplace(InstallNames(Model->items_, Model->Units(), Model->miscIcons_), *overlay);
    } else {
      TError error = overlay.Error();
      error.Path = *Model->namesFile_;
      Model->namesError_ = std::move(error);
    }
  }
  return std::shared_ptr<const TGameModel>(std::move(Model));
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
