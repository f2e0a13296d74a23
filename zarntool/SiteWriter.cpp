// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site: the catalogue as a static website (SiteWriter.h).
#include "zarntool/SiteWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "catalogue/ItemComparison.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/Commands.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "output/JsonWriter.h"
#include "zarntool/PngWriter.h"
#include "zarntool/SiteAssets.h"
#include "zarntool/ToolError.h"

namespace {

// The window's icon column has no title; a page needs one a reader can see,
// and the misc table already has a column titled "Icon" (the command's). The
// column sorts by the icon number drawn in each icon's corner.
constexpr const char* IconColumnTitle = "Icon No.";
constexpr const char* ImageFolder = "img/";
constexpr const char* DataFile = "data.js";
constexpr const char* PageFile = "index.html";
constexpr std::string_view TitlePlaceholder = "@SITE_TITLE@";

// The tabs' labels: the window's buttons say it with a picture only.
constexpr std::array<const char*, CategoryCount + 1> CategoryLabels = {"",      "Engine", "Power",  "Computer",
                                                                       "Weapon", "Armor", "Sensor", "Misc"};

std::string Padded(unsigned number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::vector<std::uint8_t> PngOf(const TSpriteImage& image) { return EncodePng(Rgba8Of(image), image.Width, image.Height); }

// A glyph strip as the button draws it: every pixel of the strip's
// transparent colour (its bottom-left pixel) transparent, the rest opaque.
std::vector<std::uint8_t> GlyphPngOf(const TSpriteImage& strip) {
  if (strip.Width <= 0 || strip.Height <= 0) return {};
  const std::uint16_t transparent = strip.Pixels[static_cast<std::size_t>(strip.Height - 1) * static_cast<std::size_t>(strip.Width)];
  TSpriteImage masked = strip;
  for (std::size_t i = 0; i < masked.Pixels.size(); ++i) masked.Coded[i] = masked.Pixels[i] != transparent ? 1 : 0;
  return PngOf(masked);
}

// The file of a cell's picture, named by what it shows, so that one picture
// is written once however many cells show it.
std::string CellIconFile(const TCellIcon& icon) {
  switch (icon.Kind) {
    case TCellIconKind::None:
      return {};
    case TCellIconKind::Item:
      return ImageFolder + std::string("item-") + Padded(ItemIconNumber(icon.Number), 4) + ".png";
    case TCellIconKind::Target:
      return ImageFolder + std::string("target-") + std::to_string(icon.Number) + ".png";
    case TCellIconKind::Sensor:
      return ImageFolder + std::string("sensor-") + std::to_string(icon.Number) + ".png";
    case TCellIconKind::Command:
      return ImageFolder + std::string("command-") + Padded(icon.Number, 3) +
             (icon.Second == NoSecondCommandIcon ? "" : "-" + Padded(icon.Second, 3)) + ".png";
  }
  return {};
}

// The pictures of a site: every cell icon of every table, the glyph strips,
// the unit pictures. Which cell icon has which file is kept for the data.
class TSiteImages {
 public:
  explicit TSiteImages(const TGameModel& game) : game_(game) {}

  // The file of a cell's icon, made when first asked for; empty when the
  // game has no picture for it (the window then draws none either).
  const std::string& CellIcon(const TCellIcon& icon) {
    static const std::string none;
    if (icon.Kind == TCellIconKind::None) return none;
    const std::string name = CellIconFile(icon);
    const auto known = cellFiles_.find(name);
    if (known != cellFiles_.end()) return known->second;
    std::string& file = cellFiles_[name];
    if (icon.Kind == TCellIconKind::Item && ItemIconNumber(icon.Number) == 0) return file;
    if (const std::optional<TSpriteImage> image = game_.CellIcon(icon)) {
      std::vector<std::uint8_t> png = PngOf(*image);
      if (!png.empty()) {
        files_.push_back({name, std::move(png)});
        file = name;
      }
    }
    return file;
  }

  // The glyph strips; an empty name where the game has none.
  std::vector<std::string> Glyphs(bool classes) {
    const std::vector<TSpriteImage> strips =
        classes ? game_.ClassGlyphs(ClassButtonExtents) : game_.CategoryGlyphs(CategoryButtonExtents);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < strips.size(); ++i) {
      std::vector<std::uint8_t> png = GlyphPngOf(strips[i]);
      if (png.empty()) {
        names.emplace_back();
        continue;
      }
      names.push_back(ImageFolder + std::string(classes ? "class-" : "category-") + std::to_string(i + (classes ? 0 : 1)) +
                      ".png");
      files_.push_back({names.back(), std::move(png)});
    }
    return names;
  }

  std::string UnitPicture(int unit) {
    std::optional<std::vector<std::uint8_t>> jpeg = game_.UnitPicture(unit);
    if (!jpeg || jpeg->empty()) return {};
    std::string name = ImageFolder + std::string("unit-") + Padded(static_cast<unsigned>(unit), 2) + ".jpg";
    files_.push_back({name, std::move(*jpeg)});
    return name;
  }

  std::vector<TSiteFile> TakeFiles() { return std::move(files_); }

 private:
  const TGameModel& game_;
  std::map<std::string, std::string> cellFiles_;
  std::vector<TSiteFile> files_;
};

// One category's rows: every item of the category and every row a unit's
// table shows, with the rank of each cell under its column's sort (equal
// keys, equal ranks) and its first number for the filters.
struct TCategoryRows {
  std::vector<std::string> Titles;
  std::vector<TItemTableRow> Rows;  // items of the category in file order, then the rest a table shows
  std::vector<std::vector<int>> Ranks;  // [row][column]
  std::vector<bool> Numeric;            // per column: a statistic whose cells hold a number to filter on
  std::vector<int> FileOrder;           // the items of the category, in file order
  std::array<std::vector<int>, UnitCount> Views;  // per unit: the rows of its table, item indexes
};

TCategoryRows CategoryRowsOf(const TGameModel& game, int category) {
  TCategoryRows rows;
  rows.Titles = ItemTableTitles(category);
  std::map<int, std::size_t> placeOf;
  auto add = [&](TItemTableRow row) {
    if (placeOf.emplace(row.Item, rows.Rows.size()).second) rows.Rows.push_back(std::move(row));
  };
  const TArrayItemInfo& items = game.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (ItemCategory(items[i]) != category) continue;
    rows.FileOrder.push_back(static_cast<int>(i));
    add(MakeItemTableRow(items, game.MiscIcons(), category, static_cast<int>(i)));
  }
  for (int unit = 0; unit < UnitCount; ++unit) {
    TItemTable table = game.ItemTable(unit, category);
    for (TItemTableRow& row : table.Rows) {
      rows.Views[static_cast<std::size_t>(unit)].push_back(row.Item);
      add(std::move(row));
    }
  }
  const std::size_t columns = rows.Titles.size();
  rows.Ranks.assign(rows.Rows.size(), std::vector<int>(columns, 0));
  rows.Numeric.assign(columns, false);
  for (std::size_t col = 0; col < columns; ++col) {
    std::vector<std::pair<TSortKey, std::size_t>> keys;
    for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
      keys.emplace_back(CellSortKey(rows.Rows[r], static_cast<int>(col)), r);
      if (col > ItemNameColumn && keys.back().first.HasNumbers) rows.Numeric[col] = true;
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int rank = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (k > 0 && keys[k - 1].first < keys[k].first) ++rank;
      rows.Ranks[keys[k].second][col] = rank;
    }
  }
  return rows;
}

std::string ShortestText(double value) {
  char text[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

void WriteInts(TJsonWriter& json, const std::vector<int>& values) {
  json.BeginArray();
  for (const int value : values) json.Integer(value);
  json.EndArray();
}

// A row: per cell its text lines and picture, its rank under each column's
// sort, and the first number of each cell (null when it holds none).
void WriteRow(TJsonWriter& json, TSiteImages& images, const TItemTableRow& row,
              const std::vector<int>& ranks) {
  json.BeginObject();
  json.Key("cells");
  json.BeginArray();
  for (const TItemTableCell& cell : row.Cells) {
    json.BeginArray();
    for (const std::string_view line : CellTextLines(cell.Text)) json.String(Cp932ToUtf8(line));
    json.EndArray();
  }
  json.EndArray();
  json.Key("icons");
  json.BeginArray();
  for (const TItemTableCell& cell : row.Cells) {
    const std::string& file = images.CellIcon(cell.Icon);
    if (file.empty())
      json.Null();
    else
      json.String(file);
  }
  json.EndArray();
  json.Key("ranks");
  WriteInts(json, ranks);
  json.Key("first");
  json.BeginArray();
  for (std::size_t col = 0; col < row.Cells.size(); ++col) {
    const TSortKey key = CellSortKey(row, static_cast<int>(col));
    if (col == ItemIconColumn || !key.HasNumbers) {
      json.Null();
      continue;
    }
    // As text, the shortest that reads back as the same double: the
    // script takes it with Number() and never prints it.
    json.String(ShortestText(key.Numbers.front()));
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

namespace {

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The language of an overlay's translations, from its file's name as
// translators name them ("names-en.tsv", "names-pt-BR.tsv"); "und"
// (undetermined) when the name does not say.
std::string NamesLanguage(const std::string& fileName) {
  std::string stem = std::filesystem::path(fileName).stem().string();
  const std::string prefix = "names-";
  const std::size_t at = stem.find(prefix);
  if (at == std::string::npos) return "und";
  stem.erase(0, at + prefix.size());
  const bool tag = !stem.empty() && stem.size() <= 11 && std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
  return tag ? stem : "und";
}

void WriteStringOrNull(TJsonWriter& json, const std::string& text) {
  if (text.empty())
    json.Null();
  else
    json.String(text);
}

// An item as zarntool's JSON has it (ITEM), and what the page needs beside:
// the name folded as NameMatches folds it (the find's half of the match),
// the code in hexadecimal, and the icon's picture file.
void WriteItem(TJsonWriter& json, const TGameModel& game, TSiteImages& images, std::size_t index) {
  const TItemInfo& item = game.Items()[index];
  TRecord record = ItemRecord(game, index);
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(item.ItemCode));
  const std::string& image = images.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
  record.push_back({"fold", FoldForMatch(Cp932ToUtf8(item.Name))});
  // The translation folded the same way: the find matches either name.
  if (const TTranslatedNames* names = game.Names())
    if (const std::string* translated = names->Item(index)) record.push_back({"tfold", FoldForMatch(*translated)});
  record.push_back({"hex", std::string(hex)});
  record.push_back({"image", image.empty() ? TRecordValue(TNoValue{}) : TRecordValue(image)});
  WriteRecordJson(json, record);
}

void WriteCategory(TJsonWriter& json, const TGameModel& game, TSiteImages& images, int category,
                   const std::vector<std::string>& glyphs) {
  const TCategoryRows rows = CategoryRowsOf(game, category);
  json.BeginObject();
  json.Key("name");
  json.String(CategoryName(category));
  json.Key("label");
  json.String(CategoryLabels[static_cast<std::size_t>(category)]);
  const std::size_t slot = static_cast<std::size_t>(category - 1);
  json.Key("glyph");
  WriteStringOrNull(json, slot < glyphs.size() ? glyphs[slot] : std::string());
  json.Key("width");
  json.Number(static_cast<std::uint64_t>(CategoryButtonExtents[slot].Width));
  json.Key("height");
  json.Number(static_cast<std::uint64_t>(CategoryButtonExtents[slot].Height));
  json.Key("titles");
  json.BeginArray();
  for (std::size_t col = 0; col < rows.Titles.size(); ++col)
    json.String(col == ItemIconColumn ? std::string(IconColumnTitle) : Cp932ToUtf8(rows.Titles[col]));
  json.EndArray();
  json.Key("numeric");
  json.BeginArray();
  for (const bool numeric : rows.Numeric) json.Bool(numeric);
  json.EndArray();
  json.Key("rows");
  json.BeginObject();
  for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
    json.KeyText(std::to_string(rows.Rows[r].Item));
    WriteRow(json, images, rows.Rows[r], rows.Ranks[r]);
  }
  json.EndObject();
  json.Key("items");
  WriteInts(json, rows.FileOrder);
  json.Key("views");
  json.BeginArray();
  for (const std::vector<int>& view : rows.Views) WriteInts(json, view);
  json.EndArray();
  json.EndObject();
}

std::string DataScript(const TGameModel& game, TSiteImages& images, const std::string& title) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("title");
  json.String(title);
  // What the script must not decide for itself: where the icon and the name
  // stand, and the words of a comparison's unit columns.
  json.Key("iconColumn");
  json.Integer(ItemIconColumn);
  json.Key("nameColumn");
  json.Integer(ItemNameColumn);
  // The language of the name overlay's translations, for their lang
  // attributes; none without an overlay, and the page is as it was.
  if (game.Names() != nullptr) {
    json.Key("namesLang");
    json.String(NamesLanguage(*game.NamesFile()));
  }
  json.Key("mountsWords");
  json.BeginArray();
  json.String(MountsText(false));
  json.String(MountsText(true));
  json.EndArray();
  json.Key("classes");
  json.BeginArray();
  const std::vector<std::string> classGlyphs = images.Glyphs(true);
  for (int k = 0; k < UnitClassCount; ++k) {
    const std::size_t slot = static_cast<std::size_t>(k);
    json.BeginObject();
    json.Key("name");
    json.String(UnitClassNames[slot]);
    json.Key("first");
    json.Integer(UnitClassStart[slot]);
    json.Key("end");
    json.Integer(UnitClassStart[slot + 1]);
    json.Key("glyph");
    WriteStringOrNull(json, slot < classGlyphs.size() ? classGlyphs[slot] : std::string());
    json.Key("width");
    json.Number(static_cast<std::uint64_t>(ClassButtonExtents[slot].Width));
    json.Key("height");
    json.Number(static_cast<std::uint64_t>(ClassButtonExtents[slot].Height));
    json.EndObject();
  }
  json.EndArray();
  json.Key("units");
  json.BeginArray();
  for (int u = 0; u < UnitCount; ++u) {
    json.BeginObject();
    json.Key("name");
    json.String(Cp932ToUtf8(game.Units()[static_cast<std::size_t>(u)].Name));
    if (const TTranslatedNames* names = game.Names()) {
      json.Key("translated_name");
      const std::string* translated = names->Unit(u);
      WriteStringOrNull(json, translated != nullptr ? *translated : std::string());
    }
    json.Key("picture");
    WriteStringOrNull(json, images.UnitPicture(u));
    json.Key("partner");
    json.Integer(ComparePartner(u));
    json.EndObject();
  }
  json.EndArray();
  json.Key("categories");
  json.BeginArray();
  const std::vector<std::string> categoryGlyphs = images.Glyphs(false);
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    WriteCategory(json, game, images, category, categoryGlyphs);
  json.EndArray();
  json.Key("items");
  json.BeginArray();
  for (std::size_t i = 0; i < game.Items().size(); ++i) WriteItem(json, game, images, i);
  json.EndArray();
  json.EndObject();
  // A script, not a JSON file: a page opened from file:// may not fetch.
  return "window.ZARN_DATA = " + std::string(json.Text()) + ";\n";
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title) {
  TSiteImages images(Game);
  const std::string data = DataScript(Game, images, Utf8Title);
  std::vector<TSiteFile> files = images.TakeFiles();
  files.push_back({DataFile, Bytes(data)});
  for (const TEmbeddedFile& asset : SiteAssets()) {
    std::string text(reinterpret_cast<const char*>(asset.Bytes.data()), asset.Bytes.size());
    if (asset.Name == PageFile) {
      // The title is also in the page itself, for what reads it without running the script.
      for (std::size_t at; (at = text.find(TitlePlaceholder)) != std::string::npos;)
        text.replace(at, TitlePlaceholder.size(), HtmlEscaped(Utf8Title));
    }
    files.push_back({std::string(asset.Name), Bytes(text)});
  }
  std::sort(files.begin(), files.end(), [](const TSiteFile& a, const TSiteFile& b) { return a.Name < b.Name; });
  return files;
}

std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game) {
  TSiteImages images(Game);
  images.Glyphs(true);
  images.Glyphs(false);
  for (int u = 0; u < UnitCount; ++u) images.UnitPicture(u);
  const TArrayItemInfo& items = Game.Items();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    for (int u = 0; u < UnitCount; ++u)
      for (const TItemTableRow& row : Game.ItemTable(u, category).Rows)
        for (const TItemTableCell& cell : row.Cells) images.CellIcon(cell.Icon);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (ItemCategory(items[i]) == category)
        for (const TItemTableCell& cell : MakeItemTableRow(items, Game.MiscIcons(), category, static_cast<int>(i)).Cells)
          images.CellIcon(cell.Icon);
  }
  for (const TItemInfo& item : items) images.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
  return images.TakeFiles();
}

int RunSite(const TToolRun& run, const std::string& outputDir, const std::string& title) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::Everything, run.NamesFile);
  const std::vector<TSiteFile> files = BuildSite(*game, title);
  const TSiteWriteReport report = WriteSiteFolder(outputDir, files);
  const std::string folder = FileSystemNameToUtf8(outputDir);
  std::string line = std::to_string(report.Written) + " files written to " + folder;
  if (!report.Removed.empty()) line += "; " + std::to_string(report.Removed.size()) + " of the earlier site removed";
  WriteReport(*run.Out, run.Output, line, [&](TJsonWriter& json) {
    json.BeginObject();
    json.Key("folder");
    json.String(folder);
    json.Key("written");
    json.Number(static_cast<std::uint64_t>(report.Written));
    json.Key("removed");
    json.BeginArray();
    for (const std::string& name : report.Removed) json.String(name);
    json.EndArray();
    json.EndObject();
  });
  return ExitSuccess;
}
