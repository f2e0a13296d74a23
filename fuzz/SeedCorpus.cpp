// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every harness with the project's own format
// writers: ZarnFuzzSeeds <corpus folder> fills <corpus folder>/<harness>/.
// Seeds are small on purpose: the fuzzer mutates them, and CI replays them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "InstallBytes.h"
#include "catalogue/ItemInfoManage.h"
#include "platform/win/CodePage932.h"
#include "sprites/XPFDecoder.h"
#include "tools/demo/GameCommands.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ExeWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/JpegWriter.h"
#include "tools/writers/XPFWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t SpriteWidth = 12, SpriteHeight = 8;
constexpr std::uint16_t Red = 0xF800, Green = 0x07E0, Blue = 0x001F;
constexpr int PictureSide = 16;
constexpr std::size_t XPFHeightOffset = 4;
constexpr int CommandIconSlots = 256;

void Write(const fs::path& Folder, const std::string& Name, const TBytes& Bytes) {
  fs::create_directories(Folder);
  WriteBytes((Folder / Name).string(), Bytes);
}

TBytes Text(std::string_view Text) { return TBytes(Text.begin(), Text.end()); }

// A frame coded in a diamond, so rows start with skips and end early.
TXPFFrameImage DiamondFrame(std::uint16_t Colour, std::uint8_t SkipBlock) {
  TXPFFrameImage frame;
  frame.SkipBlockLength = SkipBlock;
  for (int y = 0; y < SpriteHeight; ++y) {
    for (int x = 0; x < SpriteWidth; ++x) {
      // Row 0 has dy = -11, which leaves dx from -3 to 3: pixels 4 to 7 are coded, with four
      // skipped on each side. Rows 3 to 5 are coded over all 12 pixels, so one frame holds both
      // kinds of row.
      const int dx = x * 2 - SpriteWidth + 1, dy = y * 3 - SpriteHeight * 3 / 2 + 1;
      frame.Coded.push_back(dx * dx + dy * dy < SpriteWidth * SpriteWidth);
      // Uncoded pixels get a colour as well, so Pixels and Coded stay the same length and share
      // the index y * SpriteWidth + x.
      frame.Pixels.push_back(static_cast<std::uint16_t>(Colour + x + y));
    }
  }
  return frame;
}

TBytes Sprite(std::uint8_t Flags, std::uint8_t SkipBlock) {
  TXPFSprite sprite;
  sprite.Flags = Flags;
  sprite.Width = SpriteWidth;
  sprite.Height = SpriteHeight;
  // One set of flags codes three cases: a frame partly coded, a solid one, and one without a
  // single coded pixel.
  sprite.Frames = {DiamondFrame(Red, SkipBlock), SolidFrame(SpriteWidth, SpriteHeight, Blue),
                   TXPFFrameImage{std::vector<std::uint16_t>(SpriteWidth * SpriteHeight),
                                  std::vector<bool>(SpriteWidth * SpriteHeight, false), SkipBlock}};
  return EncodeXPF(sprite);
}

void XPFSeeds(const fs::path& Folder) {
  Write(Folder, "stored.xpf", Sprite(XPFFlagStored, 0));
  Write(Folder, "fill.xpf", Sprite(XPFFlagFill, 0));
  Write(Folder, "stored-skipblock.xpf", Sprite(XPFFlagStored | XPFFlagSkipBlock, 2));
}

void ArchiveSeeds(const fs::path& Folder, const TBytes& Sprite) {
  Write(Folder, "two-entries.dat", BuildArchive({{"ITEM-001.XPF", Sprite}, {"UNIT.JPG", Text("JFIF")}}));
  // A name of all 13 bytes is stored without its zero.
  Write(Folder, "long-name.dat", BuildArchive({{"ABCDEFGHI.XPF", Text("data")}}));
  // Offsets that fall back and point past the end.
  Write(Folder, "odd-offsets.dat",
        BuildRawArchive(4, {{0x50, "A.XPF"}, {0x40, "B.XPF"}, {0x7FFFFFF0, "C.XPF"}, {0x60, "END"}}, Text("tail")));
}

// An item of the seed's array.
TItemInfo Item(std::uint16_t Code, const std::string& NameUtf8) {
  TItemInfo item;
  item.Name = Utf8ToCp932(NameUtf8);
  item.ItemCode = Code;
  // The icon number is the low byte of the code, so 0x1E01 gets icon 1, and items whose codes
  // share that byte share the number. ModelSeeds derives its icon entries from it.
  item.IconNo = static_cast<std::uint16_t>(Code & 0xFF);
  item.TechLevel = 2;
  item.ValueW = 100;
  item.FirePower = 30;
  item.Range = 5;
  item.CommandNo = 1;
  return item;
}

void ItemFileSeeds(const fs::path& Folder) {
  // One item of each category the assignment table knows, then one it does not.
  TArrayItemInfo items;
  int lastCategory = 0;
  for (const TItemAssignment& assignment : ItemAssignments()) {
    // Keeps the first assignment of each run of one category. One item per category comes out as
    // long as the table holds a category's rows together; a category that came back later would
    // give a second item.
    if (assignment.Category == lastCategory) continue;
    lastCategory = assignment.Category;
    items.push_back(Item(assignment.ItemCode, "装備" + std::to_string(items.size())));
  }
  items.push_back(Item(0x1E01, "穴"));
  Write(Folder, "every-layout.udf", EncodeItemFile(items));
  Write(Folder, "count-beyond.udf", EncodeItemFile({items.front()}, 3));
}

void CommandTableSeeds(const fs::path& Folder) {
  std::vector<TCommandRecord> records;
  for (const TGameCommand& command : GameCommands()) records.push_back({Utf8ToCp932(command.Caption), command.Icon});
  const TBytes exe = EncodeCommandTableExe(records);
  // Drops what stands before the table; SplitInstall and ModelSeeds put CommandTableOffset zero
  // bytes back in front of it.
  Write(Folder, "demo-table.bin", TBytes(exe.begin() + CommandTableOffset, exe.end()));
  // Needs at least two records; with fewer, the range would run past their end.
  const TBytes first = EncodeCommandTableExe({records.begin(), records.begin() + 2});
  Write(Folder, "two-records.bin", TBytes(first.begin() + CommandTableOffset, first.end()));
}

void JPEGSeeds(const fs::path& Folder) {
  std::vector<std::uint8_t> rgb;
  // A gradient whose steps of 16 reach 240 at pixel 15, so the casts lose nothing; a PictureSide
  // above 16 would make it wrap.
  for (int y = 0; y < PictureSide; ++y)
    for (int x = 0; x < PictureSide; ++x)
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 0x80});
  Write(Folder, "halved.jpg", EncodeJpeg(PictureSide, PictureSide, rgb, 50, TChroma::Halved));
  Write(Folder, "full.jpg", EncodeJpeg(PictureSide, PictureSide, rgb, 90, TChroma::Full));
  const TBytes whole = EncodeJpeg(PictureSide, PictureSide, rgb);
  Write(Folder, "cut-short.jpg", TBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
}

void IniSeeds(const fs::path& Folder) {
  Write(Folder, "plain.ini", Text("[Path]\r\nZarnDir=C:\\Games\\Zarn\\\r\n"));
  // A lookup of Path and ZarnDir has to get past a byte order mark, a comment and the same key in
  // another section. It then meets the names in other case and with blanks, a quoted value with a
  // blank after it, and a second section of the same name.
  Write(Folder, "bom-quotes.ini", Text("\xEF\xBB\xBF; settings\n[Other]\nZarnDir=no\n[ path ]\n  zarndir =  \"D:\\Zarn\" \n"
                                       "[Path]\nZarnDir=second\n"));
  // In code page 932 the second byte of 表 is 0x5C, the backslash, and that of ー is 0x5B, the
  // opening bracket, so a reader going byte by byte can take half a character for a separator or a
  // section.
  Write(Folder, "cp932.ini", Text("[Path]\nZarnDir=" + Utf8ToCp932("C:\\ゲーム\\表\\") + "\n"));
}

void RegistrySeeds(const fs::path& Folder) {
  Write(Folder, "string.reg",
        Text("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
             "[Software\\\\Orvane\\\\Zarn] 1700000000\n#time=1d9c0c4f1f5e2a0\n\"path\"=\"C:\\\\Games\\\\Zarn\"\n"));
  // Combines a key under Wow6432Node, a default value ahead of the wanted one, a value name in
  // other case, the expandable type str(2), \x escapes for characters outside ASCII and a zero
  // escape at the end.
  Write(Folder, "wow64-escapes.reg",
        Text("[Software\\\\Wow6432Node\\\\Orvane\\\\Zarn] 1700000000\n"
             "@=dword:00000001\n\"Path\"=str(2):\"C:\\\\\\x30b2\\x30fc\\x30e0\\\\Zarn\\0\"\n"));
  // The first key gives its string as UTF-16 bytes in hex(1), continued over a line end by a
  // backslash. The second has the same value name as plain binary, which is not a string type.
  Write(Folder, "hex-lines.reg",
        Text("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\ZarnJP.exe] 1700000000\n"
             "\"path\"=hex(1):43,00,3a,00,5c,00,5a,00,\\\n  61,00,72,00,6e,00,00,00\n"
             "[Software\\\\Orvane\\\\Zarn] 1\n\"path\"=hex:01,02\n"));
}

// A sprite of `Count` frames, diamonds and solid ones by turns.
TBytes FramesSprite(std::uint8_t Flags, int Count) {
  TXPFSprite sprite;
  sprite.Flags = Flags;
  sprite.Width = SpriteWidth;
  sprite.Height = SpriteHeight;
  // The colours change with k so that the frames differ. Red + 0x41 * k passes 0xFFFF from k = 32
  // on, where the cast stores 65568 as 32.
  for (int k = 0; k < Count; ++k)
    sprite.Frames.push_back(k % 2 == 0 ? DiamondFrame(static_cast<std::uint16_t>(Red + 0x41 * k), 0)
                                       : SolidFrame(SpriteWidth, SpriteHeight, static_cast<std::uint16_t>(Green + k)));
  return EncodeXPF(sprite);
}

// A small whole install: the glyph and icon sprites, a unit picture, item
// icons of both codings (one behind an empty entry of archive 10), the items
// of every layout and the demo's command table.
void ModelSeeds(const fs::path& Folder, const fs::path& ItemFile, const fs::path& CommandTable) {
  TGameFiles files;
  std::array<std::vector<TArchiveEntry>, GameArchiveCount> archives;
  archives[ArchiveRuk] = {{"nsp-btn.xpf", FramesSprite(XPFFlagStored, 24)},
                          {"aticon.xpf", FramesSprite(XPFFlagStored, 2)},
                          {"vwicon.xpf", FramesSprite(XPFFlagFill, 2)}};
  archives[ArchiveRuk2] = {{"ft-but1J.xpf", FramesSprite(XPFFlagStored, 12)},
                           {"NSC-Cicn.xpf", FramesSprite(XPFFlagStored, 3)}};
  std::vector<std::uint8_t> rgb(PictureSide * PictureSide * 3, 0x40);
  archives[ArchiveZarn] = {{"G004.JPG", EncodeJpeg(PictureSide, PictureSide, rgb)},
                           {"ITEM-002.XPF", Sprite(XPFFlagFill, 0)}};
  archives[ArchiveZarn2] = {{"ITEM-001.XPF", Sprite(XPFFlagStored, 0)}, {"ITEM-002.XPF", {}}};
  // The icons of the seed's items, by turns of the two codings.
  const TBytes items = ReadBytes(ItemFile.string());
  TArrayItemInfo records;
  LoadItemInfo(items, records);
  // Icon number 0 adds no entry. Names are not checked for repeats, so items with one icon number
  // append entries of the same name, after the two fixed ones above.
  for (const TItemInfo& item : records)
    if (const unsigned n = ItemIconNumber(item.IconNo); n != 0)
      archives[ArchiveZarn2].push_back({ItemIconEntryName(n), Sprite(n % 2 == 0 ? XPFFlagFill : XPFFlagStored, 0)});
  for (int i = 0; i < GameArchiveCount; ++i) {
    if (archives[static_cast<std::size_t>(i)].empty()) archives[static_cast<std::size_t>(i)] = {{"FILLER", {1, 2}}};
    files.Archives[static_cast<std::size_t>(i)] = TFileBytes(BuildArchive(archives[static_cast<std::size_t>(i)]));
  }
  files.ItemFile = TFileBytes(items);
  // Undoes the cut made in CommandTableSeeds: the table has to stand at CommandTableOffset again
  // before JoinInstall takes it out of the executable.
  TBytes executable(CommandTableOffset);
  const TBytes table = ReadBytes(CommandTable.string());
  executable.insert(executable.end(), table.begin(), table.end());
  files.Executable = TFileBytes(std::move(executable));
  Write(Folder, "small-install.bin", JoinInstall(files));
  // The command icon sprite's height damaged to 65535 rows: 256 frames of
  // that size claimed by some kilobytes, which the model must refuse before
  // it makes a bitmap for any of them.
  TBytes damaged = FramesSprite(XPFFlagStored, CommandIconSlots);
  // Both bytes are 0xFF, so the byte order of the field does not matter. Each frame is then 12 by
  // 65535, or 786,420 pixels, and the 256 frames together claim 201,323,520.
  damaged[XPFHeightOffset] = damaged[XPFHeightOffset + 1] = 0xFF;
  const auto sound = files.Archives[ArchiveRuk2];
  files.Archives[ArchiveRuk2] =
      TFileBytes(BuildArchive({{"ft-but1J.xpf", FramesSprite(XPFFlagStored, 12)}, {"NSC-Cicn.xpf", damaged}}));
  Write(Folder, "damaged-command-icons.bin", JoinInstall(files));
  files.Archives[ArchiveRuk2] = sound;
  // JoinInstall writes a file that is not given as the length 0xFFFFFFFF with no bytes after it,
  // which SplitInstall reads as an absent part.
  files.Executable = GameFileNotGiven(GameExeName);
  files.Archives[ArchiveZarn2] = TFileBytes(BuildArchive({{"FILLER", {}}}));
  Write(Folder, "no-command-table.bin", JoinInstall(files));
}

// Name overlays: the demo's own translation of a few lines, and one of each
// line the reader must refuse.
void NameOverlaySeeds(const fs::path& Folder) {
  const std::string header = "kind\tkey\tsource\ttext\n";
  Write(Folder, "translated.tsv",
        Text("\xEF\xBB\xBF" + header + "# a comment\r\nunit\t0\tヒューマノイド\tHumanoid\r\n\n"
             "item\t0\t\tNameless\ncommand\t28\tO 降下\tO Drop\nitem\t7\tもうない\t\n"));
  Write(Folder, "field-count.tsv", Text(header + "item\t0\tA\n"));
  Write(Folder, "kind.tsv", Text(header + "weapon\t0\tA\tB\n"));
  // 4294967296 is 2^32, one more than 32 bits hold; a key cut to 32 bits would come out as 0.
  Write(Folder, "key.tsv", Text(header + "unit\t45\tA\tB\ncommand\t4294967296\tA\tB\n"));
  // The bytes 0xC0 0xAF are an overlong form of the slash, which UTF-8 forbids.
  Write(Folder, "utf8.tsv", Text(header + "item\t0\t\xC0\xAF\tB\n"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ZarnFuzzSeeds <corpus folder>\n";
    return 2;
  }
  const fs::path corpus(argv[1]);
  try {
    XPFSeeds(corpus / "xpf");
    ArchiveSeeds(corpus / "archive", Sprite(XPFFlagStored, 0));
    ItemFileSeeds(corpus / "itemfile");
    CommandTableSeeds(corpus / "commandtable");
    JPEGSeeds(corpus / "jpeg");
    IniSeeds(corpus / "ini");
    RegistrySeeds(corpus / "registry");
    NameOverlaySeeds(corpus / "names");
    // Runs last because it reads the item file and the command table that the calls above have
    // written.
    ModelSeeds(corpus / "model", corpus / "itemfile" / "every-layout.udf", corpus / "commandtable" / "demo-table.bin");
  } catch (const std::exception& error) {
    std::cerr << "ZarnFuzzSeeds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
