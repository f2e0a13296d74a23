// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/InstallRecords.h"

#include "data/GameFiles.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"

TRecord InfoRecord(const TGameLocation& Location, const TGameModel& Game, const std::string& FoundIn) {
  std::vector<TRecord> archives;
  for (int a = 0; a < GameArchiveCount; ++a)
    archives.push_back({{"file", std::string(ArchiveFileNames[static_cast<std::size_t>(a)])},
                        {"entries", static_cast<std::int64_t>(Game.Archive(a).EntryCount())}});
  return {{"game_dir", FileSystemNameToUtf8(Location.Dir)},
          {"found_by", std::string(GameFoundByName(Location.FoundBy))},
          {"found_in", Location.FoundBy == TGameFoundBy::Option ? FoundIn : Location.Where, TShownIn::TablesOnly},
          {"archives", ListOf(std::move(archives))},
          {"items", static_cast<std::int64_t>(Game.Items().size())},
          {"command_table", Game.HasCommandTable()}};
}

TRecord ArchiveEntryRecord(const TGameArchiveEntry& Entry) {
  return {{"name", Cp932ToUtf8(Entry.Name)}, {"offset", std::int64_t{Entry.Offset}}, {"size", std::int64_t{Entry.Size}}};
}

namespace {

TRecordValue NumberOrNone(const std::optional<int>& number) {
  if (!number) return TNoValue{};
  return std::int64_t{*number};
}

}  // namespace

TRecord FindingRecord(const TFinding& Finding) {
  const TFindingKind& kind = FindingKindOf(Finding.Code);
  TRecordValue archive = TNoValue{};
  if (Finding.ArchiveNo) archive = std::string(ArchiveFileNames[static_cast<std::size_t>(*Finding.ArchiveNo)]);
  // A file that is no archive stands where the archive would: the one file the finding is in.
  else if (Finding.File) archive = *Finding.File;
  return {{"severity", std::string(SeverityName(kind.Severity))},
          {"code", std::string(kind.Name)},
          {"message", Finding.Message},
          {"item", NumberOrNone(Finding.Item)},
          {"unit", NumberOrNone(Finding.Unit)},
          {"archive", std::move(archive)},
          {"entry", Finding.Entry ? TRecordValue(Cp932ToUtf8(*Finding.Entry)) : TNoValue{}}};
}
