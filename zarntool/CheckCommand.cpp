// SPDX-License-Identifier: GPL-3.0-or-later
// check: what a modder must mend before a release, one finding a line, or a
// SARIF log for a CI system; only the codes and severities asked for, less
// what the project's ignore file keeps on purpose.
#include "zarntool/CheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "game/InstallCheck.h"
#include "platform/win/FileSystemName.h"
#include "report/InstallRecords.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/SarifLog.h"
#include "zarntool/ToolError.h"

namespace {

bool Kept(const TFinding& Finding, const TCheckFilter& Filter, const std::vector<TFindingIgnore>& Ignores) {
  const TFindingKind& kind = FindingKindOf(Finding.Code);
  if (!Filter.Codes.empty() && std::find(Filter.Codes.begin(), Filter.Codes.end(), kind.Name) == Filter.Codes.end())
    return false;
  if (!Filter.Severities.empty() &&
      std::find(Filter.Severities.begin(), Filter.Severities.end(), SeverityName(kind.Severity)) == Filter.Severities.end())
    return false;
  return !IsIgnored(Finding, Ignores);
}

}  // namespace

int RunCheck(const TToolRun& Run, const TCheckFilter& Filter) {
  for (const std::string& code : Filter.Codes)
    if (!FindingCodeNamed(code)) throw EToolUsage("check --code: unknown code '" + code + "' (--help lists the codes)");
  // A malformed ignore file stops the run before the install is read.
  std::vector<TFindingIgnore> ignores;
  if (Filter.IgnoreFile) ignores = Answer("check --ignore", LoadFindingIgnores(*Filter.IgnoreFile));
  const std::string gameDir = LocateGame(Run.GameDir).Dir;
  const auto game = OpenGame(gameDir, TGameScope::Everything);
  std::vector<TFinding> findings = CheckInstall(*game);
  std::erase_if(findings, [&](const TFinding& Finding) { return !Kept(Finding, Filter, ignores); });
  std::vector<TRecord> rows;
  rows.reserve(findings.size());
  for (const TFinding& finding : findings) rows.push_back(FindingRecord(finding));
  if (Run.Output.Format == TFormat::Sarif) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(gameDir, failed);
    WriteSarifLog(*Run.Out, rows, FolderFileUri(FileSystemNameToUtf8(failed ? gameDir : absolute.string())));
  } else {
    WriteRecords(*Run.Out, Run.Output, FindingRecord({TFindingCode::EntryOutside, {}, {}, {}, {}, {}, {}}), rows);
  }
  return AnyError(findings) ? ExitFailure : ExitSuccess;
}
