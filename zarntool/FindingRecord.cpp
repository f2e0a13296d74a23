// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/FindingRecord.h"

#include "platform/win/CodePage932.h"

namespace {

// Absence becomes TNoValue and not 0, so index 0 stays a real item or unit.
TRecordValue NumberOrNone(const std::optional<int>& number) {
  if (!number) return TNoValue{};
  return std::int64_t{*number};
}

}  // namespace

// Every field is present even when the finding lacks its value, since RunCheck passes an empty
// finding to get the record's shape and looks fields up by name.
TRecord FindingRecord(const TFinding& finding) {
  const TFindingKind& kind = FindingKindOf(finding.Code);
  // ArchiveNo indexes ArchiveFileNames unchecked, so it must be in range.
  return {{"severity", std::string(SeverityName(kind.Severity))},
          {"code", std::string(kind.Name)},
          {"message", finding.Message},
          {"item", NumberOrNone(finding.Item)},
          {"unit", NumberOrNone(finding.Unit)},
          {"archive", finding.ArchiveNo ? TRecordValue(std::string(ArchiveFileNames[static_cast<std::size_t>(*finding.ArchiveNo)]))
                                        : TNoValue{}},
          {"entry", finding.Entry ? TRecordValue(Cp932ToUtf8(*finding.Entry)) : TNoValue{}}};
}
