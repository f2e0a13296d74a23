// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/InstallRecords.h"

#include "data/GameFiles.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"

// Puts the facts of an install, an archive's entries and the findings of a check into records for
// output. InfoRecord gives the facts as nested, typed values and InfoRows gives them again as flat
// pairs of text, so a fact added to one has to be added to the other by hand. Both choose found_in
// the same way: the caller's FoundIn if the folder came from an option, else what the location
// recorded.
TRecord InfoRecord(const TGameLocation& Location, const TGameModel& Game, const std::string& FoundIn) {
  std::vector<TRecord> archives;
  // The archive number indexes both the file names and the model's archives, so the two must keep
  // the same order.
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

std::vector<TRecord> InfoRows(const TGameLocation& Location, const TGameModel& Game, const std::string& FoundIn) {
  auto row = [](std::string What, std::string Value) { return TRecord{{"what", std::move(What)}, {"value", std::move(Value)}}; };
  std::vector<TRecord> rows = {row("game_dir", FileSystemNameToUtf8(Location.Dir)),
                               row("found_by", std::string(GameFoundByName(Location.FoundBy))),
                               row("found_in", Location.FoundBy == TGameFoundBy::Option ? FoundIn : Location.Where)};
  // The count and its word share one text, as in "12 entries"; a script that wants the bare number
  // takes it from InfoRecord.
  for (int a = 0; a < GameArchiveCount; ++a)
    rows.push_back(row(ArchiveFileNames[static_cast<std::size_t>(a)],
                       std::to_string(Game.Archive(a).EntryCount()) + " entries"));
  rows.push_back(row(ItemFileName, std::to_string(Game.Items().size()) + " items"));
  rows.push_back(row(GameExeName, Game.HasCommandTable() ? "command table found" : "no command table (built-in defaults)"));
  return rows;
}

std::string EntryNameText(const TGameArchiveEntry& Entry) { return Cp932ToUtf8(Entry.Name); }

TRecord ArchiveEntryRecord(const TGameArchiveEntry& Entry) {
  // The braces refuse a narrowing conversion, so widening these fields to a type that does not fit
  // in 64 signed bits fails to compile.
  return {{"name", EntryNameText(Entry)}, {"offset", std::int64_t{Entry.Offset}}, {"size", std::int64_t{Entry.Size}}};
}

namespace {

// Keeps a missing number apart from 0, which can be a real index.
TRecordValue NumberOrNone(const std::optional<int>& Number) {
  if (!Number) return TNoValue{};
  return std::int64_t{*Number};
}

}  // namespace

TRecord FindingRecord(const TFinding& Finding) {
  // Severity and code name come from the kind that belongs to the code; the finding itself
  // supplies only the message and the places.
  const TFindingKind& kind = FindingKindOf(Finding.Code);
  // An archive number takes precedence over a file name, and with neither the field stays null.
  TRecordValue archive = TNoValue{};
  if (Finding.ArchiveNo) archive = std::string(ArchiveFileNames[static_cast<std::size_t>(*Finding.ArchiveNo)]);
  // A file that is no archive stands where the archive would: the one file the finding is in.
  else if (Finding.File) archive = *Finding.File;
  // For a person the message names the thing, so the line needs no more.
  return {{"severity", std::string(SeverityName(kind.Severity)), TShownIn::Everywhere, "Severity"},
          {"code", std::string(kind.Name), TShownIn::Everywhere, "Code"},
          {"message", Finding.Message, TShownIn::Everywhere, "Message"},
          {"item", NumberOrNone(Finding.Item), TShownIn::NotInText},
          {"unit", NumberOrNone(Finding.Unit), TShownIn::NotInText},
          {"archive", std::move(archive), TShownIn::NotInText},
          {"entry", Finding.Entry ? TRecordValue(Cp932ToUtf8(*Finding.Entry)) : TNoValue{}, TShownIn::NotInText}};
}
