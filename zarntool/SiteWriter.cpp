// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site: the catalogue as a static website (SiteWriter.h).
#include "zarntool/SiteWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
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
#include "output/PngWriter.h"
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

std::vector<std::uint8_t> PngOf(const TSpriteImage& image) { return EncodePng(image.Rgba8(), image.Width, image.Height); }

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
  // Prefix: put before each file's name in the image folder, for the
  // pictures of an older install beside this one's.
  explicit TSiteImages(const TGameModel& game, std::string prefix = {}) : game_(game), prefix_(std::move(prefix)) {}

  // The file of a cell's icon, made when first asked for; empty when the
  // game has no picture for it (the window then draws none either).
  const std::string& CellIcon(const TCellIcon& icon) {
    static const std::string none;
    if (icon.Kind == TCellIconKind::None) return none;
    std::string name = CellIconFile(icon);
    name.insert(std::string_view(ImageFolder).size(), prefix_);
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
  std::string prefix_;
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
              const std::vector<int>& ranks, const TGameModel& game, int category) {
  json.BeginObject();
  // A Misc row's command caption translated line by line (null for a line
  // without one), with the column it stands in: the page shows each
  // translation with the game's line beside it. Only with an overlay that
  // translates the caption.
  if (const TTranslatedNames* names = game.Names(); names != nullptr && category == CategoryMisc && row.Item != NoItem) {
    const std::vector<std::string>& titles = ItemTableTitles(category);
    const auto column = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
    const std::vector<const std::string*> lines =
        column < row.Cells.size()
            ? CaptionTranslation(row.Cells[column].Text, *names, game.Items()[static_cast<std::size_t>(row.Item)].CommandNo)
            : std::vector<const std::string*>();
    if (!lines.empty()) {
      json.Key("caption");
      json.BeginObject();
      json.Key("column");
      json.Number(static_cast<std::uint64_t>(column));
      json.Key("lines");
      json.BeginArray();
      for (const std::string* line : lines) {
        if (line != nullptr)
          json.String(*line);
        else
          json.Null();
      }
      json.EndArray();
      json.EndObject();
    }
  }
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
    WriteRow(json, images, rows.Rows[r], rows.Ranks[r], game, category);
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

// The change views' data: every row of every change table made here, with
// the words of the senses, so that the page only lays them out.
class TChangesData {
 public:
  TChangesData(const TGameModel& game, TSiteImages& images, const TSiteAgainst& against, TSiteImages& oldImages)
      : game_(game), images_(images), against_(against), oldImages_(oldImages) {}

  void Write(TJsonWriter& json) {
    const TCatalogueDiff& diff = against_.Diff;
    json.BeginObject();
    json.Key("label");
    json.String(against_.Label);
    json.Key("againstLabel");
    json.String(against_.AgainstLabel);
    json.Key("summary");
    json.String(DiffSummary(diff));
    json.Key("counts");
    json.BeginArray();
    const std::pair<const char*, std::size_t> counts[] = {
        {"Changed", diff.EditedCount()}, {"Added", diff.Added.size()}, {"Removed", diff.Removed.size()},
        {"Moved", diff.MovedCount()},    {"Unit lists changed", diff.UnitLists.size()}};
    for (const auto& [what, count] : counts) {
      json.BeginArray();
      json.String(what);
      json.Number(count);
      json.EndArray();
    }
    json.EndArray();
    json.Key("changeWords");
    json.BeginObject();
    for (const char* kind : {"changed", "added", "removed"}) {
      json.KeyText(kind);
      json.String(kind);
    }
    json.EndObject();

    // The rows: per category (and the items no unit mounts, under 0), the
    // changed items in the old order, then the added, then the removed ones.
    std::array<std::vector<std::size_t>, CategoryCount + 1> rowsOf;
    for (const TItemChange& change : diff.Changed) {
      if (!change.Edited()) continue;
      rowsOf[static_cast<std::size_t>(ChangeCategory(against_.Old, game_, change).value_or(0))].push_back(entries_.size());
      entries_.push_back({"changed", change.New, &change});
    }
    for (const std::size_t j : diff.Added) {
      rowsOf[static_cast<std::size_t>(ItemCategory(game_.Items()[j]).value_or(0))].push_back(entries_.size());
      entries_.push_back({"added", j, nullptr});
    }
    for (const std::size_t i : diff.Removed) {
      rowsOf[static_cast<std::size_t>(ItemCategory(against_.Old.Items()[i]).value_or(0))].push_back(entries_.size());
      entries_.push_back({"removed", i, nullptr});
    }
    json.Key("rows");
    json.BeginArray();
    for (const TEntry& entry : entries_) WriteEntry(json, entry);
    json.EndArray();
    // Per category: its rows and the fields that change in any of them, each a column.
    json.Key("tables");
    json.BeginArray();
    for (std::size_t c = 0; c < rowsOf.size(); ++c) {
      json.BeginObject();
      json.Key("rows");
      json.BeginArray();
      for (const std::size_t k : rowsOf[c]) json.Number(k);
      json.EndArray();
      json.Key("fields");
      json.BeginArray();
      for (const std::string& field : FieldColumns(rowsOf[c])) json.String(field);
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.Key("ofItem");
    json.BeginObject();
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      if (std::string_view(entries_[k].Kind) != "changed") continue;
      json.KeyText(std::to_string(entries_[k].Index));
      json.Number(k);
    }
    json.EndObject();
    json.Key("removed");
    json.BeginObject();
    for (const std::size_t i : diff.Removed) {
      json.KeyText(std::to_string(i));
      WriteOldItem(json, i);
    }
    json.EndObject();
    json.Key("units");
    json.BeginArray();
    for (const TUnitListChange& list : diff.UnitLists) {
      json.BeginObject();
      json.Key("unit");
      json.Integer(list.Unit);
      json.Key("category");
      json.Integer(list.Category);
      json.Key("gained");
      WriteItemLinks(json, game_, list.Gained, "#item/");
      json.Key("lost");
      WriteItemLinks(json, against_.Old, list.Lost, "#removed/", true);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }

 private:
  struct TEntry {
    const char* Kind;  // changed, added, removed
    std::size_t Index;  // in the new install, in the old one for a removed item
    const TItemChange* Change;
  };

  // The fields that change in any of the rows, in ITEM's order.
  std::vector<std::string> FieldColumns(const std::vector<std::size_t>& rows) const {
    std::vector<std::string> names = {"name", "code", "icon"};
    for (const TItemBodyField& field : ItemBodyFields) names.emplace_back(field.Name());
    std::vector<std::string> used;
    for (const std::string& name : names) {
      const bool changes = std::any_of(rows.begin(), rows.end(), [&](std::size_t k) {
        const TItemChange* change = entries_[k].Change;
        return change != nullptr && std::any_of(change->Fields.begin(), change->Fields.end(),
                                                 [&](const TFieldChange& field) { return name == field.Name; });
      });
      if (changes) used.push_back(name);
    }
    return used;
  }

  static std::string ValueText(const std::optional<TDiffValue>& value) {
    if (!value) return {};
    if (const auto* name = std::get_if<std::string>(&*value)) return Cp932ToUtf8(*name);
    return std::to_string(std::get<std::int64_t>(*value));
  }

  // Links to units: the view of the unit in the item's category there.
  void WriteUnitLinks(TJsonWriter& json, const TGameModel& game, const std::vector<int>& units,
                      std::optional<int> category) {
    json.BeginArray();
    for (const int u : units) {
      json.BeginObject();
      json.Key("name");
      json.String(Cp932ToUtf8(game.Units()[static_cast<std::size_t>(u)].Name));
      json.Key("href");
      json.String("#unit/" + std::to_string(u) + "/" + std::to_string(category.value_or(CategoryEngine)));
      json.EndObject();
    }
    json.EndArray();
  }

  // Links to items: in this install, or (old) to the view of the old item,
  // which is its removed view when it has no pair here.
  void WriteItemLinks(TJsonWriter& json, const TGameModel& game, const std::vector<std::int32_t>& items,
                      const char* prefix, bool old = false) {
    json.BeginArray();
    for (const std::int32_t i : items) {
      const std::size_t index = static_cast<std::size_t>(i);
      const auto& pair = old ? against_.Diff.Pairs.NewOf[index] : std::optional<std::size_t>();
      json.BeginObject();
      json.Key("name");
      json.String(Cp932ToUtf8(game.Items()[index].Name));
      json.Key("href");
      json.String(pair ? "#item/" + std::to_string(*pair) : prefix + std::to_string(index));
      json.EndObject();
    }
    json.EndArray();
  }

  void WriteEntry(TJsonWriter& json, const TEntry& entry) {
    const bool removed = entry.Change == nullptr && std::string_view(entry.Kind) == "removed";
    const TGameModel& game = removed ? against_.Old : game_;
    TSiteImages& images = removed ? oldImages_ : images_;
    const TItemInfo& item = game.Items()[entry.Index];
    json.BeginObject();
    json.Key("change");
    json.String(entry.Kind);
    json.Key("item");
    json.Number(entry.Index);
    json.Key("href");
    json.String((removed ? "#removed/" : "#item/") + std::to_string(entry.Index));
    json.Key("name");
    json.String(Cp932ToUtf8(item.Name));
    json.Key("icon");
    json.Number(item.IconNo);
    json.Key("image");
    WriteStringOrNull(json, images.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon}));
    json.Key("oldImage");
    if (entry.Change != nullptr && entry.Change->Picture) {
      const TItemInfo& before = against_.Old.Items()[entry.Change->Old];
      WriteStringOrNull(json, oldImages_.CellIcon({TCellIconKind::Item, before.IconNo, NoSecondCommandIcon}));
      json.Key("oldIcon");
      json.Number(before.IconNo);
    } else {
      json.Null();
    }
    json.Key("fields");
    json.BeginObject();
    if (entry.Change != nullptr)
      for (const TFieldChange& field : entry.Change->Fields) {
        json.KeyText(field.Name);
        json.BeginObject();
        json.Key("old");
        json.String(ValueText(field.Old));
        json.Key("new");
        json.String(ValueText(field.New));
        json.Key("sense");
        json.String(ChangeSenseName(field.Sense));
        // The cell's words: each side, or that the layout does not store it, and the sense as a word.
        json.Key("text");
        std::string text = (field.Old ? ValueText(field.Old) : std::string("(not stored)")) + " → " +
                           (field.New ? ValueText(field.New) : std::string("(not stored)"));
        if (field.Sense == TChangeSense::Better) text += " ▲ better";
        if (field.Sense == TChangeSense::Worse) text += " ▼ worse";
        json.String(text);
        json.EndObject();
      }
    json.EndObject();
    json.Key("gained");
    const std::optional<int> newCategory = ItemCategory(game.Items()[entry.Index]);
    if (entry.Change != nullptr) {
      WriteUnitLinks(json, game_, entry.Change->UnitsGained, newCategory);
      json.Key("lost");
      WriteUnitLinks(json, against_.Old, entry.Change->UnitsLost,
                     ItemCategory(against_.Old.Items()[entry.Change->Old]));
    } else if (removed) {
      WriteUnitLinks(json, game_, {}, std::nullopt);
      json.Key("lost");
      WriteUnitLinks(json, against_.Old, against_.Old.MountingUnits(entry.Index), newCategory);
    } else {
      WriteUnitLinks(json, game_, game_.MountingUnits(entry.Index), newCategory);
      json.Key("lost");
      WriteUnitLinks(json, game_, {}, std::nullopt);
    }
    json.EndObject();
  }

  // A removed item: ITEM of the old install, with the page's additions.
  void WriteOldItem(TJsonWriter& json, std::size_t index) {
    const TItemInfo& item = against_.Old.Items()[index];
    TRecord record = ItemRecord(against_.Old, index);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(item.ItemCode));
    const std::string& image = oldImages_.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
    record.push_back({"hex", std::string(hex)});
    record.push_back({"image", image.empty() ? TRecordValue(TNoValue{}) : TRecordValue(image)});
    WriteRecordJson(json, record);
  }

  const TGameModel& game_;
  TSiteImages& images_;
  const TSiteAgainst& against_;
  TSiteImages& oldImages_;
  std::vector<TEntry> entries_;
};

std::string DataScript(const TGameModel& game, TSiteImages& images, const std::string& title,
                       const TSiteAgainst* against, TSiteImages* oldImages) {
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
  if (against != nullptr && oldImages != nullptr) {
    json.Key("changes");
    TChangesData(game, images, *against, *oldImages).Write(json);
  }
  json.EndObject();
  // A script, not a JSON file: a page opened from file:// may not fetch.
  return "window.ZARN_DATA = " + std::string(json.Text()) + ";\n";
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title, const TSiteAgainst* Against) {
  TSiteImages images(Game);
  std::optional<TSiteImages> oldImages;
  if (Against != nullptr) oldImages.emplace(Against->Old, "previous-");
  const std::string data = DataScript(Game, images, Utf8Title, Against, oldImages ? &*oldImages : nullptr);
  std::vector<TSiteFile> files = images.TakeFiles();
  if (oldImages)
    for (TSiteFile& file : oldImages->TakeFiles()) files.push_back(std::move(file));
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

namespace {

// Whether two names name the same folder (either may not exist yet).
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto normal = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored).lexically_normal();
  };
  std::filesystem::path x = normal(a), y = normal(b);
  if (!x.has_filename()) x = x.parent_path();
  if (!y.has_filename()) y = y.parent_path();
  return x == y;
}

}  // namespace

int RunSite(const TToolRun& run, const std::string& outputDir, const std::string& title,
            const std::optional<std::string>& againstDir, const std::string& label, const std::string& againstLabel) {
  const std::string gameDir = LocateGame(run.GameDir).Dir;
  if (againstDir) {
    if (SameFolder(*againstDir, outputDir))
      throw EToolUsage("--against names the output folder " + FileSystemNameToUtf8(outputDir) +
                       "; give the older game's folder");
    if (SameFolder(*againstDir, gameDir))
      throw EToolUsage("--against names the game directory itself (" + FileSystemNameToUtf8(gameDir) +
                       "); give the older game's folder");
  }
  const auto game = OpenGame(gameDir, TGameScope::Everything, run.NamesFile);
  std::vector<TSiteFile> files;
  if (againstDir) {
    // Both installs are read before anything is written.
    const auto old = OpenGame(LocateGame(*againstDir).Dir, TGameScope::Everything);
    const TCatalogueDiff diff = DiffCatalogues(*old, *game);
    const TSiteAgainst against{*old, diff, label.empty() ? DefaultSiteLabel : label,
                               againstLabel.empty() ? DefaultAgainstLabel : againstLabel};
    files = BuildSite(*game, title, &against);
  } else {
    files = BuildSite(*game, title);
  }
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
