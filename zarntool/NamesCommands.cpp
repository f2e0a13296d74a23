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
  const std::vector<TRecord> rows = NameCoverageRows(*game->Names());
  WriteRecords(
      *run.Out, run.Output, [&] { return RecordJson(NameCoverageRecord(*game->Names())); }, NameCoverageShape(), rows);
  return ExitSuccess;
}
