// SPDX-License-Identifier: GPL-3.0-or-later
// check: what a modder must mend before a release, one finding a line, or a
// SARIF log for a CI system; only the codes and severities asked for, less
// what the project's ignore file keeps on purpose.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "game/InstallCheck.h"
#include "platform/win/FileSystemName.h"
#include "report/InstallRecords.h"
#include "zarntool/Commands.h"
#include "zarntool/SarifLog.h"
#include "zarntool/ToolError.h"

namespace {

bool Kept(const TFinding& finding, const TCheckFilter& filter, const std::vector<TFindingIgnore>& ignores) {
  const TFindingKind& kind = FindingKindOf(finding.Code);
  if (!filter.Codes.empty() && std::find(filter.Codes.begin(), filter.Codes.end(), kind.Name) == filter.Codes.end())
    return false;
  if (!filter.Severities.empty() &&
      std::find(filter.Severities.begin(), filter.Severities.end(), SeverityName(kind.Severity)) == filter.Severities.end())
    return false;
  return !IsIgnored(finding, ignores);
}

}  // namespace

int RunCheck(const TToolRun& run, const TCheckFilter& filter) {
  for (const std::string& code : filter.Codes)
    if (!FindingCodeNamed(code)) throw EToolUsage("check --code: unknown code '" + code + "' (--help lists the codes)");
  // A malformed ignore file stops the run before the install is read.
  std::vector<TFindingIgnore> ignores;
  if (filter.IgnoreFile) ignores = Answer("check --ignore", LoadFindingIgnores(*filter.IgnoreFile));
  const std::string gameDir = LocateGame(run.GameDir).Dir;
  const auto game = OpenGame(gameDir, TGameScope::Everything);
  std::vector<TFinding> findings = CheckInstall(*game);
  std::erase_if(findings, [&](const TFinding& finding) { return !Kept(finding, filter, ignores); });
  std::vector<TRecord> rows;
  rows.reserve(findings.size());
  for (const TFinding& finding : findings) rows.push_back(FindingRecord(finding));
  if (run.Output.Format == TFormat::Sarif) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(gameDir, failed);
    WriteSarifLog(*run.Out, rows, FolderFileUri(FileSystemNameToUtf8(failed ? gameDir : absolute.string())));
  } else {
    WriteRecords(*run.Out, run.Output, FindingRecord({TFindingCode::EntryOutside, {}, {}, {}, {}, {}, {}}), rows);
  }
  return AnyError(findings) ? ExitFailure : ExitSuccess;
}
