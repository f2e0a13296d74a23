// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NameRecords.h"

#include "report/ItemFields.h"

namespace {

// Gathers a name overlay's coverage once into four lists of records and gives them out in two
// forms. The record form nests the lists under their names with the source and overlay texts
// unchanged. The row form asks for those texts escaped, then flattens the same lists into one
// table, tagging each row with its list's name and a block number. The shape gives that table's
// columns in order.
std::string KindWord(TNameKind Kind) { return std::string(NameKindWords[static_cast<std::size_t>(Kind)]); }

}  // namespace

namespace {

struct TCoverageLists {
  std::vector<TRecord> counts, missing, stale, duplicate;
};

// Escaped: for a table, the file's fields as the file writes them, since a
// tab or a line break in a damaged name would break the table's row.
TCoverageLists CoverageLists(const TTranslatedNames& Names, bool Escaped = false) {
  const auto field = [&](const std::string& Text) { return Escaped ? EscapedNameField(Text) : Text; };
  std::vector<TRecord> counts, missing, stale, duplicate;
  // A count with Category 0 gets a null category, so CategoryName is not asked for a name for 0.
  for (const TNameCount& row : Names.Coverage())
    counts.push_back({{"kind", KindWord(row.Kind)},
                      {"category", row.Category == 0 ? TRecordValue(TNoValue{}) : std::string(CategoryName(row.Category))},
                      {"translated", std::int64_t{row.Translated}},
                      {"missing", std::int64_t{row.Missing}},
                      {"stale", std::int64_t{row.Stale}}});
  // Names and Texts run in step: position n is the same name in both, and one without a text there
  // is missing.
  for (std::size_t n = 0; n < Names.Names().size(); ++n) {
    if (Names.Texts()[n]) continue;
    const TGameName& name = Names.Names()[n];
    missing.push_back({{"kind", KindWord(name.Kind)}, {"key", std::int64_t{name.Key}}, {"source", field(name.Source)}});
  }
  for (const TStaleName& entry : Names.Stale())
    stale.push_back({{"kind", KindWord(entry.Kind)},
                     {"key", std::int64_t{entry.Key}},
                     {"source", field(entry.Source)},
                     {"text", field(entry.Text)},
                     {"line", std::int64_t{entry.Line}}});
  for (const TDuplicateName& entry : Names.Duplicates())
    duplicate.push_back({{"kind", KindWord(entry.Kind)},
                         {"key", std::int64_t{entry.Key}},
                         {"lines", TNumbers(entry.Lines.begin(), entry.Lines.end())}});
  return {std::move(counts), std::move(missing), std::move(stale), std::move(duplicate)};
}

}  // namespace

TRecord NameCoverageRecord(const TTranslatedNames& Names) {
  TCoverageLists lists = CoverageLists(Names);
  return {{"counts", ListOf(std::move(lists.counts))},
          {"missing", ListOf(std::move(lists.missing))},
          {"stale", ListOf(std::move(lists.stale))},
          {"duplicate", ListOf(std::move(lists.duplicate))}};
}

std::vector<TRecord> NameCoverageRows(const TTranslatedNames& Names) {
  TCoverageLists lists = CoverageLists(Names, true);
  std::vector<TRecord> rows;
  const std::pair<const char*, std::vector<TRecord>*> named[] = {
      {"counts", &lists.counts}, {"missing", &lists.missing}, {"stale", &lists.stale}, {"duplicate", &lists.duplicate}};
  // The number goes up once per list, even past an empty one, so counts is 0, missing 1, stale 2
  // and duplicate 3 whatever the lists hold.
  for (std::int64_t block = 0; const auto& [list, records] : named) {
    for (TRecord& record : *records) {
      // The list's name goes in front and the block behind, so the record's own fields keep their
      // order between them.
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
  // A field added to one of the lists above needs its name here too. The block is left out because
  // it is not a column.
  for (const char* column : {"list", "kind", "category", "translated", "missing", "stale", "key", "source", "text", "line", "lines"})
    shape.push_back({column, std::string()});
  return shape;
}
