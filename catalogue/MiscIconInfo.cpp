// SPDX-License-Identifier: GPL-3.0-or-later
// The special-command table: built-in defaults, brought up to date from the
// command table inside the game executable when that executable is readable.
#include "catalogue/MiscIconInfo.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "data/ByteReader.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr std::uint8_t NoCommand = 255;
constexpr std::uint8_t NoIcon = 255;
constexpr std::uint32_t IconColumnHeight = 30;  // the executable counts icons down columns of 30
constexpr std::uint32_t IconRowWidth = 8;       // the icon set counts them along rows of 8
constexpr char LineBreak[] = "\r\n";

// Record 0's caption with its ending zero byte: "M 移動" in code page 932.
constexpr std::uint8_t CommandTableSignature[] = {0x4D, 0x20, 0x88, 0xDA, 0x93, 0xAE, 0x00};

struct TDefaultCommand {
  int Entry;
  std::uint8_t FirstCommand;
  std::uint8_t SecondCommand;
  std::uint8_t FirstIcon;
  std::uint8_t SecondIcon;
  const char* FirstCaptionUtf8;
  const char* SecondCaptionUtf8;  // nullptr for a single command
};

// What the table holds when the executable cannot be read.
constexpr TDefaultCommand DefaultCommands[] = {
    {3, 30, 255, 217, 255, "H 痕跡削除", nullptr},
    {4, 29, 255, 50, 255, "D 自爆", nullptr},
    {5, 28, 255, 26, 255, "D 偽装", nullptr},
    {6, 27, 255, 145, 255, "P EMP手榴弾", nullptr},
    {7, 23, 255, 2, 255, "W サイコ", nullptr},
    {8, 22, 255, 145, 255, "X 手榴弾", nullptr},
    {9, 26, 255, 73, 255, "F アフターバーナー", nullptr},
    {10, 25, 255, 97, 255, "N 防壁", nullptr},
    {11, 24, 255, 121, 255, "E ステルス", nullptr},
    {12, 21, 255, 72, 255, "E EMP攻撃", nullptr},
    {13, 20, 255, 96, 255, "E EMP地雷設置", nullptr},
    {14, 19, 255, 49, 255, "C 透明", nullptr},
    {15, 18, 255, 192, 255, "R エネルギー充電", nullptr},
    {16, 17, 255, 1, 255, "I 地雷排除", nullptr},
    {17, 16, 255, 216, 255, "R レーダー錯乱", nullptr},
    {20, 13, 255, 192, 255, "R 修理", nullptr},
    {22, 15, 255, 96, 255, "C 地雷設置", nullptr},
    {25, 12, 255, 192, 255, "H 治療", nullptr},
    {26, 14, 255, 25, 255, "T 瞬間移動", nullptr},
    {28, 10, 11, 168, 144, "I 搭載", "O 降下"},
    {29, 8, 255, 24, 255, "T 探知", nullptr},
    {30, 9, 255, 24, 255, "D レーダー", nullptr},
    {31, 55, 56, 96, 120, "U 生産モード", "U 生産モード解除"},
    {32, 31, 255, 193, 255, "T 回路障害", nullptr},
    {33, 32, 255, 169, 255, "B ICBM", nullptr},
    {34, 33, 255, 74, 255, "C ケモフラッグ", nullptr},
    {36, 34, 255, 98, 255, "C 機雷放出", nullptr},
    {38, 37, 255, 73, 255, "B ブースター", nullptr},
    {39, 38, 255, 122, 255, "G ゲート連結", nullptr},
    {40, 39, 255, 218, 255, "C 絨毯爆撃", nullptr},
    {41, 40, 255, 170, 255, "D 防御力強化", nullptr},
    {42, 41, 255, 146, 255, "F 照明弾", nullptr},
    {43, 42, 43, 219, 219, "H バリアー", "バリヤー解除"},
    {44, 44, 45, 123, 123, "D ダイナマイト", "I ダイナマイト点火"},
    {45, 46, 255, 99, 255, "E ディテクターモード", nullptr},
    {47, 49, 255, 75, 255, "C 科学地雷設置", nullptr},
    {48, 50, 255, 147, 255, "E 地震", nullptr},
    {49, 51, 52, 195, 195, "P ICBM ディフェンダー", "P ICBM ディフェンダーモード解除"},
    {50, 53, 255, 3, 255, "Y ヤマトガン", nullptr},
    {52, 54, 255, 52, 255, "W Warp", nullptr},
    {56, 60, 61, 96, 120, "U 治療モード", "U 治療モード解除"},
    {57, 62, 63, 220, 220, "R バンカーモード", "B バンカー放出"},
    {58, 70, 255, 145, 255, "K ウイルス自爆", nullptr},
    {59, 69, 255, 145, 255, "V ウイルス攻撃", nullptr},
};

void ApplyDefaults(TArrayMiscIconInfo& Table) {
  Table.fill(TMiscIconInfo{NoCommand, NoCommand, std::string(), NoIcon, NoIcon});
  for (const TDefaultCommand& row : DefaultCommands) {
    TMiscIconInfo& entry = Table[row.Entry];
    entry.FirstCommand = row.FirstCommand;
    entry.SecondCommand = row.SecondCommand;
    entry.FirstIcon = row.FirstIcon;
    entry.SecondIcon = row.SecondIcon;
    entry.Caption = Utf8ToCp932(row.FirstCaptionUtf8);
    if (row.SecondCaptionUtf8 != nullptr) entry.Caption += LineBreak + Utf8ToCp932(row.SecondCaptionUtf8);
  }
}

struct TCommandRecordData {
  std::string Caption;
  std::uint32_t IconValue = 0;
};

// One whole 72-byte record; CutShort when the table's bytes end inside it.
TReadResult<TCommandRecordData> ReadCommandRecord(std::span<const std::uint8_t> CommandTable, std::uint8_t Command) {
  TByteReader in(CommandTable);
  in.Seek(std::size_t{CommandRecordSize} * Command);
  const std::span<const std::uint8_t> record = in.ReadBytes(CommandRecordSize);
  if (!in.Ok())
    return ReadFailed(TErrorKind::CutShort, "the command table ends inside record " + std::to_string(Command));
  TCommandRecordData out;
  // A caption may run through all 72 bytes and so swallow the icon value's bytes as text.
  const auto end = std::find(record.begin(), record.end(), std::uint8_t{0});
  out.Caption.assign(reinterpret_cast<const char*>(record.data()), static_cast<std::size_t>(end - record.begin()));
  TByteReader value(record.subspan(CommandIconValueOffset));
  out.IconValue = value.ReadLE32();
  return out;
}

bool SignatureMatches(std::span<const std::uint8_t> CommandTable) {
  return CommandTable.size() >= sizeof CommandTableSignature &&
         std::equal(std::begin(CommandTableSignature), std::end(CommandTableSignature), CommandTable.begin());
}

// Stops at the first record that cannot be read whole; everything taken
// before it stays, which is the partial state the viewer then shows.
TReadStatus ReadCommands(std::span<const std::uint8_t> CommandTable, TArrayMiscIconInfo& Table) {
  for (TMiscIconInfo& entry : Table) {
    if (entry.FirstCommand != NoCommand) {
      const TCommandRecordData first = TRY(ReadCommandRecord(CommandTable, entry.FirstCommand));
      entry.Caption = first.Caption;
      entry.FirstIcon = static_cast<std::uint8_t>(CommandIconNumber(first.IconValue));
    }
    if (entry.SecondCommand != NoCommand) {
      const TCommandRecordData second = TRY(ReadCommandRecord(CommandTable, entry.SecondCommand));
      entry.Caption += LineBreak + second.Caption;
      // A pair whose two commands share one picture draws it once. The full
      // number is compared, so 256 does not match a first icon stored as 0.
      const std::uint32_t icon = CommandIconNumber(second.IconValue);
      entry.SecondIcon = icon == entry.FirstIcon ? NoIcon : static_cast<std::uint8_t>(icon);
    }
  }
  return ReadDone();
}

}  // namespace

std::uint32_t CommandIconNumber(std::uint32_t V) {
  return (V % IconColumnHeight) * IconRowWidth + V / IconColumnHeight;
}

TReadStatus ReadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> CommandTable) {
  ApplyDefaults(MiscIcons);
  if (!SignatureMatches(CommandTable))
    return ReadFailed(TErrorKind::Malformed, "no command table signature at the table's offset");
  return ReadCommands(CommandTable, MiscIcons);
}

std::span<const std::uint8_t> CommandTableOf(std::span<const std::uint8_t> Executable) {
  // Command numbers are single bytes: no record lies beyond command 255.
  constexpr std::size_t tableEnd = std::size_t{CommandTableOffset} + std::size_t{CommandRecordSize} * MiscIconCount;
  if (Executable.size() <= CommandTableOffset) return {};
  return Executable.subspan(CommandTableOffset, std::min(Executable.size(), tableEnd) - CommandTableOffset);
}

bool HasCommandTableSignature(std::span<const std::uint8_t> CommandTable) { return SignatureMatches(CommandTable); }

void LoadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> Executable) {
  // An executable without the table leaves the defaults; nobody is told.
  ReadMiscIconInfo(MiscIcons, CommandTableOf(Executable));
}
