// SPDX-License-Identifier: GPL-3.0-or-later
// The special-command table: defaults, and what the executable's table changes.
#include <gtest/gtest.h>

#include <optional>

#include "CatalogueTestFiles.h"
#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "tools/writers/ExeWriter.h"

namespace {

// "M 移動", record 0's caption and the table's signature.
const std::string MoveCaption = "\x4D\x20\x88\xDA\x93\xAE";
// Commands count from 0, so the default CommandRecords() holds 71 records. The defaults test
// checks that no listed entry names a first command above this, so a full table leaves no first
// command without a record.
constexpr int HighestDefaultCommand = 70;

// Command k reads "Ck" with icon value k, except where a test says otherwise.
std::vector<TCommandRecord> CommandRecords(int Count = HighestDefaultCommand + 1) {
  std::vector<TCommandRecord> records;
  for (int k = 0; k < Count; ++k) records.push_back({"C" + std::to_string(k), static_cast<std::uint32_t>(k)});
  records[0].Caption = MoveCaption;
  return records;
}

TArrayMiscIconInfo Defaults() {
  TArrayMiscIconInfo table;
  LoadMiscIconInfo(table, {});  // no executable: no bytes
  return table;
}

TArrayMiscIconInfo LoadFrom(const TTempDir& Dir, const TBytes& Exe) {
  TArrayMiscIconInfo table;
  LoadMiscIconInfo(table, MapFile(Dir.Write("ZarnJP.exe", Exe))->Bytes());
  return table;
}

TEST(MiscIconInfo, DefaultsWithoutTheExecutable) {
  const TArrayMiscIconInfo table = Defaults();
  // "H 痕跡削除"
  EXPECT_EQ(table[3], (TMiscIconInfo{30, 255, "\x48\x20\x8D\xAD\x90\xD5\x8D\xED\x8F\x9C", 217, 255}));
  // "I 搭載" CR LF "O 降下"
  EXPECT_EQ(table[28], (TMiscIconInfo{10, 11, "\x49\x20\x93\x8B\x8D\xDA\r\n\x4F\x20\x8D\x7E\x89\xBA", 168, 144}));
  // "H バリアー" CR LF "バリヤー解除": the second line has no key letter.
  EXPECT_EQ(table[43].Caption.substr(table[43].Caption.size() - 14),
            "\r\n\x83\x6F\x83\x8A\x83\x84\x81\x5B\x89\xF0\x8F\x9C");
  // In the defaults, a pair with one shared icon repeats it in both fields. Entries read from the
  // executable differ: there the second field becomes 255 when both icon numbers are equal.
  for (int entry : {43, 44, 49, 57}) EXPECT_EQ(table[entry].SecondIcon, table[entry].FirstIcon) << entry;

  // 255 stands for "none" in both the command and the icon fields, so an entry without any command
  // equals this value.
  const TMiscIconInfo empty{255, 255, "", 255, 255};
  int listed = 0;
  for (int entry = 0; entry < MiscIconCount; ++entry) {
    const TMiscIconInfo& info = table[entry];
    if (info == empty) continue;
    ++listed;
    SCOPED_TRACE(entry);
    EXPECT_NE(info.FirstCommand, 255);
    EXPECT_LE(info.FirstCommand, HighestDefaultCommand);
    EXPECT_EQ(info.Caption.find('?'), std::string::npos);
    // The line break and the second command go together: a caption has CR LF exactly when the
    // entry holds two commands.
    const bool pair = info.SecondCommand != 255;
    EXPECT_EQ(info.Caption.find("\r\n") != std::string::npos, pair);
  }
  EXPECT_EQ(listed, 44);
  for (int entry : {0, 1, 2, 18, 19, 21, 23, 24, 27, 35, 37, 46, 51, 53, 54, 55, 60, 200, 255}) {
    EXPECT_EQ(table[entry], empty) << entry;
  }
}

TEST(MiscIconInfo, LoadingStartsFromDefaultsWhateverTheTableHeld) {
  TArrayMiscIconInfo table;
  for (TMiscIconInfo& entry : table) entry = {1, 2, "junk", 3, 4};
  LoadMiscIconInfo(table, {});  // no executable: no bytes
  EXPECT_EQ(table, Defaults());
}

// The result is (value % 30) * 8 + value / 30. For 239 that is 29 * 8 + 7 = 239, and for 749 it is
// 29 * 8 + 24 = 256. The function itself does not cut the result to a byte; that happens when the
// icon is stored in an entry.
TEST(MiscIconInfo, IconNumberTurnsColumnsOf30IntoRowsOf8) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 0}, {1, 8}, {29, 232}, {30, 1}, {239, 239}, {240, 8}, {749, 256}, {0xFFFFFFFF, 143165576 + 15 * 8}};
  for (auto [value, icon] : cases) EXPECT_EQ(CommandIconNumber(value), icon) << value;
}

TEST(MiscIconInfo, ReadsCaptionsAndIconsFromTheExecutable) {
  std::vector<TCommandRecord> records = CommandRecords();
  records[30].IconValue = 240;  // entry 3 -> icon 8
  records[29].IconValue = 749;  // entry 4 -> 256, stored as 0
  records[42].IconValue = 77;   // entry 43: both halves show the same icon
  records[43].IconValue = 77;
  records[44].IconValue = 0;    // entry 44: first icon 0, second 256 is not the same icon
  records[45].IconValue = 749;
  records[28].Caption = std::string(72, 'W');  // entry 5: a caption that runs over the icon value
  TTempDir dir;
  const TArrayMiscIconInfo table = LoadFrom(dir, EncodeCommandTableExe(records));

  EXPECT_EQ(table[3], (TMiscIconInfo{30, 255, "C30", 8, 255}));
  EXPECT_EQ(table[4], (TMiscIconInfo{29, 255, "C29", 0, 255}));
  EXPECT_EQ(table[5].Caption, std::string(72, 'W'));
  // The caption covers the four bytes of the icon value, so the value is read as four 'W' bytes,
  // 0x57 each. Only the low byte of the resulting icon number is kept.
  EXPECT_EQ(table[5].FirstIcon, CommandIconNumber(0x57575757) & 0xFF);
  // Commands 10 and 11: icons 80 and 88.
  EXPECT_EQ(table[28], (TMiscIconInfo{10, 11, "C10\r\nC11", 80, 88}));
  // Value 77 gives 17 * 8 + 2 = 138 for both commands, so the second icon is stored as 255.
  EXPECT_EQ(table[43], (TMiscIconInfo{42, 43, "C42\r\nC43", 138, 255}));
  // The two icons are compared before they are cut to a byte. 0 and 256 differ, so the second is
  // stored as 0 and not as 255, although both bytes end up equal.
  EXPECT_EQ(table[44], (TMiscIconInfo{44, 45, "C44\r\nC45", 0, 0}));
  EXPECT_EQ(table[59], (TMiscIconInfo{69, 255, "C69", 74, 255}));
  EXPECT_EQ(table[200], Defaults()[200]);
}

TEST(MiscIconInfoWriter, RecordLayout) {
  std::vector<TCommandRecord> records = CommandRecords(3);
  records[1] = {"ab", 0x04030201};
  records[2] = {std::string(72, 'x'), 0x04030201};
  const TBytes exe = EncodeCommandTableExe(records);
  ASSERT_EQ(exe.size(), CommandTableOffset + 3u * CommandRecordSize);
  EXPECT_EQ(exe[0], 'M');
  EXPECT_EQ(exe[1], 'Z');
  const std::size_t second = CommandTableOffset + CommandRecordSize;
  EXPECT_EQ(TBytes(exe.begin() + second, exe.begin() + second + 3), (TBytes{'a', 'b', 0}));
  // The icon value lies at byte 68 of the record, lowest byte first.
  EXPECT_EQ(TBytes(exe.begin() + second + 68, exe.begin() + second + 72), (TBytes{1, 2, 3, 4}));
  // A 72-byte caption is written over the icon value.
  const std::size_t third = second + CommandRecordSize;
  EXPECT_EQ(TBytes(exe.begin() + third + 68, exe.begin() + third + 72), (TBytes{'x', 'x', 'x', 'x'}));
}

TEST(MiscIconInfo, UnusableExecutablesKeepEveryDefault) {
  const TBytes good = EncodeCommandTableExe(CommandRecords());
  std::vector<TCommandRecord> noZero = CommandRecords();
  noZero[0].Caption = MoveCaption + "X";
  std::vector<TCommandRecord> otherText = CommandRecords();
  otherText[0].Caption = "\x4D\x20\x88\xDA\x93\xAF";
  struct TCase {
    const char* Label;
    TBytes Bytes;
  };
  const TCase cases[] = {
      {"signature without its zero byte", EncodeCommandTableExe(noZero)},
      {"other signature", EncodeCommandTableExe(otherText)},
      {"shorter than the offset", TBytes(good.begin(), good.begin() + CommandTableOffset - 1)},
      {"ends inside the signature", TBytes(good.begin(), good.begin() + CommandTableOffset + 6)},
      {"empty", {}},
  };
  const TArrayMiscIconInfo defaults = Defaults();
  TTempDir dir;
  for (const TCase& c : cases) {
    EXPECT_EQ(LoadFrom(dir, c.Bytes), defaults) << c.Label;
  }
  TArrayMiscIconInfo table;
  // A directory, not a file: it has no bytes to give.
  EXPECT_FALSE(MapFile(dir.File("")).Ok());
  LoadMiscIconInfo(table, {});
  EXPECT_EQ(table, defaults);
}

TEST(MiscIconInfo, TableBytesInMemoryReadAsTheExecutableDoes) {
  const TBytes full = EncodeCommandTableExe(CommandRecords());
  const TBytes table(full.begin() + CommandTableOffset, full.end());
  std::vector<TCommandRecord> otherSignature = CommandRecords();
  otherSignature[0].Caption = "\x4D\x20\x88\xDA\x93\xAF";
  const TBytes other = EncodeCommandTableExe(otherSignature);
  struct TCase {
    const char* Label;
    TBytes Exe;
    std::optional<TErrorKind> Failure;  // none when every record was read
  };
  const TCase cases[] = {
      {"whole table", full, std::nullopt},
      {"cut inside command 56", TBytes(full.begin(), full.begin() + CommandTableOffset + 56 * CommandRecordSize + 40),
       TErrorKind::CutShort},
      {"other signature", other, TErrorKind::Malformed},
  };
  TTempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TArrayMiscIconInfo fromBytes;
    for (TMiscIconInfo& entry : fromBytes) entry = {1, 2, "junk", 3, 4};
    const TReadStatus read =
        ReadMiscIconInfo(fromBytes, std::span<const std::uint8_t>(c.Exe).subspan(CommandTableOffset));
    EXPECT_EQ(read.Ok(), !c.Failure);
    if (!read && c.Failure) {
      EXPECT_EQ(read.Error().Kind, *c.Failure);
    }
    EXPECT_EQ(fromBytes, LoadFrom(dir, c.Exe));
  }
  // The bytes of the table alone, with nothing of the executable before them.
  TArrayMiscIconInfo fromTable;
  EXPECT_TRUE(ReadMiscIconInfo(fromTable, table));
  EXPECT_EQ(fromTable[28], (TMiscIconInfo{10, 11, "C10\r\nC11", 80, 88}));
  TArrayMiscIconInfo none;
  const TReadStatus nothing = ReadMiscIconInfo(none, {});
  ASSERT_FALSE(nothing);
  EXPECT_EQ(nothing.Error().Kind, TErrorKind::Malformed);
  EXPECT_EQ(none, Defaults());
}

TEST(MiscIconInfo, RecordPastTheEndStopsWithThePartialState) {
  // Entries are visited in order; entry 31 (commands 55, 56) is the first to
  // ask for a command above 42.
  const TBytes full = EncodeCommandTableExe(CommandRecords());
  auto cutAfter = [&](std::ptrdiff_t Records, std::ptrdiff_t Extra) {
    return TBytes(full.begin(), full.begin() + CommandTableOffset + Records * CommandRecordSize + Extra);
  };
  const TArrayMiscIconInfo defaults = Defaults();
  TTempDir dir;

  struct TCase {
    const char* Label;
    TBytes Bytes;
    TMiscIconInfo Entry31;
  };
  const TCase cases[] = {
      // Command 55 missing: entry 31 keeps its defaults entirely.
      {"first record missing", cutAfter(55, 0), defaults[31]},
      {"first record one byte short", cutAfter(56, -1), defaults[31]},
      // Command 56 missing: the first half is in, the second line and icon are not.
      {"second record missing", cutAfter(56, 0), TMiscIconInfo{55, 56, "C55", 201, 120}},
      {"second record cut inside", cutAfter(56, 40), TMiscIconInfo{55, 56, "C55", 201, 120}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const TArrayMiscIconInfo table = LoadFrom(dir, c.Bytes);
    EXPECT_EQ(table[3], (TMiscIconInfo{30, 255, "C30", 1, 255}));
    EXPECT_EQ(table[28], (TMiscIconInfo{10, 11, "C10\r\nC11", 80, 88}));
    EXPECT_EQ(table[30], (TMiscIconInfo{9, 255, "C9", 72, 255}));
    EXPECT_EQ(table[31], c.Entry31);
    for (int entry = 32; entry < MiscIconCount; ++entry) EXPECT_EQ(table[entry], defaults[entry]) << entry;
  }
}

}  // namespace
