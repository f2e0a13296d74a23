// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NameRecords.h"

#include "report/ItemFields.h"

namespace {

std::string KindWord(TNameKind kind) { return std::string(NameKindWords[static_cast<std::size_t>(kind)]); }

}  // namespace

namespace {

struct TCoverageLists {
  std::vector<TRecord> counts, missing, stale;
};

TCoverageLists CoverageLists(const TTranslatedNames& Names) {
  std::vector<TRecord> counts, missing, stale;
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
  return {std::move(counts), std::move(missing), std::move(stale)};
}

}  // namespace

TRecord NameCoverageRecord(const TTranslatedNames& Names) {
  TCoverageLists lists = CoverageLists(Names);
  return {{"counts", ListOf(std::move(lists.counts))},
          {"missing", ListOf(std::move(lists.missing))},
          {"stale", ListOf(std::move(lists.stale))}};
}

std::vector<TRecord> NameCoverageRows(const TTranslatedNames& Names) {
  TCoverageLists lists = CoverageLists(Names);
  std::vector<TRecord> rows;
  const std::pair<const char*, std::vector<TRecord>*> named[] = {
      {"counts", &lists.counts}, {"missing", &lists.missing}, {"stale", &lists.stale}};
  for (std::int64_t block = 0; const auto& [list, records] : named) {
    for (TRecord& record : *records) {
      record.insert(record.begin(), {"list", std::string(list)});
      record.push_back({"block", block, TShownIn::Block});
      rows.push_back(std::move(record));
    }
    ++block;
  }
  return rows;
}

TRecord NameCoverageShape() {
  TRecord shape;
  for (const char* column : {"list", "kind", "category", "translated", "missing", "stale", "key", "source", "text", "line"})
    shape.push_back({column, std::string()});
  return shape;
}
