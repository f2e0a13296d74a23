// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/PythonGame.h"

#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "python/Errors.h"
#include "python/PythonArchive.h"
#include "python/PythonImage.h"
#include "python/RecordDict.h"
#include "report/Build.h"
#include "report/CatalogueRecords.h"
#include "report/DiffRecords.h"
#include "report/InstallRecords.h"
#include "report/Queries.h"
#include "report/StatDescriptions.h"
#include "tools/demo/DemoCache.h"

namespace py = pybind11;

namespace {

// A path as Python holds it (str, bytes or path-like) as the file system's
// name: the bytes os.fsencode gives, undecodable names included.
std::string FileSystemName(const py::object& Path) {
  return py::module_::import("os").attr("fsencode")(Path).cast<std::string>();
}

// The words every face gives an opening's failure, and what to try.
std::string FailureLine(const TError& Error, const std::string& GameDir = {}) {
  return OpeningFailureLine(Error, GameDir) + "; " + PythonGameHint(GameDir.empty() ? Error.Path : GameDir);
}

TGameLocation Locate(const py::object& Path, bool Demo) {
  std::string option;
  if (Demo) {
    if (!Path.is_none()) throw py::value_error("zarn.open: a folder and demo=True name two games; give one");
    try {
      option = PrepareDemoCache().Dir;
    } catch (const EDemoCacheError& error) {
      RaiseGameNotFound(std::string("demo=True: ") + error.what(), std::nullopt, error.what());
    }
  } else if (!Path.is_none()) {
    option = FileSystemName(Path);
    if (option.empty()) throw py::value_error("zarn.open: an empty folder name");
  }
  const TResult<TGameLocation, TError> found = FindGame(option);
  if (!found) RaiseGameNotFound(FailureLine(found.Error()), std::nullopt, found.Error().Detail);
  if (const std::optional<std::string> missing = GameFolderMissing(found->Dir)) {
    const std::string shown = FileSystemNameToUtf8(found->Dir);
    RaiseGameNotFound(FailureLine(*GameFolderProblem(*found)), shown, *missing);
  }
  return *found;
}

// An opening's failure, by the file it could not read.
[[noreturn]] void RaiseOpenFailure(const TError& Error, const std::string& GameDir) {
  const std::string path = FileSystemNameToUtf8(Error.Path);
  const std::string reason = FileSystemNameToUtf8(Error.Detail);
  RaiseReadError(FailureLine(Error, GameDir), path.empty() ? std::nullopt : std::optional<std::string>(path), reason);
}

// A question's answer, or its failure as Python's: a malformed question is a
// ValueError in the words zarntool's usage error uses.
template <typename T>
T Answer(TReadResult<T> Answer) {
  if (!Answer) {
    const TError& error = Answer.Error();
    if (error.Kind == TErrorKind::BadQuery) RaiseValueError(error.Detail);
    RaiseReadError(error.Detail, error.Path.empty() ? std::nullopt : std::optional<std::string>(FileSystemNameToUtf8(error.Path)),
                   error.Detail);
  }
  return std::move(*Answer);
}

// A unit or category as a script gives it: a number, or a text read as
// zarntool reads the command line's.
std::string TextOf(const py::handle& Value, const char* What) {
  if (py::isinstance<py::str>(Value)) return Value.cast<std::string>();
  if (py::isinstance<py::int_>(Value) && !py::isinstance<py::bool_>(Value)) return py::str(Value).cast<std::string>();
  throw py::type_error(std::string(What) + " is a number or a name, not " +
                       py::str(py::type::handle_of(Value).attr("__name__")).cast<std::string>());
}

}  // namespace

TPythonGame::TPythonGame(TGameLocation Location, std::optional<std::string> Names,
                         std::shared_ptr<const TGameModel> Catalogue)
    : location_(std::move(Location)), names_(std::move(Names)), catalogue_(std::move(Catalogue)) {}

namespace {

// An opening of the install with the overlay. An overlay that cannot be used
// fails it, as it fails a zarntool run, rather than leave the names
// untranslated without a word.
std::shared_ptr<const TGameModel> OpenModel(const TGameLocation& Location, TGameScope Scope,
                                            const std::optional<std::string>& Names) {
  TGameModel::TOpenResult opened = OpenInstall(Location, Scope, Names);
  if (!opened) RaiseOpenFailure(opened.Error(), Location.Dir);
  if (const std::optional<TError>& error = (*opened)->NamesError())
    RaiseReadError("name overlay " + FileSystemNameToUtf8(error->Path) + ": " + error->Detail,
                   FileSystemNameToUtf8(error->Path), error->Detail);
  return *opened;
}

}  // namespace

std::shared_ptr<TPythonGame> TPythonGame::Open(const py::object& Path, bool Demo, const py::object& Names) {
  TGameLocation location = Locate(Path, Demo);
  std::optional<std::string> names;
  if (!Names.is_none()) names = FileSystemName(Names);
  std::shared_ptr<const TGameModel> catalogue = OpenModel(location, TGameScope::CatalogueOnly, names);
  return std::shared_ptr<TPythonGame>(new TPythonGame(std::move(location), std::move(names), std::move(catalogue)));
}

const TGameModel& TPythonGame::Everything() const {
  // Read once, whichever thread asks first; the others wait for it (the
  // interpreter's lock is held throughout, so none can be waiting with it).
  // A failure is not kept: the next question tries again and raises again.
  std::call_once(everythingRead_, [this] {
    everything_ = OpenModel(location_, TGameScope::Everything, names_);
  });
  return *everything_;
}

TGameArchive TPythonGame::ArchiveNamed(const py::object& Archive) const {
  // One of the eleven is opened by itself, as zarntool opens it: an archive
  // can be listed, and its sprites read, when another of the install cannot.
  std::string argument = FileSystemName(Archive);
  if (const std::optional<int> named = GameArchiveNamed(argument))
    argument = location_.Dir + ArchiveFileNames[static_cast<std::size_t>(*named)];
  TReadResult<TGameArchive> opened = TGameArchive::OpenFile(argument);
  if (!opened) {
    TError error = opened.Error();
    if (error.Path.empty()) error.Path = argument;
    // The reader's words may end in the file's name, which the path names already.
    const std::string named = ": " + argument;
    if (error.Detail.ends_with(named)) error.Detail.resize(error.Detail.size() - named.size());
    RaiseReadError("cannot read the archive " + FileSystemNameToUtf8(argument), error);
  }
  return std::move(*opened);
}

TPythonImage TPythonGame::Sprite(const py::object& Archive, const std::string& Name, std::optional<int> Frame) const {
  const TGameArchive archive = ArchiveNamed(Archive);
  const std::string entry = archive.SpriteEntryName(Utf8ToCp932(Name));
  const TReadResult<TSpriteFrames> decoded = archive.DecodeSprite(entry, Frame);
  const std::string what = Name + " in " + FileSystemNameToUtf8(FileSystemName(Archive));
  if (!decoded) {
    const TError& error = decoded.Error();
    const std::optional<std::string> path = Cp932ToUtf8(entry);
    switch (error.Kind) {
      case TErrorKind::NoEntry: RaiseReadError("no entry " + what, path, "no entry");
      case TErrorKind::NoFrame:
        RaiseReadError((Frame ? "no frame " + std::to_string(*Frame) + " in " : "no frames in ") + what + " (" + error.Detail + ")",
                       path, "no frame (" + error.Detail + ")");
      case TErrorKind::TooLarge:
        RaiseReadError("sprite too large to decode: " + what + " (" + error.Detail + ")", path, "too large (" + error.Detail + ")");
      default: RaiseReadError("not a readable XPF sprite: " + what, path, "not a readable XPF sprite");
    }
  }
  return TPythonImage(decoded->Image);
}

std::string TPythonGame::Repr() const {
  return "<zarn.Game " + FileSystemNameToUtf8(location_.Dir) + " (" + GameFoundByName(location_.FoundBy) + ")>";
}

py::object TPythonGame::Archive(const py::object& Archive) const { return ArchiveEntries(ArchiveNamed(Archive)); }

py::object TPythonGame::Info() const {
  // For a person zarntool also says which option named the folder; a script is told how it was found.
  return RecordDict(InfoRecord(location_, Everything(), "zarn.open"));
}

py::list TPythonGame::Items() const {
  std::vector<std::size_t> all(catalogue_->Items().size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  return RecordList(ItemRecords(*catalogue_, all));
}

py::list TPythonGame::Units() const {
  py::list units;
  for (int u = 0; u < UnitCount; ++u) units.append(RecordDict(UnitRecord(*catalogue_, u)));
  return units;
}

py::list TPythonGame::Commands() const {
  py::list commands;
  for (int slot = 0; slot < CommandSlotCount(); ++slot) commands.append(RecordDict(CommandRecord(*catalogue_, slot)));
  return commands;
}

py::list TPythonGame::Mounts(const std::string& Query) const {
  TReadResult<std::vector<TRecord>> found = MountsRecords(*catalogue_, Query);
  // zarntool says so with its exit status; a script gets the empty answer.
  if (!found && found.Error().Kind == TErrorKind::NoMatch) return py::list();
  return RecordList(Answer(std::move(found)));
}

py::list TPythonGame::Where(const std::vector<std::string>& Conditions) const {
  return RecordList(ItemRecords(*catalogue_, Answer(ItemsWhere(*catalogue_, Conditions))));
}

py::object TPythonGame::Compare(const py::list& Units, const py::object& Category) const {
  std::vector<std::string> units;
  for (const py::handle unit : Units) units.push_back(TextOf(unit, "a unit"));
  std::optional<std::string> category;
  if (!Category.is_none()) category = TextOf(Category, "a category");
  return RecordDict(Answer(CompareRecord(*catalogue_, units, category)));
}

py::object TPythonGame::Build(const py::object& Unit, const py::list& Items) const {
  std::vector<std::string> items;
  // A number is a record index, as game.items[N] is; a text is read as zarntool build reads it.
  for (const py::handle item : Items)
    items.push_back(py::isinstance<py::str>(item) ? item.cast<std::string>() : "#" + TextOf(item, "an item"));
  return RecordDict(BuildRecord(*catalogue_, Answer(ReadBuild(*catalogue_, TextOf(Unit, "a unit"), items))));
}

py::dict TPythonGame::Table(const py::object& Unit, const py::object& Category) const {
  const int unit = Answer(UnitNamed(*catalogue_, TextOf(Unit, "a unit")));
  const int category = Answer(CategoryNamedOrFailed(TextOf(Category, "a category")));
  return RecordDict(ItemTableRecord(*catalogue_, unit, category));
}

py::list TPythonGame::Fields(const py::object& Category) {
  return RecordList(StatRecords(Answer(CategoryNamedOrFailed(TextOf(Category, "a category")))));
}

py::object TPythonGame::Diff(const TPythonGame& New) const {
  // Both installs whole, as zarntool diff reads them: an item's picture is part of what can change.
  const TGameModel& before = Everything();
  const TGameModel& after = New.Everything();
  return RecordDict(DiffRecord(before, after, DiffCatalogues(before, after)));
}

py::list TPythonGame::Check() const {
  // Every picture and icon the window could ask for is read, as zarntool check reads them.
  py::list findings;
  for (const TFinding& finding : CheckInstall(Everything())) findings.append(RecordDict(FindingRecord(finding)));
  return findings;
}
