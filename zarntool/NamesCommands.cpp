// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay in zarntool: --names for every output, and the
// translators' two commands, names template and names check.
#include <ostream>

#include "catalogue/TranslatedNames.h"
#include "report/NameRecords.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunNamesTemplate(const TToolRun& run) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly);
  *run.Out << NameOverlayTemplate(InstallNames(game->Items(), game->Units(), game->MiscIcons()));
  return ExitSuccess;
}

int RunNamesCheck(const TToolRun& run, const std::string& fileName) {
  // The file checked, whatever --names says.
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, fileName);
  const TRecord coverage = NameCoverageRecord(*game->Names());
  // For text and CSV: one table of the four lists, a block each, every
  // record's fields under the columns of the same name.
  auto table = [&] {
    TTable result;
    result.Columns = {"list", "kind", "category", "translated", "missing", "stale", "key", "source", "text", "line", "lines"};
    for (const char* list : {"counts", "missing", "stale", "duplicate"}) {
      for (const TRecord& record : std::get<TRecordList>(*FieldOf(coverage, list)).Records) {
        std::vector<std::string> row = {list};
        for (auto column = result.Columns.begin() + 1; column != result.Columns.end(); ++column) {
          const TRecordValue* value = FieldOf(record, *column);
          std::string cell = value != nullptr ? CellOf(*value) : std::string();
          // The file's fields as the file writes them: a tab or a line
          // break in a damaged name would break the table's row.
          if (*column == "source" || *column == "text") cell = EscapedNameField(cell);
          row.push_back(std::move(cell));
        }
        result.Rows.push_back(std::move(row));
        result.Blocks.push_back(list);
      }
    }
    return result;
  };
  WriteRecord(*run.Out, run.Output, coverage, table);
  return ExitSuccess;
}
