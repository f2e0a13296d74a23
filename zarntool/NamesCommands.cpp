// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay in zarntool: --names for every output, and the
// translators' commands, names template, names check and names update.
#include "zarntool/NamesCommands.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "catalogue/ItemPairing.h"
#include "catalogue/TranslatedNames.h"
#include "data/FileBytes.h"
#include "platform/win/FileSystemName.h"
#include "report/NameRecords.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

namespace fs = std::filesystem;

int RunNamesTemplate(const TToolRun& Run) {
  const auto game = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly);
  *Run.Out << NameOverlayTemplate(InstallNames(game->Items(), game->Units(), game->MiscIcons()));
  return ExitSuccess;
}

int RunNamesCheck(const TToolRun& Run, const std::string& FileName) {
  // The file checked, whatever --names says.
  const auto game = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly, FileName);
  const std::vector<TRecord> rows = NameCoverageRows(*game->Names());
  WriteRecords(
      *Run.Out, Run.Output, [&] { return RecordJson(NameCoverageRecord(*game->Names())); }, NameCoverageShape(), rows);
  return ExitSuccess;
}

int RunNamesUpdate(const TToolRun& Run, const std::string& FileName, const std::string& OldDir,
                   const std::string& OutputFile) {
  // The lines are copies: the file is let go before NEW_FILE is written,
  // which may be the same file (Windows refuses to truncate a mapped one).
  const TReadResult<std::vector<TNameFileLine>> lines = [&]() -> TReadResult<std::vector<TNameFileLine>> {
    const TReadResult<TFileBytes> bytes = MapFile(FileName);
    if (!bytes) return Failed(bytes.Error());
    return ReadNameFileLines(bytes->Bytes());
  }();
  if (!lines) throw EToolFailure("name overlay " + FileSystemNameToUtf8(FileName) + ": " + lines.Error().Detail);
  const auto game = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly);
  constexpr std::string_view againstArgument = "--against OLD_DIR";
  const auto old = OpenGame(LocateGame(OldDir, againstArgument).Dir, TGameScope::CatalogueOnly, std::nullopt,
                            againstArgument);
  const TNameUpdate update =
      UpdateNameOverlay(*lines, InstallNames(old->Items(), old->Units(), old->MiscIcons()),
                        InstallNames(game->Items(), game->Units(), game->MiscIcons()), PairItems(old->Items(), game->Items()));
  {
    std::ofstream out(fs::path(OutputFile), std::ios::binary | std::ios::trunc);
    out << update.Text;
    out.close();
    if (!out) throw EToolFailure("cannot write " + FileSystemNameToUtf8(OutputFile));
  }
  // Nothing is dropped without a word: the lines the new install has no
  // place for stay in the file, stale, and are named here.
  for (const TStaleName& stale : update.Result.Stale())
    *Run.Err << "line " << stale.Line << ": " << NameKindWords[static_cast<std::size_t>(stale.Kind)] << ' ' << stale.Key
             << ' ' << QuotedForMessage(stale.Source) << ": no such name in this install; kept as a stale line\n";
  for (const TDuplicateName& duplicate : update.Result.Duplicates()) {
    *Run.Err << "lines";
    for (const std::uint32_t line : duplicate.Lines) *Run.Err << ' ' << line;
    *Run.Err << ": " << NameKindWords[static_cast<std::size_t>(duplicate.Kind)] << ' ' << duplicate.Key
             << " more than once; the first is used\n";
  }
  *Run.Err << FileSystemNameToUtf8(OutputFile) << ": " << lines->size() << (lines->size() == 1 ? " line, " : " lines, ") << update.Moved
           << (update.Moved == 1 ? " key moved, " : " keys moved, ") << update.Result.Stale().size()
           << (update.Result.Stale().size() == 1 ? " stale line kept" : " stale lines kept") << '\n';
  return ExitSuccess;
}
