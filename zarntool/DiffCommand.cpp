// SPDX-License-Identifier: GPL-3.0-or-later
// diff: two game directories' catalogues side by side, items paired by their
// position in the item file.
#include <algorithm>
#include <ostream>
#include <variant>

#include "platform/win/CodePage932.h"
#include "zarntool/Commands.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "zarntool/ToolError.h"

namespace {

// How a table names an item of a game: by its index, and for a person (the
// text format) by its name too.
class TNames {
 public:
  TNames(const TGameModel& game, bool named) : game_(game), named_(named) {}

  std::string Item(std::size_t index) const {
    const std::string number = std::to_string(index);
    if (!named_ || index >= game_.Items().size()) return number;
    return number + " " + Cp932ToUtf8(game_.Items()[index].Name);
  }
  std::string Unit(int index) const {
    const std::string number = std::to_string(index);
    return named_ ? number + " " + Cp932ToUtf8(game_.Units()[static_cast<std::size_t>(index)].Name) : number;
  }
  std::string List(const std::vector<std::int32_t>& list) const {
    std::string out;
    for (const std::int32_t item : list) {
      if (!out.empty()) out += named_ ? ", " : " ";
      out += Item(static_cast<std::size_t>(item));
    }
    return out;
  }

 private:
  const TGameModel& game_;
  bool named_;
};

// A field's value: the name is text, every other field a number.
using TFieldValue = std::variant<std::string, unsigned>;

struct TFieldChange {
  std::string Name;
  TFieldValue Old, New;
};

std::string ValueText(const TFieldValue& value) {
  return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                    : std::to_string(std::get<unsigned>(value));
}

void WriteValue(TJsonWriter& json, const TFieldValue& value) {
  if (std::holds_alternative<std::string>(value))
    json.String(std::get<std::string>(value));
  else
    json.Number(std::get<unsigned>(value));
}

std::vector<TFieldChange> ChangedFields(const TItemInfo& before, const TItemInfo& after) {
  std::vector<TFieldChange> changes;
  auto number = [&](std::string_view name, unsigned a, unsigned b) {
    if (a != b) changes.push_back({std::string(name), a, b});
  };
  if (before.Name != after.Name) changes.push_back({"name", Cp932ToUtf8(before.Name), Cp932ToUtf8(after.Name)});
  number("code", before.ItemCode, after.ItemCode);
  number("icon", before.IconNo, after.IconNo);
  number("tech_level", before.TechLevel, after.TechLevel);
  for (const TItemField& field : ItemStatsFields()) number(field.Name.Text(), field.Get(before), field.Get(after));
  return changes;
}

void WriteList(TJsonWriter& json, const std::vector<std::int32_t>& list) {
  json.BeginArray();
  for (const std::int32_t item : list) json.Integer(item);
  json.EndArray();
}

struct TItemChanges {
  std::size_t Index;
  std::vector<TFieldChange> Fields;
};

struct TUnitListChange {
  int Unit, Category;
  const std::vector<std::int32_t>* Old;
  const std::vector<std::int32_t>* New;
};

}  // namespace

int RunDiff(const TToolRun& run, const std::string& otherDir) {
  const auto mine = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly);
  const auto other = OpenGame(LocateGame(otherDir).Dir, TGameScope::CatalogueOnly);
  const TArrayItemInfo& mineItems = mine->Items();
  const TArrayItemInfo& otherItems = other->Items();

  const std::size_t common = std::min(mineItems.size(), otherItems.size());
  std::vector<TItemChanges> changed;
  for (std::size_t i = 0; i < common; ++i) {
    std::vector<TFieldChange> fields = ChangedFields(mineItems[i], otherItems[i]);
    if (!fields.empty()) changed.push_back({i, std::move(fields)});
  }
  std::vector<TUnitListChange> units;
  for (int u = 0; u < UnitCount; ++u) {
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const auto& before = mine->Units()[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(category - 1)];
      const auto& after = other->Units()[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(category - 1)];
      if (before != after) units.push_back({u, category, &before, &after});
    }
  }
  const bool equal = changed.empty() && common == mineItems.size() && common == otherItems.size() && units.empty();

  auto table = [&] {
    // The text format is for a person: items and units by name as well.
    const bool named = run.Output.Format == TFormat::Text;
    const TNames before(*mine, named), after(*other, named);
    TTable result;
    result.Columns = {"change", "item", "unit", "category", "field", "old", "new"};
    for (const TItemChanges& item : changed)
      for (const TFieldChange& change : item.Fields)
        result.Rows.push_back({"changed", before.Item(item.Index), "", "", change.Name, ValueText(change.Old),
                               ValueText(change.New)});
    for (std::size_t i = common; i < mineItems.size(); ++i)
      result.Rows.push_back({"removed", std::to_string(i), "", "", "name", Cp932ToUtf8(mineItems[i].Name), ""});
    for (std::size_t i = common; i < otherItems.size(); ++i)
      result.Rows.push_back({"added", std::to_string(i), "", "", "name", "", Cp932ToUtf8(otherItems[i].Name)});
    for (const TUnitListChange& change : units)
      result.Rows.push_back({"unit list", "", before.Unit(change.Unit), CategoryName(change.Category), "items",
                             before.List(*change.Old), after.List(*change.New)});
    return result;
  };
  WriteResult(*run.Out, run.Output, table, [&](TJsonWriter& json) {
    json.BeginObject();
    json.Key("equal");
    json.Bool(equal);
    json.Key("items");
    json.BeginObject();
    json.Key("added");
    json.BeginArray();
    for (std::size_t i = common; i < otherItems.size(); ++i) WriteRecordJson(json, ItemRecord(*other, i));
    json.EndArray();
    json.Key("removed");
    json.BeginArray();
    for (std::size_t i = common; i < mineItems.size(); ++i) WriteRecordJson(json, ItemRecord(*mine, i));
    json.EndArray();
    json.Key("changed");
    json.BeginArray();
    for (const TItemChanges& item : changed) {
      json.BeginObject();
      json.Key("index");
      json.Number(item.Index);
      json.Key("fields");
      json.BeginObject();
      for (const TFieldChange& change : item.Fields) {
        json.KeyText(change.Name);
        json.BeginArray();
        WriteValue(json, change.Old);
        WriteValue(json, change.New);
        json.EndArray();
      }
      json.EndObject();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Key("units");
    json.BeginArray();
    for (const TUnitListChange& change : units) {
      json.BeginObject();
      json.Key("index");
      json.Number(static_cast<std::uint64_t>(change.Unit));
      json.Key("category");
      json.String(CategoryName(change.Category));
      json.Key("old");
      WriteList(json, *change.Old);
      json.Key("new");
      WriteList(json, *change.New);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  });
  return equal ? ExitSuccess : ExitDifferent;
}
