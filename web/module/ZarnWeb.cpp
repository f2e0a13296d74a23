// SPDX-License-Identifier: GPL-3.0-or-later
// The module the page runs in its worker: the install's files as the page
// read them go in, the model is opened from those bytes alone, and out come
// the site's data (made by the function `zarntool site` writes its data
// with, so that it is the same for the same install), the findings of the install
// check and the comparison with an older install, as JSON text. Nothing here
// decides what the catalogue says; it only carries bytes and text across.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemQuery.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "catalogue/NameMatch.h"
#include "data/GameFiles.h"
#include "game/CatalogueDiff.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "game/InstallCheck.h"
#include "output/Json.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "report/Build.h"
#include "report/DiffRecords.h"
#include "report/InstallRecords.h"
#include "report/Record.h"
#include "report/SiteData.h"
#include "report/SitePictureFiles.h"

namespace {

using emscripten::val;

// The installs the page has opened: the player's, and the older one it is compared with.
constexpr int CurrentInstall = 0, OlderInstall = 1;
constexpr int InstallSlots = 2;
std::array<std::shared_ptr<const TGameModel>, InstallSlots> Models;

// The site last made: the installs it is drawn from, its pictures, and its
// data, first without the charts (which only a chart view needs), then,
// once SiteCharts has added them, whole.
struct TSiteMade {
  std::shared_ptr<const TGameModel> Game, Old;
  std::unique_ptr<TSitePictureFiles> Pictures, OldPictures;
  TRecord Data;
  std::string ChartsText, DataText;  // once the charts are made
};
TSiteMade Site;

// What the player can do about it in the page, where zarntool names its options.
constexpr const char* PageHint =
    "Choose the game's own folder: the one that holds IINF.udf and the eleven .dat archives.";

val Uint8ArrayOf(const std::vector<std::uint8_t>& Bytes) {
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(Bytes.size(), Bytes.data())).call<val>("slice");
}

bool ValidSlot(int Slot) { return Slot >= 0 && Slot < InstallSlots; }

// Opens the install in the folder Dir (a name of the page's: its files are
// the ones the page listed under it, platform/win/web/FileMapping.cpp) as
// install Slot, with the name overlay NamesFile when it is not empty, the
// same way zarntool opens one. "" when it opened; else zarntool's words for
// the same failure (the game's own sentence, what it was about), then what
// to try in the page.
std::string OpenInstallIn(int Slot, const std::string& Dir, const std::string& NamesFile) {
  if (!ValidSlot(Slot)) return "no such install";
  Models[static_cast<std::size_t>(Slot)].reset();
  Site = {};
  // The folder itself is one of the module's own file system, where the
  // folder checks look; what it holds comes from the page.
  std::error_code ignored;
  std::filesystem::create_directories(Dir, ignored);
  const TGameLocation location{IncludeTrailingPathDelimiter(Dir), TGameFoundBy::Option};
  TGameModel::TOpenResult opened = OpenInstall(
      location, TGameScope::Everything, NamesFile.empty() ? std::nullopt : std::optional<std::string>(NamesFile));
  if (!opened) return OpeningFailureLine(opened.Error(), location.Dir) + "\n" + PageHint;
  if (const std::optional<TError>& names = (*opened)->NamesError())
    return "name overlay " + FileSystemNameToUtf8(names->Path) + ": " + names->Detail;
  Models[static_cast<std::size_t>(Slot)] = *opened;
  return {};
}

void CloseInstall(int Slot) {
  if (ValidSlot(Slot)) Models[static_cast<std::size_t>(Slot)].reset();
  Site = {};
}

// The site of the current install (with the changes from the older one when
// it is open): the data as zarntool's data.js holds it, made by the same
// function (SiteData), but for its charts, which SiteCharts adds. Its
// pictures are made when the page asks for them by the names the data gives
// them (SitePicture): a view shows few of them, and making them all is most
// of a site's making.
std::string SiteJson(const std::string& Title, const std::string& Label, const std::string& AgainstLabel) {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  if (!game) return "null";
  TSiteMade source;
  source.Game = game;
  source.Pictures = std::make_unique<TSitePictureFiles>(*game, std::string(), TSitePictureMaking::WhenAsked);
  std::optional<TCatalogueDiff> diff;
  std::optional<TSiteAgainst> against;
  if (const std::shared_ptr<const TGameModel>& old = Models[OlderInstall]) {
    // The older install's pictures beside this one's, as zarntool site --against names them.
    source.Old = old;
    source.OldPictures = std::make_unique<TSitePictureFiles>(*old, "previous-", TSitePictureMaking::WhenAsked);
    diff = DiffCatalogues(*old, *game);
    against.emplace(TSiteAgainst{*old, *diff, Label.empty() ? DefaultSiteLabel : Label,
                                 AgainstLabel.empty() ? DefaultAgainstLabel : AgainstLabel});
  }
  const TSiteDataOptions options{Title.empty() ? DefaultSiteTitle : Title, against ? &*against : nullptr,
                                 source.OldPictures.get(), TSiteCharts::Later};
  source.Data = SiteData(*game, options, *source.Pictures);
  std::string json = JsonText(RecordJson(source.Data));
  Site = std::move(source);
  return json;
}

// The charts of the site last made (SiteJson), as {charts, data}: the text
// of the data's "charts" member, and the whole data's text with them, as
// zarntool's data.js holds it; null before a site is made.
val SiteCharts() {
  if (!Site.Game) return val::null();
  if (Site.DataText.empty()) {
    TRecordValue charts = SiteChartsValue(*Site.Game);
    Site.ChartsText = JsonText(ValueJson(charts));
    AddSiteCharts(Site.Data, std::move(charts));
    Site.DataText = JsonText(RecordJson(Site.Data));
    Site.Data.clear();
  }
  val made = val::object();
  made.set("charts", Site.ChartsText);
  made.set("data", Site.DataText);
  return made;
}

// A picture of the site last made, by the name its data gives it: its
// file's bytes (PNG, or a unit picture's JPEG); null for a name it does not give.
val SitePicture(const std::string& Name) {
  for (const std::unique_ptr<TSitePictureFiles>& pictures : {std::cref(Site.Pictures), std::cref(Site.OldPictures)}) {
    if (!pictures) continue;
    const std::vector<std::uint8_t> bytes = pictures->MakeFile(Name);
    if (!bytes.empty()) return Uint8ArrayOf(bytes);
  }
  return val::null();
}

// The names SitePicture gives pictures for.
val SitePictureNames() {
  val names = val::array();
  for (const std::unique_ptr<TSitePictureFiles>& pictures : {std::cref(Site.Pictures), std::cref(Site.OldPictures)})
    if (pictures)
      for (const std::string& name : pictures->LaterNames()) names.call<void>("push", name);
  return names;
}

// What every opening makes once and keeps, made before the player has
// chosen a folder: the table that writes text in code page 932, which the
// item file's reader needs (it is read from the browser's decoder, a code
// at a time, and takes longer than the rest of an opening).
void Prepare() { Utf8ToCp932("\xE3\x81\x82"); }

// What `zarntool --format json check` writes for the current install.
std::string CheckJson() {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  if (!game) return "null";
  std::vector<TRecord> rows;
  for (const TFinding& finding : CheckInstall(*game)) rows.push_back(FindingRecord(finding));
  return JsonText(RecordsJson(rows));
}

// The BUILD record that `zarntool --format json build UNIT ITEM...` writes
// for the current install, for the unit and the picks of a #build address
// (each part of its list read as that command reads "#PART", as the site
// names the command); {"refused": the words} for a build it refuses.
std::string BuildJson(int Unit, const val& Parts) {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  if (!game) return "null";
  std::vector<std::string> items;
  for (const std::string& part : emscripten::vecFromJSArray<std::string>(Parts)) items.push_back("#" + part);
  const TReadResult<TBuild> build = ReadBuild(*game, std::to_string(Unit), items);
  if (!build) return JsonText(TJson{{"refused", build.Error().Detail}});
  return JsonText(RecordJson(BuildRecord(*game, *build)));
}

// The comparison `zarntool --format json diff` writes, the older install against the current one.
std::string DiffJson() {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  const std::shared_ptr<const TGameModel>& old = Models[OlderInstall];
  if (!game || !old) return "null";
  return JsonText(RecordJson(DiffRecord(*old, *game, DiffCatalogues(*old, *game))));
}

// The files an opening reads, by their names in the game folder (which the
// page finds without regard to case), and where in the executable its
// command table starts: the page reads only these, and of the executable
// only the table.
val InstallFileNames() {
  val names = val::object();
  val archives = val::array();
  for (const char* name : ArchiveFileNames) archives.call<void>("push", std::string(name));
  names.set("archives", archives);
  names.set("itemFile", std::string(ItemFileName));
  names.set("executable", std::string(GameExeName));
  // Where the only part of the executable that is read begins.
  names.set("commandTable", static_cast<double>(CommandTableOffset));
  return names;
}

// ---- the readers of what a person types, for the page's script (the site's
// script asks these where the page gives them, rather than its own copies).

// A find query as the site's script takes it: {index}, {code}, {sprite} (the
// entry's name) or {fold, text} (a name search); null for no query at all.
val ReadQuery(const std::string& Text) {
  const TReadResult<TItemQuery> query = ParseItemQuery(Text);
  if (!query) return val::null();
  val read = val::object();
  switch (query->Kind) {
    case TItemQuery::TKind::Index: read.set("index", static_cast<double>(query->Number)); break;
    case TItemQuery::TKind::Code: read.set("code", static_cast<double>(query->Number)); break;
    case TItemQuery::TKind::Sprite: read.set("sprite", query->Text); break;
    case TItemQuery::TKind::Name:
      read.set("fold", FoldForMatch(query->Text));
      read.set("text", query->Text);
      break;
  }
  return read;
}

// A bound of a column: {empty} (no bound), {value} or {malformed}.
val ReadBound(const std::string& Text) {
  const TResult<std::optional<double>, TError> bound = ParseFilterBound(Text);
  val read = val::object();
  if (!bound) {
    read.set("malformed", true);
  } else if (!*bound) {
    read.set("empty", true);
  } else {
    read.set("value", **bound);
  }
  return read;
}

std::string Fold(const std::string& Text) { return FoldForMatch(Text); }

// A comparison's rows: the items of the compared units' lists (arrays of
// item indexes) in the catalogue's order, given each item's tech level by
// its index. An index the levels do not cover is no row (the module never
// reads past what it was given).
val ComparedItems(const val& Lists, const val& Levels) {
  const std::vector<int> techLevels = emscripten::vecFromJSArray<int>(Levels);
  std::vector<std::vector<std::int32_t>> units;
  const auto count = Lists["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    std::vector<std::int32_t>& list = units.emplace_back();
    for (const int item : emscripten::vecFromJSArray<int>(Lists[i]))
      if (item >= 0 && static_cast<std::size_t>(item) < techLevels.size()) list.push_back(item);
  }
  val rows = val::array();
  for (const std::int32_t item : ComparedItemOrder(units, techLevels)) rows.call<void>("push", item);
  return rows;
}

}  // namespace

EMSCRIPTEN_BINDINGS(zarn) {
  emscripten::function("readQuery", &ReadQuery);
  emscripten::function("readBound", &ReadBound);
  emscripten::function("fold", &Fold);
  emscripten::function("comparedItems", &ComparedItems);
  emscripten::function("installFileNames", &InstallFileNames);
  emscripten::function("prepare", &Prepare);
  emscripten::function("openInstall", &OpenInstallIn);
  emscripten::function("closeInstall", &CloseInstall);
  emscripten::function("siteJson", &SiteJson);
  emscripten::function("siteCharts", &SiteCharts);
  emscripten::function("sitePicture", &SitePicture);
  emscripten::function("sitePictureNames", &SitePictureNames);
  emscripten::function("checkJson", &CheckJson);
  emscripten::function("diffJson", &DiffJson);
  emscripten::function("buildJson", &BuildJson);
}
