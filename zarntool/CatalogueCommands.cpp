// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands: the catalogue as the viewer holds it.
// Each is the records report/ describes, rendered; the tables' titles and
// shown values come with them.
#include "catalogue/ItemQuery.h"
#include "report/CatalogueRecords.h"
#include "report/ItemWhere.h"
#include "report/Queries.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

namespace {

std::shared_ptr<const TGameModel> OpenCatalogue(const TToolRun& run) {
  return OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, run.NamesFile);
}

}  // namespace

int RunItems(const TToolRun& run, const std::vector<std::string>& where) {
  // A malformed condition is a usage error before any game is looked for.
  for (const std::string& text : where)
    if (const TReadResult<TItemCondition> condition = ParseItemCondition(text); !condition)
      throw EToolUsage("items --where: " + condition.Error().Detail);
  const auto game = OpenCatalogue(run);
  const std::vector<std::size_t> indexes = Answer("items --where", ItemsWhere(*game, where));
  if (!where.empty() && indexes.empty()) {
    std::string conditions;
    for (const std::string& text : where) conditions += (conditions.empty() ? "\"" : " and \"") + text + "\"";
    throw EToolNoMatch("no item matches " + conditions);
  }
  if (run.Output.Format == TFormat::Json)
    WriteRecords(*run.Out, run.Output, ItemShape(*game), ItemRecords(*game, indexes));
  else
    WriteRecords(*run.Out, run.Output, ItemShape(*game), ItemRows(*game, indexes));
  return ExitSuccess;
}

int RunUnits(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  WriteRecords(
      *run.Out, run.Output,
      [&] {
        std::vector<TRecord> units;
        for (int u = 0; u < UnitCount; ++u) units.push_back(UnitRecord(*game, u));
        return RecordsJson(units);
      },
      UnitItemShape(*game), run.Output.Format == TFormat::Json ? std::vector<TRecord>{} : UnitItemRows(*game));
  return ExitSuccess;
}

int RunMounts(const TToolRun& run, const std::string& queryText) {
  if (const TReadResult<TItemQuery> query = ParseItemQuery(queryText); !query)
    throw EToolUsage("mounts: " + query.Error().Detail);
  const auto game = OpenCatalogue(run);
  const std::vector<std::size_t> items = Answer("mounts", MountsMatches(*game, queryText));
  WriteRecords(
      *run.Out, run.Output, [&] { return RecordsJson(MountsRecords(*game, items)); }, MountsShape(*game),
      MountsRows(*game, items));
  return ExitSuccess;
}

int RunCommands(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  std::vector<TRecord> records;
  // A person reads the slots that hold a command (an empty one has no
  // caption, as check's command-empty finds it); scripts get all 256.
  const bool everySlot = run.Output.Format != TFormat::Text;
  for (int slot = 0; slot < CommandSlotCount(); ++slot)
    if (everySlot || !game->MiscIcons()[static_cast<std::size_t>(slot)].Caption.empty())
      records.push_back(CommandRecord(*game, slot));
  WriteRecords(*run.Out, run.Output, CommandRecord(*game, 0), records);
  return ExitSuccess;
}

// ---- compare

int RunCompare(const TToolRun& run, const std::vector<std::string>& unitTexts, const std::optional<std::string>& category) {
  if (category)
    if (const TReadResult<int> named = CategoryNamedOrFailed(*category); !named)
      throw EToolUsage("compare: " + named.Error().Detail);
  const auto game = OpenCatalogue(run);
  const TCompared compared = Answer("compare", ReadCompared(*game, unitTexts, category));
  WriteRecords(
      *run.Out, run.Output, [&] { return RecordJson(CompareRecord(*game, compared)); }, CompareShape(*game, compared),
      CompareRows(*game, compared));
  return ExitSuccess;
}
