// SPDX-License-Identifier: GPL-3.0-or-later
// The module the page runs in its worker: the install's files as the page
// read them go in, the model is opened from those bytes alone, and out come
// the site's data (made by the site's own writer, so that it is what
// `zarntool site` writes for the same install), the findings of the install
// check and the comparison with an older install, as JSON text. Nothing here
// decides what the catalogue says; it only carries bytes and text across.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/GameFiles.h"
#include "game/CatalogueDiff.h"
#include "game/GameModel.h"
#include "game/InstallCheck.h"
#include "output/JsonWriter.h"
#include "report/DiffRecords.h"
#include "report/InstallRecords.h"
#include "report/Record.h"
#include "zarntool/SiteWriter.h"

namespace {

using emscripten::val;

// The installs the page has opened: the player's, and the older one it is compared with.
constexpr int CurrentInstall = 0, OlderInstall = 1;
constexpr int InstallSlots = 2;
std::array<std::shared_ptr<const TGameModel>, InstallSlots> Models;
std::array<std::string, InstallSlots> FolderNames;

constexpr const char* Dash = " \u2014 ";
// What the player can do about it in the page, where zarntool names its options.
constexpr const char* PageHint =
    "choose the game's own folder, the one that holds IINF.udf and the eleven .dat archives";
constexpr const char* DataScriptStart = "window.ZARN_DATA = ";
constexpr const char* DataScriptEnd = ";\n";
constexpr const char* DataFileName = "data.js";

// The bytes of a Uint8Array, copied into the module's memory in one step.
std::optional<std::vector<std::uint8_t>> BytesOf(const val& array) {
  if (array.isNull() || array.isUndefined()) return std::nullopt;
  std::vector<std::uint8_t> bytes(array["length"].as<std::size_t>());
  val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
  return bytes;
}

val Uint8ArrayOf(const std::vector<std::uint8_t>& bytes) {
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

bool ValidSlot(int slot) { return slot >= 0 && slot < InstallSlots; }

// Opens the install in Files ({folder, archives: 11 Uint8Array or null,
// itemFile, commandTable}) as install Slot. "" when it opened; else the
// message zarntool gives for the same failure: the game's own sentence, then
// what it was about, then what to try.
std::string OpenInstall(int slot, const val& files) {
  if (!ValidSlot(slot)) return "no such install";
  Models[static_cast<std::size_t>(slot)].reset();
  const std::string folder = files["folder"].as<std::string>();
  TGameFiles gameFiles;
  const val archives = files["archives"];
  for (std::size_t i = 0; i < gameFiles.Archives.size(); ++i) gameFiles.Archives[i] = BytesOf(archives[i]);
  gameFiles.ItemFile = BytesOf(files["itemFile"]);
  gameFiles.CommandTable = BytesOf(files["commandTable"]);
  TGameModel::TOpenResult opened = TGameModel::Open(std::move(gameFiles), TGameScope::Everything);
  if (!opened)
    return std::string(StartUpMessage(opened.Error().Kind)) + Dash + opened.Error().Detail + " (in the game folder " +
           folder + "); " + PageHint;
  Models[static_cast<std::size_t>(slot)] = *opened;
  FolderNames[static_cast<std::size_t>(slot)] = folder;
  return {};
}

void CloseInstall(int slot) {
  if (ValidSlot(slot)) Models[static_cast<std::size_t>(slot)].reset();
}

// The site of the current install (with the changes from the older one when
// it is open): {json: the data as data.js holds it, images: [{name, bytes}]},
// the images under the names the data gives them.
val SiteFiles(const std::string& title, const std::string& label, const std::string& againstLabel) {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  if (!game) return val::null();
  std::vector<TSiteFile> files;
  if (const std::shared_ptr<const TGameModel>& old = Models[OlderInstall]) {
    const TCatalogueDiff diff = DiffCatalogues(*old, *game);
    const TSiteAgainst against{*old, diff, label.empty() ? DefaultSiteLabel : label,
                               againstLabel.empty() ? DefaultAgainstLabel : againstLabel};
    files = BuildSite(*game, title.empty() ? DefaultSiteTitle : title, &against);
  } else {
    files = BuildSite(*game, title.empty() ? DefaultSiteTitle : title);
  }
  val result = val::object();
  val images = val::array();
  for (const TSiteFile& file : files) {
    const std::string_view name = file.Name;
    if (name == DataFileName) {
      std::string_view script(reinterpret_cast<const char*>(file.Bytes.data()), file.Bytes.size());
      if (script.starts_with(DataScriptStart)) script.remove_prefix(std::string_view(DataScriptStart).size());
      if (script.ends_with(DataScriptEnd)) script.remove_suffix(std::string_view(DataScriptEnd).size());
      result.set("json", std::string(script));
    } else if (name.starts_with("img/")) {
      val image = val::object();
      image.set("name", file.Name);
      image.set("bytes", Uint8ArrayOf(file.Bytes));
      images.call<void>("push", image);
    }
  }
  result.set("images", images);
  return result;
}

std::string RecordsJson(const std::vector<TRecord>& records) {
  TJsonWriter json;
  json.BeginArray();
  for (const TRecord& record : records) WriteRecordJson(json, record);
  json.EndArray();
  return std::string(json.Text());
}

// What `zarntool check --json` writes for the current install.
std::string CheckJson() {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  if (!game) return "null";
  std::vector<TRecord> rows;
  for (const TFinding& finding : CheckInstall(*game)) rows.push_back(FindingRecord(finding));
  return RecordsJson(rows);
}

// The comparison `zarntool diff --json` writes, the older install against the current one.
std::string DiffJson() {
  const std::shared_ptr<const TGameModel>& game = Models[CurrentInstall];
  const std::shared_ptr<const TGameModel>& old = Models[OlderInstall];
  if (!game || !old) return "null";
  TJsonWriter json;
  WriteRecordJson(json, DiffRecord(*old, *game, DiffCatalogues(*old, *game)));
  return std::string(json.Text());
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
  names.set("commandTableOffset", CommandTableOffset);
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(zarn) {
  emscripten::function("installFileNames", &InstallFileNames);
  emscripten::function("openInstall", &OpenInstall);
  emscripten::function("closeInstall", &CloseInstall);
  emscripten::function("siteFiles", &SiteFiles);
  emscripten::function("checkJson", &CheckJson);
  emscripten::function("diffJson", &DiffJson);
}
