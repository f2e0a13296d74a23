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
std::int64_t Whole(T Value) {
  return static_cast<std::int64_t>(Value);
}

TRecordValue TextOrNull(std::string Text) {
  if (Text.empty()) return TNoValue{};
  return Text;
}

TNumbers NumbersOf(const std::vector<int>& Values) { return TNumbers(Values.begin(), Values.end()); }

std::string ShortestText(double Value) {
  char text[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, Value);
    if (std::strtod(text, nullptr) == Value) break;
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

TCategoryRows CategoryRowsOf(const TGameModel& Game, int Category) {
  TCategoryRows rows;
  rows.Titles = ItemTableTitles(Category);
  std::map<int, std::size_t> placeOf;
  auto add = [&](TItemTableRow Row) {
    if (placeOf.emplace(Row.Item, rows.Rows.size()).second) rows.Rows.push_back(std::move(Row));
  };
  const TArrayItemInfo& items = Game.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (ItemCategory(items[i]) != Category) continue;
    rows.FileOrder.push_back(static_cast<int>(i));
    add(MakeItemTableRow(items, Game.MiscIcons(), Category, static_cast<int>(i)));
  }
  for (int unit = 0; unit < UnitCount; ++unit) {
    TItemTable table = Game.ItemTable(unit, Category);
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
    std::stable_sort(keys.begin(), keys.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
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
TRecord RowRecord(TSitePictures& Pictures, const TItemTableRow& Row, const std::vector<int>& Ranks,
                  const std::vector<std::optional<std::string>>& Firsts) {
  TValueList cells, icons, first;
  cells.Members.reserve(Row.Cells.size());
  icons.Members.reserve(Row.Cells.size());
  first.Members.reserve(Row.Cells.size());
  for (std::size_t col = 0; col < Row.Cells.size(); ++col) {
    const TItemTableCell& cell = Row.Cells[col];
    TLines lines;
    for (const std::string_view line : CellTextLines(cell.Text)) lines.push_back(Cp932ToUtf8(line));
    cells.Members.push_back({{}, std::move(lines)});
    icons.Members.push_back({{}, TextOrNull(Pictures.CellIcon(cell.Icon))});
    // As text: the script takes it with Number() and never prints it.
    const std::optional<std::string>& number = Firsts[col];
    first.Members.push_back({{}, number ? TRecordValue(*number) : TNoValue{}});
  }
  return {{"cells", std::move(cells)}, {"icons", std::move(icons)}, {"ranks", NumbersOf(Ranks)}, {"first", std::move(first)}};
}

// A Misc row's command caption translated line by line (null for a line
// without one), with the column it stands in: the page shows each
// translation with the game's line beside it. Added only with an overlay
// that translates the caption.
void AddCaptionTranslation(TRecord& Record, const TGameModel& Game, const TItemTableRow& Row, int Category) {
  const TTranslatedNames* names = Game.Names();
  if (names == nullptr || Category != CategoryMisc || Row.Item == NoItem) return;
  const std::vector<std::string>& titles = ItemTableTitles(Category);
  const auto column = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
  if (column >= Row.Cells.size()) return;
  const std::vector<const std::string*> lines =
      CaptionTranslation(Row.Cells[column].Text, *names, Game.Items()[static_cast<std::size_t>(Row.Item)].CommandNo);
  if (lines.empty()) return;
  TValueList translated;
  for (const std::string* line : lines) translated.Members.push_back({{}, line != nullptr ? TRecordValue(*line) : TNoValue{}});
  Record.push_back({"caption", TGroup{{{"column", Whole(column)}, {"lines", std::move(translated)}}}});
}

TRecord CategoryRecord(const TGameModel& Game, TSitePictures& Pictures, int Category,
                       const std::vector<std::string>& Glyphs) {
  const TCategoryRows rows = CategoryRowsOf(Game, Category);
  const std::size_t slot = static_cast<std::size_t>(Category - 1);
  TLines titles;
  for (std::size_t col = 0; col < rows.Titles.size(); ++col)
    titles.push_back(col == ItemIconColumn ? std::string(IconColumnTitle) : Cp932ToUtf8(rows.Titles[col]));
  TGroup byItem;
  for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
    TRecord row = RowRecord(Pictures, rows.Rows[r], rows.Ranks[r], rows.First[r]);
    AddCaptionTranslation(row, Game, rows.Rows[r], Category);
    byItem.Members.push_back({std::to_string(rows.Rows[r].Item), TGroup{std::move(row)}});
  }
  TValueList views;
  for (const std::vector<int>& view : rows.Views) views.Members.push_back({{}, NumbersOf(view)});
  return {{"name", std::string(CategoryName(Category))},
          {"label", std::string(CategoryLabels[static_cast<std::size_t>(Category)])},
          {"glyph", TextOrNull(slot < Glyphs.size() ? Glyphs[slot] : std::string())},
          {"width", Whole(CategoryButtonExtents[slot].Width)},
          {"height", Whole(CategoryButtonExtents[slot].Height)},
          {"titles", std::move(titles)},
          {"numeric", TFlags(rows.Numeric.begin(), rows.Numeric.end())},
          {"rows", std::move(byItem)},
          {"items", NumbersOf(rows.FileOrder)},
          {"views", std::move(views)}};
}

std::string HexCode(const TItemInfo& Item) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(Item.ItemCode));
  return hex;
}

std::string ItemIconOf(TSitePictures& Pictures, const TItemInfo& Item) {
  return Pictures.CellIcon({TCellIconKind::Item, Item.IconNo, NoSecondCommandIcon});
}

// An item as zarntool's JSON has it (ITEM), and what the page needs beside:
// the name folded as NameMatches folds it (the find's half of the match),
// the code in hexadecimal, and the icon's picture file.
TRecord SiteItemRecord(const TGameModel& Game, TSitePictures& Pictures, std::size_t Index) {
  const TItemInfo& item = Game.Items()[Index];
  TRecord record = ItemRecord(Game, Index);
  record.push_back({"fold", FoldForMatch(Cp932ToUtf8(item.Name))});
  // The translation folded the same way: the find matches either name.
  if (const TTranslatedNames* names = Game.Names())
    if (const std::string* translated = names->Item(Index)) record.push_back({"tfold", FoldForMatch(*translated)});
  record.push_back({"hex", HexCode(item)});
  record.push_back({"image", TextOrNull(ItemIconOf(Pictures, item))});
  return record;
}

// A removed item: ITEM of the old install, with the page's additions.
TRecord OldItemRecord(const TGameModel& Old, TSitePictures& Pictures, std::size_t Index) {
  const TItemInfo& item = Old.Items()[Index];
  TRecord record = ItemRecord(Old, Index);
  record.push_back({"hex", HexCode(item)});
  record.push_back({"image", TextOrNull(ItemIconOf(Pictures, item))});
  return record;
}

// The change views' data: every row of every change table made here, with
// the words of each changed field (report/DiffRecords.h), so that the page
// only lays them out.
class TChangesData {
 public:
  TChangesData(const TGameModel& Game, TSitePictures& Pictures, const TSiteAgainst& Against, TSitePictures& OldPictures)
      : game_(Game), pictures_(Pictures), against_(Against), oldPictures_(OldPictures) {}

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
  std::vector<const TFieldChangeWords*> FieldColumns(const std::vector<std::size_t>& Rows) const {
    std::vector<std::string_view> names = {"name", "code", "icon"};
    for (const TItemBodyField& field : ItemBodyFields) names.emplace_back(field.Name());
    std::vector<const TFieldChangeWords*> used;
    for (const std::string_view name : names)
      for (const std::size_t k : Rows) {
        const std::vector<TFieldChangeWords>& fields = entries_[k].Fields;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& F) { return F.Field == name; });
        if (field == fields.end()) continue;
        used.push_back(&*field);
        break;
      }
    return used;
  }

  // Links to units: the view of the unit in the item's category there.
  static TRecordValue UnitLinks(const TGameModel& Game, const std::vector<int>& Units, std::optional<int> Category) {
    std::vector<TRecord> links;
    for (const int u : Units)
      links.push_back({{"name", Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(u)].Name)},
                       {"href", "#unit/" + std::to_string(u) + "/" + std::to_string(Category.value_or(CategoryEngine))}});
    return ListOf(std::move(links));
  }

  // Links to items: in this install, or (old) to the view of the old item,
  // which is its removed view when it has no pair here.
  TRecordValue ItemLinks(const TGameModel& Game, const std::vector<std::int32_t>& Items, const char* Prefix,
                         bool Old = false) const {
    std::vector<TRecord> links;
    for (const std::int32_t i : Items) {
      const std::size_t index = static_cast<std::size_t>(i);
      const auto& pair = Old ? against_.Diff.Pairs.NewOf[index] : std::optional<std::size_t>();
      links.push_back({{"name", Cp932ToUtf8(Game.Items()[index].Name)},
                       {"href", pair ? "#item/" + std::to_string(*pair) : Prefix + std::to_string(index)}});
    }
    return ListOf(std::move(links));
  }

  TRecord EntryRecord(const TEntry& Entry) {
    const bool removed = Entry.Change == nullptr && std::string_view(Entry.Kind) == "removed";
    const TGameModel& game = removed ? against_.Old : game_;
    TSitePictures& pictures = removed ? oldPictures_ : pictures_;
    const TItemInfo& item = game.Items()[Entry.Index];
    TRecord record = {{"change", std::string(Entry.Kind)},
                      {"item", Whole(Entry.Index)},
                      {"href", (removed ? "#removed/" : "#item/") + std::to_string(Entry.Index)},
                      {"name", Cp932ToUtf8(item.Name)},
                      {"icon", Whole(item.IconNo)},
                      {"image", TextOrNull(ItemIconOf(pictures, item))}};
    if (Entry.Change != nullptr && Entry.Change->Picture) {
      const TItemInfo& before = against_.Old.Items()[Entry.Change->Old];
      record.push_back({"oldImage", TextOrNull(ItemIconOf(oldPictures_, before))});
      record.push_back({"oldIcon", Whole(before.IconNo)});
    } else {
      record.push_back({"oldImage", TNoValue{}});
    }
    TGroup fields;
    for (const TFieldChangeWords& words : Entry.Fields) fields.Members.push_back({words.Field, TGroup{FieldChangeRecord(words)}});
    record.push_back({"fields", std::move(fields)});
    const std::optional<int> newCategory = ItemCategory(item);
    if (Entry.Change != nullptr) {
      record.push_back({"gained", UnitLinks(game_, Entry.Change->UnitsGained, newCategory)});
      record.push_back({"lost", UnitLinks(against_.Old, Entry.Change->UnitsLost,
                                          ItemCategory(against_.Old.Items()[Entry.Change->Old]))});
    } else if (removed) {
      record.push_back({"gained", UnitLinks(game_, {}, std::nullopt)});
      record.push_back({"lost", UnitLinks(against_.Old, against_.Old.MountingUnits(Entry.Index), newCategory)});
    } else {
      record.push_back({"gained", UnitLinks(game_, game_.MountingUnits(Entry.Index), newCategory)});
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
std::string NamesLanguage(const std::string& FileName) {
  std::string stem = std::filesystem::path(FileName).stem().string();
  const std::string prefix = "names-";
  const std::size_t at = stem.find(prefix);
  if (at == std::string::npos) return "und";
  stem.erase(0, at + prefix.size());
  const bool tag = !stem.empty() && stem.size() <= 11 && std::all_of(stem.begin(), stem.end(), [](char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-';
  });
  return tag ? stem : "und";
}

// Per category, the charts the site draws, as zarntool chart writes them
// without a unit: the category's main pair, then its y against the tech
// level. (Every pair of every category would treble the data the page
// loads; zarntool chart draws any pair.) Each comes with its points' numbers for
// the table beneath it; the page marks a unit's items by the classes and
// sizes the SVG names, and draws nothing of its own.
std::vector<TRecord> SiteCharts(const TGameModel& Game) {
  std::vector<TRecord> categories;
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const auto main = DefaultChartFields(category);
    const std::vector<std::pair<const TStatDescription*, const TStatDescription*>> pairs = {
        main, {ChartFields(category).front(), main.second}};
    std::vector<TRecord> charts;
    for (const auto& [x, y] : pairs) {
      if (x == nullptr || y == nullptr) continue;
      const TChart chart = MakeChart(Game, category, *x, *y);
      TValueList points;
      for (const TChartPoint& point : chart.Points)
        points.Members.push_back({{}, TValueList{{{"item", Whole(point.Item)}, {"x", ChartNumber(point.X)}, {"y", ChartNumber(point.Y)}}}});
      // Per unit, the labels its marking moves, as [item, x, y, text-anchor].
      TValueList labels;
      const std::vector<TChartLabel> unmarked = ChartLabels(Game, chart);
      for (int unit = 0; unit < UnitCount; ++unit) {
        TValueList moved;
        const std::vector<TChartLabel> marked = ChartLabels(Game, ChartForUnit(Game, chart, unit));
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
                        {"svg", ChartSvg(Game, chart, false)}, {"points", std::move(points)}, {"labels", std::move(labels)}});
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
  const auto items = std::find_if(Data.begin(), Data.end(), [](const TRecordField& Field) { return Field.Name == "items"; });
  Data.insert(items, TRecordField{"charts", std::move(Charts)});
}
