// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NameRecords.h"

#include "report/ItemFields.h"

namespace {

std::string KindWord(TNameKind kind) { return std::string(NameKindWords[static_cast<std::size_t>(kind)]); }

}  // namespace

TRecord NameCoverageRecord(const TTranslatedNames& Names) {
  std::vector<TRecord> counts, missing, stale, duplicate;
  for (const TNameCount& row : Names.Coverage())
    counts.push_back({{"kind", KindWord(row.Kind)},
                      {"category", row.Category == 0 ? TRecordValue(TNoValue{}) : std::string(CategoryName(row.Category))},
                      {"translated", std::int64_t{row.Translated}},
                      {"missing", std::int64_t{row.Missing}},
                      {"stale", std::int64_t{row.Stale}}});
  for (std::size_t n = 0; n < Names.Names().size(); ++n) {
    if (Names.Texts()[n]) continue;
    const TGameName& name = Names.Names()[n];
    missing.push_back({{"kind", KindWord(name.Kind)}, {"key", std::int64_t{name.Key}}, {"source", name.Source}});
  }
  for (const TStaleName& entry : Names.Stale())
    stale.push_back({{"kind", KindWord(entry.Kind)},
                     {"key", std::int64_t{entry.Key}},
                     {"source", entry.Source},
                     {"text", entry.Text},
                     {"line", std::int64_t{entry.Line}}});
  for (const TDuplicateName& entry : Names.Duplicates())
    duplicate.push_back({{"kind", KindWord(entry.Kind)},
                         {"key", std::int64_t{entry.Key}},
                         {"lines", TNumbers(entry.Lines.begin(), entry.Lines.end())}});
  return {{"counts", ListOf(std::move(counts))},
          {"missing", ListOf(std::move(missing))},
          {"stale", ListOf(std::move(stale))},
          {"duplicate", ListOf(std::move(duplicate))}};
}
