// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands: the catalogue as the viewer holds it.
// Each is the records report/ describes, rendered; the tables' titles and
// shown values come with them.
#include "zarntool/CatalogueCommands.h"

#include "catalogue/ItemQuery.h"
#include "report/CatalogueRecords.h"
#include "report/ItemWhere.h"
#include "report/Queries.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

namespace {

std::shared_ptr<const TGameModel> OpenCatalogue(const TToolRun& Run) {
  return OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly, Run.NamesFile);
}

}  // namespace

int RunItems(const TToolRun& Run, const std::vector<std::string>& Where) {
  // A malformed condition is a usage error before any game is looked for.
  for (const std::string& text : Where)
    if (const TReadResult<TItemCondition> condition = ParseItemCondition(text); !condition)
      throw EToolUsage("items --where: " + condition.Error().Detail);
  const auto game = OpenCatalogue(Run);
  const std::vector<std::size_t> indexes = Answer("items --where", ItemsWhere(*game, Where));
  if (!Where.empty() && indexes.empty()) {
    std::string conditions;
    for (const std::string& text : Where) conditions += (conditions.empty() ? "\"" : " and \"") + text + "\"";
    throw EToolNoMatch("no item matches " + conditions);
  }
  if (Run.Output.Format == TFormat::Json)
    WriteRecords(*Run.Out, Run.Output, ItemShape(*game), ItemRecords(*game, indexes));
  else
    WriteRecords(*Run.Out, Run.Output, ItemShape(*game), ItemRows(*game, indexes));
  return ExitSuccess;
}

int RunUnits(const TToolRun& Run) {
  const auto game = OpenCatalogue(Run);
  WriteRecords(
      *Run.Out, Run.Output,
      [&] {
        std::vector<TRecord> units;
        for (int u = 0; u < UnitCount; ++u) units.push_back(UnitRecord(*game, u));
        return RecordsJson(units);
      },
      UnitItemShape(*game), Run.Output.Format == TFormat::Json ? std::vector<TRecord>{} : UnitItemRows(*game));
  return ExitSuccess;
}

int RunMounts(const TToolRun& Run, const std::string& QueryText) {
  if (const TReadResult<TItemQuery> query = ParseItemQuery(QueryText); !query)
    throw EToolUsage("mounts: " + query.Error().Detail);
  const auto game = OpenCatalogue(Run);
  const std::vector<std::size_t> items = Answer("mounts", MountsMatches(*game, QueryText));
  WriteRecords(
      *Run.Out, Run.Output, [&] { return RecordsJson(MountsRecords(*game, items)); }, MountsShape(*game),
      MountsRows(*game, items));
  return ExitSuccess;
}

int RunCommands(const TToolRun& Run) {
  const auto game = OpenCatalogue(Run);
  std::vector<TRecord> records;
  // A person reads the slots that hold a command (an empty one has no
  // caption, as check's command-empty finds it); scripts get all 256.
  const bool everySlot = Run.Output.Format != TFormat::Text;
  for (int slot = 0; slot < CommandSlotCount(); ++slot)
    if (everySlot || !game->MiscIcons()[static_cast<std::size_t>(slot)].Caption.empty())
      records.push_back(CommandRecord(*game, slot));
  WriteRecords(*Run.Out, Run.Output, CommandRecord(*game, 0), records);
  return ExitSuccess;
}

// ---- compare

int RunCompare(const TToolRun& Run, const std::vector<std::string>& UnitTexts, const std::optional<std::string>& Category) {
  if (Category)
    if (const TReadResult<int> named = CategoryNamedOrFailed(*Category); !named)
      throw EToolUsage("compare: " + named.Error().Detail);
  const auto game = OpenCatalogue(Run);
  const TCompared compared = Answer("compare", ReadCompared(*game, UnitTexts, Category));
  WriteRecords(
      *Run.Out, Run.Output, [&] { return RecordJson(CompareRecord(*game, compared)); }, CompareShape(*game, compared),
      CompareRows(*game, compared));
  return ExitSuccess;
}
