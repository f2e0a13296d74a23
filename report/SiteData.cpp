// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SiteData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/Chart.h"
#include "report/DiffRecords.h"
#include "report/ItemFields.h"

namespace {

// The window's icon column has no title; a page needs one a reader can see,
// and the misc table already has a column titled "Icon" (the command's). The
// column sorts by the icon number drawn in each icon's corner.
constexpr const char* IconColumnTitle = "Icon No.";

// The tabs' labels: the window's buttons say it with a picture only.
constexpr std::array<const char*, CategoryCount + 1> CategoryLabels = {"",      "Engine", "Power",  "Computer",
                                                                       "Weapon", "Armor", "Sensor", "Misc"};

// The words of the change kinds, as the change tables show them.
constexpr std::array<const char*, 3> ChangeKinds = {"changed", "added", "removed"};

template <typename T>
std::int64_t Whole(T value) {
  return static_cast<std::int64_t>(value);
}

TRecordValue TextOrNull(std::string text) {
  if (text.empty()) return TNoValue{};
  return text;
}

TNumbers NumbersOf(const std::vector<int>& values) { return TNumbers(values.begin(), values.end()); }

std::string ShortestText(double value) {
  char text[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

// One category's rows: every item of the category and every row a unit's
// table shows, with the rank of each cell under its column's sort (equal
// keys, equal ranks) and its first number for the filters.
struct TCategoryRows {
  std::vector<std::string> Titles;
  std::vector<TItemTableRow> Rows;  // items of the category in file order, then the rest a table shows
  std::vector<std::vector<int>> Ranks;  // [row][column]
  std::vector<std::vector<std::optional<std::string>>> First;  // [row][column]: the number a bound compares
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
  rows.First.assign(rows.Rows.size(), std::vector<std::optional<std::string>>(columns));
  rows.Numeric.assign(columns, false);
  for (std::size_t col = 0; col < columns; ++col) {
    std::vector<std::pair<TSortKey, std::size_t>> keys;
    keys.reserve(rows.Rows.size());
    for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
      keys.emplace_back(CellSortKey(rows.Rows[r], static_cast<int>(col)), r);
      if (col > ItemNameColumn && keys.back().first.HasNumbers) rows.Numeric[col] = true;
      rows.First[r][col] = FilterNumberText(keys.back().first, static_cast<int>(col));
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

// A row: per cell its text lines and picture, its rank under each column's
// sort, and the number a bound compares (null when it holds none).
TRecord RowRecord(TSitePictures& pictures, const TItemTableRow& row, const std::vector<int>& ranks,
                  const std::vector<std::optional<std::string>>& firsts) {
  TValueList cells, icons, first;
  cells.Members.reserve(row.Cells.size());
  icons.Members.reserve(row.Cells.size());
  first.Members.reserve(row.Cells.size());
  for (std::size_t col = 0; col < row.Cells.size(); ++col) {
    const TItemTableCell& cell = row.Cells[col];
    TLines lines;
    for (const std::string_view line : CellTextLines(cell.Text)) lines.push_back(Cp932ToUtf8(line));
    cells.Members.push_back({{}, std::move(lines)});
    icons.Members.push_back({{}, TextOrNull(pictures.CellIcon(cell.Icon))});
    // As text: the script takes it with Number() and never prints it.
    const std::optional<std::string>& number = firsts[col];
    first.Members.push_back({{}, number ? TRecordValue(*number) : TNoValue{}});
  }
  return {{"cells", std::move(cells)}, {"icons", std::move(icons)}, {"ranks", NumbersOf(ranks)}, {"first", std::move(first)}};
}

// A Misc row's command caption translated line by line (null for a line
// without one), with the column it stands in: the page shows each
// translation with the game's line beside it. Added only with an overlay
// that translates the caption.
void AddCaptionTranslation(TRecord& record, const TGameModel& game, const TItemTableRow& row, int category) {
  const TTranslatedNames* names = game.Names();
  if (names == nullptr || category != CategoryMisc || row.Item == NoItem) return;
  const std::vector<std::string>& titles = ItemTableTitles(category);
  const auto column = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
  if (column >= row.Cells.size()) return;
  const std::vector<const std::string*> lines =
      CaptionTranslation(row.Cells[column].Text, *names, game.Items()[static_cast<std::size_t>(row.Item)].CommandNo);
  if (lines.empty()) return;
  TValueList translated;
  for (const std::string* line : lines) translated.Members.push_back({{}, line != nullptr ? TRecordValue(*line) : TNoValue{}});
  record.push_back({"caption", TGroup{{{"column", Whole(column)}, {"lines", std::move(translated)}}}});
}

TRecord CategoryRecord(const TGameModel& game, TSitePictures& pictures, int category,
                       const std::vector<std::string>& glyphs) {
  const TCategoryRows rows = CategoryRowsOf(game, category);
  const std::size_t slot = static_cast<std::size_t>(category - 1);
  TLines titles;
  for (std::size_t col = 0; col < rows.Titles.size(); ++col)
    titles.push_back(col == ItemIconColumn ? std::string(IconColumnTitle) : Cp932ToUtf8(rows.Titles[col]));
  TGroup byItem;
  for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
    TRecord row = RowRecord(pictures, rows.Rows[r], rows.Ranks[r], rows.First[r]);
    AddCaptionTranslation(row, game, rows.Rows[r], category);
    byItem.Members.push_back({std::to_string(rows.Rows[r].Item), TGroup{std::move(row)}});
  }
  TValueList views;
  for (const std::vector<int>& view : rows.Views) views.Members.push_back({{}, NumbersOf(view)});
  return {{"name", std::string(CategoryName(category))},
          {"label", std::string(CategoryLabels[static_cast<std::size_t>(category)])},
          {"glyph", TextOrNull(slot < glyphs.size() ? glyphs[slot] : std::string())},
          {"width", Whole(CategoryButtonExtents[slot].Width)},
          {"height", Whole(CategoryButtonExtents[slot].Height)},
          {"titles", std::move(titles)},
          {"numeric", TFlags(rows.Numeric.begin(), rows.Numeric.end())},
          {"rows", std::move(byItem)},
          {"items", NumbersOf(rows.FileOrder)},
          {"views", std::move(views)}};
}

std::string HexCode(const TItemInfo& item) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(item.ItemCode));
  return hex;
}

std::string ItemIconOf(TSitePictures& pictures, const TItemInfo& item) {
  return pictures.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
}

// An item as zarntool's JSON has it (ITEM), and what the page needs beside:
// the name folded as NameMatches folds it (the find's half of the match),
// the code in hexadecimal, and the icon's picture file.
TRecord SiteItemRecord(const TGameModel& game, TSitePictures& pictures, std::size_t index) {
  const TItemInfo& item = game.Items()[index];
  TRecord record = ItemRecord(game, index);
  record.push_back({"fold", FoldForMatch(Cp932ToUtf8(item.Name))});
  // The translation folded the same way: the find matches either name.
  if (const TTranslatedNames* names = game.Names())
    if (const std::string* translated = names->Item(index)) record.push_back({"tfold", FoldForMatch(*translated)});
  record.push_back({"hex", HexCode(item)});
  record.push_back({"image", TextOrNull(ItemIconOf(pictures, item))});
  return record;
}

// A removed item: ITEM of the old install, with the page's additions.
TRecord OldItemRecord(const TGameModel& old, TSitePictures& pictures, std::size_t index) {
  const TItemInfo& item = old.Items()[index];
  TRecord record = ItemRecord(old, index);
  record.push_back({"hex", HexCode(item)});
  record.push_back({"image", TextOrNull(ItemIconOf(pictures, item))});
  return record;
}

// The change views' data: every row of every change table made here, with
// the words of each changed field (report/DiffRecords.h), so that the page
// only lays them out.
class TChangesData {
 public:
  TChangesData(const TGameModel& game, TSitePictures& pictures, const TSiteAgainst& against, TSitePictures& oldPictures)
      : game_(game), pictures_(pictures), against_(against), oldPictures_(oldPictures) {}

  TRecord Record() {
    const TCatalogueDiff& diff = against_.Diff;
    TValueList counts;
    const std::pair<const char*, std::size_t> countOf[] = {
        {"Changed", diff.EditedCount()}, {"Added", diff.Added.size()}, {"Removed", diff.Removed.size()},
        {"Moved", diff.MovedCount()},    {"Unit lists changed", diff.UnitLists.size()}};
    for (const auto& [what, count] : countOf)
      counts.Members.push_back({{}, TValueList{{{"what", std::string(what)}, {"count", Whole(count)}}}});
    TGroup kinds;
    for (const char* kind : ChangeKinds) kinds.Members.push_back({kind, std::string(kind)});

    // The rows: per category (and the items no unit mounts, under 0), the
    // changed items in the old order, then the added, then the removed ones.
    std::array<std::vector<std::size_t>, CategoryCount + 1> rowsOf;
    for (const TItemChange& change : diff.Changed) {
      if (!change.Edited()) continue;
      rowsOf[static_cast<std::size_t>(ChangeCategory(against_.Old, game_, change).value_or(0))].push_back(entries_.size());
      entries_.push_back({"changed", change.New, &change, FieldChangeWords(against_.Old, game_, change)});
    }
    for (const std::size_t j : diff.Added) {
      rowsOf[static_cast<std::size_t>(ItemCategory(game_.Items()[j]).value_or(0))].push_back(entries_.size());
      entries_.push_back({"added", j, nullptr, {}});
    }
    for (const std::size_t i : diff.Removed) {
      rowsOf[static_cast<std::size_t>(ItemCategory(against_.Old.Items()[i]).value_or(0))].push_back(entries_.size());
      entries_.push_back({"removed", i, nullptr, {}});
    }
    std::vector<TRecord> rows;
    for (const TEntry& entry : entries_) rows.push_back(EntryRecord(entry));
    // Per category: its rows and the fields that change in any of them, each
    // a column, with the column's title.
    std::vector<TRecord> tables;
    for (const std::vector<std::size_t>& table : rowsOf) {
      const std::vector<const TFieldChangeWords*> columns = FieldColumns(table);
      TLines fields, titles;
      for (const TFieldChangeWords* column : columns) {
        fields.push_back(column->Field);
        titles.push_back(column->Title);
      }
      tables.push_back({{"rows", TNumbers(table.begin(), table.end())}, {"fields", std::move(fields)},
                        {"titles", std::move(titles)}});
    }
    TGroup ofItem;
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (entries_[k].Change != nullptr) ofItem.Members.push_back({std::to_string(entries_[k].Index), Whole(k)});
    TGroup removed;
    for (const std::size_t i : diff.Removed)
      removed.Members.push_back({std::to_string(i), TGroup{OldItemRecord(against_.Old, oldPictures_, i)}});
    std::vector<TRecord> units;
    for (const TUnitListChange& list : diff.UnitLists)
      units.push_back({{"unit", Whole(list.Unit)},
                       {"category", Whole(list.Category)},
                       {"gained", ItemLinks(game_, list.Gained, "#item/")},
                       {"lost", ItemLinks(against_.Old, list.Lost, "#removed/", true)}});
    return {{"label", against_.Label},
            {"againstLabel", against_.AgainstLabel},
            {"summary", DiffSummary(diff)},
            {"counts", std::move(counts)},
            {"changeWords", std::move(kinds)},
            {"arrow", std::string(DiffArrow)},
            {"rows", ListOf(std::move(rows))},
            {"tables", ListOf(std::move(tables))},
            {"ofItem", std::move(ofItem)},
            {"removed", std::move(removed)},
            {"units", ListOf(std::move(units))}};
  }

 private:
  struct TEntry {
    const char* Kind;  // changed, added, removed
    std::size_t Index;  // in the new install, in the old one for a removed item
    const TItemChange* Change;
    std::vector<TFieldChangeWords> Fields;
  };

  // The fields that change in any of the rows, in ITEM's order, each with
  // its words in the first row that changes it.
  std::vector<const TFieldChangeWords*> FieldColumns(const std::vector<std::size_t>& rows) const {
    std::vector<std::string_view> names = {"name", "code", "icon"};
    for (const TItemBodyField& field : ItemBodyFields) names.emplace_back(field.Name());
    std::vector<const TFieldChangeWords*> used;
    for (const std::string_view name : names)
      for (const std::size_t k : rows) {
        const std::vector<TFieldChangeWords>& fields = entries_[k].Fields;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.Field == name; });
        if (field == fields.end()) continue;
        used.push_back(&*field);
        break;
      }
    return used;
  }

  // Links to units: the view of the unit in the item's category there.
  static TRecordValue UnitLinks(const TGameModel& game, const std::vector<int>& units, std::optional<int> category) {
    std::vector<TRecord> links;
    for (const int u : units)
      links.push_back({{"name", Cp932ToUtf8(game.Units()[static_cast<std::size_t>(u)].Name)},
                       {"href", "#unit/" + std::to_string(u) + "/" + std::to_string(category.value_or(CategoryEngine))}});
    return ListOf(std::move(links));
  }

  // Links to items: in this install, or (old) to the view of the old item,
  // which is its removed view when it has no pair here.
  TRecordValue ItemLinks(const TGameModel& game, const std::vector<std::int32_t>& items, const char* prefix,
                         bool old = false) const {
    std::vector<TRecord> links;
    for (const std::int32_t i : items) {
      const std::size_t index = static_cast<std::size_t>(i);
      const auto& pair = old ? against_.Diff.Pairs.NewOf[index] : std::optional<std::size_t>();
      links.push_back({{"name", Cp932ToUtf8(game.Items()[index].Name)},
                       {"href", pair ? "#item/" + std::to_string(*pair) : prefix + std::to_string(index)}});
    }
    return ListOf(std::move(links));
  }

  TRecord EntryRecord(const TEntry& entry) {
    const bool removed = entry.Change == nullptr && std::string_view(entry.Kind) == "removed";
    const TGameModel& game = removed ? against_.Old : game_;
    TSitePictures& pictures = removed ? oldPictures_ : pictures_;
    const TItemInfo& item = game.Items()[entry.Index];
    TRecord record = {{"change", std::string(entry.Kind)},
                      {"item", Whole(entry.Index)},
                      {"href", (removed ? "#removed/" : "#item/") + std::to_string(entry.Index)},
                      {"name", Cp932ToUtf8(item.Name)},
                      {"icon", Whole(item.IconNo)},
                      {"image", TextOrNull(ItemIconOf(pictures, item))}};
    if (entry.Change != nullptr && entry.Change->Picture) {
      const TItemInfo& before = against_.Old.Items()[entry.Change->Old];
      record.push_back({"oldImage", TextOrNull(ItemIconOf(oldPictures_, before))});
      record.push_back({"oldIcon", Whole(before.IconNo)});
    } else {
      record.push_back({"oldImage", TNoValue{}});
    }
    TGroup fields;
    for (const TFieldChangeWords& words : entry.Fields) fields.Members.push_back({words.Field, TGroup{FieldChangeRecord(words)}});
    record.push_back({"fields", std::move(fields)});
    const std::optional<int> newCategory = ItemCategory(item);
    if (entry.Change != nullptr) {
      record.push_back({"gained", UnitLinks(game_, entry.Change->UnitsGained, newCategory)});
      record.push_back({"lost", UnitLinks(against_.Old, entry.Change->UnitsLost,
                                          ItemCategory(against_.Old.Items()[entry.Change->Old]))});
    } else if (removed) {
      record.push_back({"gained", UnitLinks(game_, {}, std::nullopt)});
      record.push_back({"lost", UnitLinks(against_.Old, against_.Old.MountingUnits(entry.Index), newCategory)});
    } else {
      record.push_back({"gained", UnitLinks(game_, game_.MountingUnits(entry.Index), newCategory)});
      record.push_back({"lost", UnitLinks(game_, {}, std::nullopt)});
    }
    return record;
  }

  const TGameModel& game_;
  TSitePictures& pictures_;
  const TSiteAgainst& against_;
  TSitePictures& oldPictures_;
  std::vector<TEntry> entries_;
};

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

// Per category, the charts the site draws, as zarntool chart writes them
// without a unit: the category's main pair, then its y against the tech
// level. (Every pair of every category would treble the data the page
// loads; zarntool chart draws any pair.) Each comes with its points' numbers for
// the table beneath it; the page marks a unit's items by the classes and
// sizes the SVG names, and draws nothing of its own.
std::vector<TRecord> SiteCharts(const TGameModel& game) {
  std::vector<TRecord> categories;
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const auto main = DefaultChartFields(category);
    const std::vector<std::pair<const TStatDescription*, const TStatDescription*>> pairs = {
        main, {ChartFields(category).front(), main.second}};
    std::vector<TRecord> charts;
    for (const auto& [x, y] : pairs) {
      if (x == nullptr || y == nullptr) continue;
      const TChart chart = MakeChart(game, category, *x, *y);
      TValueList points;
      for (const TChartPoint& point : chart.Points)
        points.Members.push_back({{}, TValueList{{{"item", Whole(point.Item)}, {"x", ChartNumber(point.X)}, {"y", ChartNumber(point.Y)}}}});
      // Per unit, the labels its marking moves, as [item, x, y, text-anchor].
      TValueList labels;
      const std::vector<TChartLabel> unmarked = ChartLabels(game, chart);
      for (int unit = 0; unit < UnitCount; ++unit) {
        TValueList moved;
        const std::vector<TChartLabel> marked = ChartLabels(game, ChartForUnit(game, chart, unit));
        for (std::size_t k = 0; k < marked.size(); ++k) {
          const TChartLabel& label = marked[k];
          if (label.X == unmarked[k].X && label.Y == unmarked[k].Y && label.End == unmarked[k].End) continue;
          moved.Members.push_back({{}, TValueList{{{"item", Whole(label.Item)}, {"x", ChartCoordinate(label.X)},
                                                   {"y", ChartCoordinate(label.Y)},
                                                   {"anchor", std::string(label.End ? "end" : "start")}}}});
        }
        labels.Members.push_back({{}, std::move(moved)});
      }
      charts.push_back({{"x", StatColumnName(x->Title)}, {"y", StatColumnName(y->Title)},
                        {"svg", ChartSvg(game, chart, false)}, {"points", std::move(points)}, {"labels", std::move(labels)}});
    }
    categories.push_back({{"charts", ListOf(std::move(charts))}});
  }
  return categories;
}

}  // namespace

std::optional<std::string> FilterNumberText(const TSortKey& Key, int Column) {
  if (Column == ItemIconColumn || !Key.HasNumbers) return std::nullopt;
  return ShortestText(Key.Numbers.front());
}

TRecord SiteData(const TGameModel& Game, const TSiteDataOptions& Options, TSitePictures& Pictures) {
  // What the script must not decide for itself: where the icon and the name
  // stand, the words of a comparison's unit columns and how many units it takes.
  TRecord data = {{"title", Options.Title},
                  {"iconColumn", Whole(ItemIconColumn)},
                  {"nameColumn", Whole(ItemNameColumn)}};
  // The language of the name overlay's translations, for their lang
  // attributes; none without an overlay, and the page is as it was.
  if (Game.Names() != nullptr) data.push_back({"namesLang", NamesLanguage(*Game.NamesFile())});
  data.push_back({"mountsWords", TLines{MountsText(false), MountsText(true)}});
  data.push_back({"comparedUnits", TNumbers{MinComparedUnits, MaxComparedUnits}});

  std::vector<TRecord> classes;
  const std::vector<std::string> classGlyphs = Pictures.Glyphs(true);
  for (int k = 0; k < UnitClassCount; ++k) {
    const std::size_t slot = static_cast<std::size_t>(k);
    classes.push_back({{"name", std::string(UnitClassNames[slot])},
                       {"first", Whole(UnitClassStart[slot])},
                       {"end", Whole(UnitClassStart[slot + 1])},
                       {"glyph", TextOrNull(slot < classGlyphs.size() ? classGlyphs[slot] : std::string())},
                       {"width", Whole(ClassButtonExtents[slot].Width)},
                       {"height", Whole(ClassButtonExtents[slot].Height)}});
  }
  data.push_back({"classes", ListOf(std::move(classes))});

  std::vector<TRecord> units;
  for (int u = 0; u < UnitCount; ++u) {
    TRecord unit = {{"name", Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(u)].Name)}};
    if (const TTranslatedNames* names = Game.Names()) {
      const std::string* translated = names->Unit(u);
      unit.push_back({"translated_name", translated != nullptr ? TextOrNull(*translated) : TNoValue{}});
    }
    unit.push_back({"picture", TextOrNull(Pictures.UnitPicture(u))});
    unit.push_back({"partner", Whole(ComparePartner(u))});
    units.push_back(std::move(unit));
  }
  data.push_back({"units", ListOf(std::move(units))});

  std::vector<TRecord> categories;
  const std::vector<std::string> categoryGlyphs = Pictures.Glyphs(false);
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    categories.push_back(CategoryRecord(Game, Pictures, category, categoryGlyphs));
  data.push_back({"categories", ListOf(std::move(categories))});

  std::vector<TRecord> items;
  for (std::size_t i = 0; i < Game.Items().size(); ++i) items.push_back(SiteItemRecord(Game, Pictures, i));
  data.push_back({"items", ListOf(std::move(items))});

  if (Options.Against != nullptr && Options.OldPictures != nullptr)
    data.push_back({"changes", TGroup{TChangesData(Game, Pictures, *Options.Against, *Options.OldPictures).Record()}});
  if (Options.Charts == TSiteCharts::Made) AddSiteCharts(data, SiteChartsValue(Game));
  return data;
}

TRecordValue SiteChartsValue(const TGameModel& Game) { return ListOf(SiteCharts(Game)); }

void AddSiteCharts(TRecord& Data, TRecordValue Charts) {
  // Between the categories, whose tables the charts draw, and the items.
  const auto items = std::find_if(Data.begin(), Data.end(), [](const TRecordField& field) { return field.Name == "items"; });
  Data.insert(items, TRecordField{"charts", std::move(Charts)});
}
