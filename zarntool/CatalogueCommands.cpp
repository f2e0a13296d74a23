// items, units, mounts and commands: the catalogue as the viewer holds it.
#include <charconv>
#include <ostream>

#include "catalogue/ItemTableModel.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "data/GameFiles.h"
#include "platform/win/CodePage932.h"
#include "zarntool/Commands.h"
#include "zarntool/ItemFields.h"
#include "zarntool/JsonWriter.h"
#include "zarntool/ToolError.h"

namespace {

constexpr std::uint8_t NoCommandOrIcon = 255;
constexpr int CommandSlotCount = MiscIconCount;
constexpr std::string_view CaptionLineBreak = "\r\n";
constexpr int HexBase = 16;

std::string Text(std::string_view cp932) { return Cp932ToUtf8(cp932); }

std::string JoinUnits(const std::vector<int>& units) {
  std::string out;
  for (int unit : units) {
    if (!out.empty()) out += ' ';
    out += std::to_string(unit);
  }
  return out;
}

const TUnitInfo& Unit(const TCatalogue& catalogue, int index) {
  return catalogue.Units[static_cast<std::size_t>(index)];
}

std::string ClassName(int unitIndex) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(unitIndex))]); }

void WriteResult(const TToolRun& run, const TJson& json, const TTable& table) {
  if (run.Output.Format == TFormat::Json)
    WriteJson(*run.Out, json);
  else
    WriteTable(*run.Out, table, run.Output);
}

// ---- items

std::vector<std::string> ItemRow(const TCatalogue& catalogue, std::size_t index) {
  const TItemInfo& item = catalogue.Items[index];
  const TItemLayout layout = ItemLayoutOf(item.ItemCode);
  const std::optional<int> category = ItemCategory(item);
  std::vector<std::string> row = {std::to_string(index), std::to_string(item.ItemCode),
                                  category ? CategoryName(*category) : "", Text(item.Name),
                                  std::to_string(item.IconNo), std::to_string(item.TechLevel)};
  for (const TItemField& field : ItemStatsFields())
    row.push_back(field.StoredIn(layout) ? std::to_string(field.Get(item)) : "");
  row.push_back(JoinUnits(catalogue.MountingUnits[index]));
  return row;
}

std::vector<std::string> ItemColumns() {
  std::vector<std::string> columns = {"index", "code", "category", "name", "icon", "tech_level"};
  for (const TItemField& field : ItemStatsFields()) columns.emplace_back(field.Name.Text());
  columns.push_back("units");
  return columns;
}

// ---- units

// One column per distinct title of the seven item tables (titles that differ
// only in case are one column), W/S/C last as in every table.
struct TUnitColumns {
  std::vector<std::string> Titles;
  std::array<std::vector<std::size_t>, CategoryCount + 1> Place;  // [category][table column] -> title

  TUnitColumns() {
    std::string last;
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const std::vector<std::string>& titles = ItemTableTitles(category);
      last = titles.back();
      for (std::size_t col = 0; col + 1 < titles.size(); ++col) Place[category].push_back(TitleIndex(titles[col]));
    }
    const std::size_t lastIndex = TitleIndex(last);
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) Place[category].push_back(lastIndex);
  }

  std::size_t TitleIndex(const std::string& title) {
    const std::string key = FoldForMatch(title);
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] == key) return i;
    keys_.push_back(key);
    // The icon column has no title in the window; here it holds the item's icon number.
    Titles.push_back(title.empty() ? "Icon No" : title);
    return Titles.size() - 1;
  }

 private:
  std::vector<std::string> keys_;
};

// A cell as the table shows it: its text, or for a cell that holds only an
// icon, the icon's number in its set.
std::string CellText(const TItemTableCell& cell) {
  if (!cell.Text.empty()) return Text(cell.Text);
  return cell.Icon.Kind == TCellIconKind::None ? "" : std::to_string(cell.Icon.Number);
}

TTable UnitsTable(const TCatalogue& catalogue) {
  static const TUnitColumns columns;
  TTable table;
  table.Columns = {"unit", "unit_name", "class", "picture", "category", "position", "item"};
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  const std::size_t fixed = 7;
  for (int u = 0; u < UnitCount; ++u) {
    const TUnitInfo& unit = Unit(catalogue, u);
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const TItemTable items = MakeItemTable(catalogue.Items, catalogue.Units, catalogue.MiscIcons, u, category);
      for (std::size_t position = 0; position < items.Rows.size(); ++position) {
        const TItemTableRow& itemRow = items.Rows[position];
        // The window's "Nothing" row stands for no item; the export just has no row.
        if (itemRow.Item == NoItem) continue;
        std::vector<std::string> row = {std::to_string(u), Text(unit.Name), ClassName(u), Text(unit.PictureFile),
                                        CategoryName(category), std::to_string(position), std::to_string(itemRow.Item)};
        row.resize(fixed + columns.Titles.size());
        for (std::size_t col = 0; col < itemRow.Cells.size(); ++col)
          row[fixed + columns.Place[static_cast<std::size_t>(category)][col]] = CellText(itemRow.Cells[col]);
        table.Rows.push_back(std::move(row));
      }
    }
  }
  return table;
}

TJson UnitsDocument(const TCatalogue& catalogue) {
  TJson units = TJson::array();
  for (int u = 0; u < UnitCount; ++u) {
    const TUnitInfo& unit = Unit(catalogue, u);
    TJson lists = TJson::object();
    for (int category = CategoryEngine; category <= CategoryMisc; ++category)
      lists[CategoryName(category)] = unit.ItemLists[static_cast<std::size_t>(category - 1)];
    units.push_back(TJson{{"index", u},
                          {"name", Text(unit.Name)},
                          {"class", ClassName(u)},
                          {"picture", Text(unit.PictureFile)},
                          {"items", std::move(lists)}});
  }
  return units;
}

// ---- mounts

struct TQuery {
  enum class TKind { Index, Code, Name } Kind = TKind::Name;
  std::uint64_t Number = 0;
  std::string Text;
};

bool ParseNumber(std::string_view digits, int base, std::uint64_t& value) {
  if (digits.empty()) return false;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TQuery ParseQuery(const std::string& text) {
  TQuery query;
  query.Text = text;
  if (!text.empty() && text[0] == '#') {
    query.Kind = TQuery::TKind::Index;
    if (!AllDigits(std::string_view(text).substr(1)) || !ParseNumber(std::string_view(text).substr(1), 10, query.Number))
      throw EToolUsage("mounts: \"" + text + "\" is not a record index (#0, #12, ...)");
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    query.Kind = TQuery::TKind::Code;
    if (!ParseNumber(std::string_view(text).substr(2), HexBase, query.Number))
      throw EToolUsage("mounts: \"" + text + "\" is not a hexadecimal item code");
  } else if (AllDigits(text)) {
    query.Kind = TQuery::TKind::Code;
    if (!ParseNumber(text, 10, query.Number)) throw EToolUsage("mounts: \"" + text + "\" is too large for an item code");
  } else if (text.empty()) {
    throw EToolUsage("mounts: the query is empty");
  }
  return query;
}

std::vector<std::size_t> MatchingItems(const TCatalogue& catalogue, const TQuery& query) {
  std::vector<std::size_t> found;
  if (query.Kind == TQuery::TKind::Index) {
    if (query.Number < catalogue.Items.size()) found.push_back(static_cast<std::size_t>(query.Number));
    return found;
  }
  for (std::size_t i = 0; i < catalogue.Items.size(); ++i) {
    const TItemInfo& item = catalogue.Items[i];
    const bool match = query.Kind == TQuery::TKind::Code
                           ? item.ItemCode == query.Number
                           : NameMatches(item.Name, query.Text);
    if (match) found.push_back(i);
  }
  return found;
}

}  // namespace

void WriteItemJson(TJsonWriter& json, const TCatalogue& catalogue, std::size_t index) {
  const TItemInfo& item = catalogue.Items[index];
  const TItemLayout layout = ItemLayoutOf(item.ItemCode);
  const std::optional<int> category = ItemCategory(item);
  json.BeginObject();
  json.Key("index");
  json.Number(index);
  json.Key("code");
  json.Number(item.ItemCode);
  json.Key("category");
  if (category)
    json.String(CategoryName(*category));
  else
    json.Null();
  json.Key("name");
  json.String(Text(item.Name));
  json.Key("icon");
  json.Number(item.IconNo);
  json.Key("tech_level");
  json.Number(item.TechLevel);
  json.Key("stats");
  json.BeginObject();
  for (const TItemField& field : ItemStatsFields()) {
    if (!field.StoredIn(layout)) continue;
    json.Key(field.Name);
    json.Number(field.Get(item));
  }
  json.EndObject();
  json.Key("units");
  json.BeginArray();
  for (const int unit : catalogue.MountingUnits[index]) json.Number(static_cast<std::uint64_t>(unit));
  json.EndArray();
  json.EndObject();
}

// The streamed item read back: one definition of an item's JSON for the
// commands that put items into a larger document.
TJson ItemJson(const TCatalogue& catalogue, std::size_t index) {
  TJsonWriter json;
  WriteItemJson(json, catalogue, index);
  return TJson::parse(json.Text());
}

TTable ItemsTable(const TCatalogue& catalogue) {
  TTable table;
  table.Columns = ItemColumns();
  for (std::size_t i = 0; i < catalogue.Items.size(); ++i) table.Rows.push_back(ItemRow(catalogue, i));
  return table;
}

int RunItems(const TToolRun& run) {
  const auto catalogue = LoadCatalogue(LocateGame(run.GameDir).Dir, ItemsOnly);
  if (run.Output.Format == TFormat::Json) {
    TJsonWriter json(*run.Out);
    json.BeginArray();
    for (std::size_t i = 0; i < catalogue->Items.size(); ++i) WriteItemJson(json, *catalogue, i);
    json.EndArray();
    *run.Out << '\n';
  } else
    WriteTable(*run.Out, ItemsTable(*catalogue), run.Output);
  return ExitSuccess;
}

int RunUnits(const TToolRun& run) {
  const auto catalogue = LoadCatalogue(LocateGame(run.GameDir).Dir, WithUnitLists | WithCommands);
  if (run.Output.Format == TFormat::Json)
    WriteJson(*run.Out, UnitsDocument(*catalogue));
  else
    WriteTable(*run.Out, UnitsTable(*catalogue), run.Output);
  return ExitSuccess;
}

int RunMounts(const TToolRun& run, const std::string& queryText) {
  const TQuery query = ParseQuery(queryText);
  const auto catalogue = LoadCatalogue(LocateGame(run.GameDir).Dir, ItemsOnly);
  TJson json = TJson::array();
  TTable table;
  table.Columns = {"item", "code", "name", "unit", "unit_name", "class"};
  for (std::size_t index : MatchingItems(*catalogue, query)) {
    const TItemInfo& item = catalogue->Items[index];
    TJson units = TJson::array();
    const std::vector<int>& mounting = catalogue->MountingUnits[index];
    for (int u : mounting) {
      units.push_back(TJson{{"index", u}, {"name", Text(Unit(*catalogue, u).Name)}, {"class", ClassName(u)}});
      table.Rows.push_back({std::to_string(index), std::to_string(item.ItemCode), Text(item.Name), std::to_string(u),
                            Text(Unit(*catalogue, u).Name), ClassName(u)});
    }
    if (mounting.empty())
      table.Rows.push_back({std::to_string(index), std::to_string(item.ItemCode), Text(item.Name), "", "", ""});
    json.push_back(TJson{{"item", ItemJson(*catalogue, index)}, {"units", std::move(units)}});
  }
  WriteResult(run, json, table);
  return ExitSuccess;
}

int RunCommands(const TToolRun& run) {
  const std::string dir = LocateGame(run.GameDir).Dir;
  TArrayMiscIconInfo commands;
  LoadMiscIconInfo(commands, GameExePath(dir));
  auto orNull = [](std::uint8_t value) { return value == NoCommandOrIcon ? TJson(nullptr) : TJson(value); };
  auto orEmpty = [](std::uint8_t value) { return value == NoCommandOrIcon ? std::string() : std::to_string(value); };
  TJson json = TJson::array();
  TTable table;
  table.Columns = {"slot", "first", "second", "caption", "first_icon", "second_icon"};
  for (int slot = 0; slot < CommandSlotCount; ++slot) {
    const TMiscIconInfo& command = commands[static_cast<std::size_t>(slot)];
    TJson caption = TJson::array();
    if (!command.Caption.empty()) {
      const std::size_t split = command.Caption.find(CaptionLineBreak);
      caption.push_back(Text(command.Caption.substr(0, split)));
      if (split != std::string::npos) caption.push_back(Text(command.Caption.substr(split + CaptionLineBreak.size())));
    }
    json.push_back(TJson{{"slot", slot},
                         {"first", orNull(command.FirstCommand)},
                         {"second", orNull(command.SecondCommand)},
                         {"caption", std::move(caption)},
                         {"first_icon", orNull(command.FirstIcon)},
                         {"second_icon", orNull(command.SecondIcon)}});
    table.Rows.push_back({std::to_string(slot), orEmpty(command.FirstCommand), orEmpty(command.SecondCommand),
                          Text(command.Caption), orEmpty(command.FirstIcon), orEmpty(command.SecondIcon)});
  }
  WriteResult(run, json, table);
  return ExitSuccess;
}
