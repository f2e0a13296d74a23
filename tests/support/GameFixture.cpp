// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameFixture.h"
#include "data/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/JpegWriter.h"

namespace fs = std::filesystem;

namespace {
// The position is the archive number used by Archives and Add: Add(2, ...) ends up in ruk.dat and
// Add(10, ...) in zarn2.dat. Reordering the names moves entries to other files.
const char* const FileNames[11] = {"qel.dat", "vob.dat", "ruk.dat", "ruk2.dat", "tez.dat", "yem.dat",
                                   "jox.dat", "fup.dat", "fup2.dat", "zarn.dat", "zarn2.dat"};
}

// Nothing reaches the disk before this call, so fill Archives, Items, Commands and LeaveOut first.
void TGameFixture::Write() const {
  for (int i = 0; i < 11; ++i) {
    bool leaveOut = false;
    for (const std::string& name : LeaveOut) leaveOut = leaveOut || name == FileNames[i];
    if (leaveOut) continue;
    // A copy, so that the filler entry goes only into the written file and Archives stays empty.
    std::vector<TArchiveEntry> entries = Archives[i];
    // Archives no one reads still need an entry to be well-formed.
    if (entries.empty()) entries.push_back({"FILLER.BIN", TBytes{1, 2, 3, 4}});
    WriteBytes(Temp.File(FileNames[i]), BuildArchive(entries));
  }
  if (WriteItems) WriteBytes(Temp.File("IINF.udf"), EncodeItemFile(Items));
  if (!Commands.empty()) WriteBytes(Temp.File("ZarnJP.exe"), EncodeCommandTableExe(Commands));
}

// Encodes Items and Commands in memory and reads nothing from Temp, so it works before Write and
// ignores WriteItems and LeaveOut.
std::shared_ptr<const TGameModel> TGameFixture::Catalogue() const {
  TGameFiles files;
  files.ItemFile = TFileBytes(EncodeItemFile(Items));
  if (!Commands.empty()) files.Executable = TFileBytes(EncodeCommandTableExe(Commands));
  TGameModel::TOpenResult model = TGameModel::Open(std::move(files), TGameScope::CatalogueOnly);
  if (!model) throw std::runtime_error("the fixture's catalogue does not open: " + model.Error().Detail);
  return *model;
}

// The sum is cut to 16 bits: frame 0 gives 0x0841, frame 1 gives 0x1164, and frame 28 is the first
// to wrap, to 0x0815. The step is odd, so no value repeats within 65536 frames.
std::uint16_t FrameColour(int Frame) {
  // Distinct, never purple (0x8010), never black or white.
  return static_cast<std::uint16_t>(0x0841 + Frame * 0x0923);
}

TBytes SolidSprite(std::uint16_t Width, std::uint16_t Height, const std::vector<std::uint16_t>& Colours,
                   std::uint8_t Flags) {
  TXPFSprite sprite;
  sprite.Flags = Flags;
  sprite.Width = Width;
  sprite.Height = Height;
  for (std::uint16_t colour : Colours) sprite.Frames.push_back(SolidFrame(Width, Height, colour));
  return EncodeXPF(sprite);
}

TBytes SolidJpeg(int Width, int Height, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Width) * Height * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = R;
    rgb[i + 1] = G;
    rgb[i + 2] = B;
  }
  // JPEG is lossy, so decoded pixels may differ a little from R, G, B.
  return EncodeJpeg(Width, Height, rgb, 95);
}

// Icon sprites are made for the items present now, so add the items before calling this.
void AddStandardSprites(TGameFixture& Game, int CommandFrames) {
  auto colours = [](int Count) {
    std::vector<std::uint16_t> list;
    for (int i = 0; i < Count; ++i) list.push_back(FrameColour(i));
    return list;
  };
  Game.Add(2, "nsp-btn.xpf", SolidSprite(115, 33, colours(24)));
  Game.Add(3, "ft-but1J.xpf", SolidSprite(71, 27, colours(12)));
  Game.Add(2, "aticon.xpf", SolidSprite(20, 16, {0x001F, 0xF800}));
  Game.Add(2, "vwicon.xpf", SolidSprite(18, 18, {0x07E0, 0xFFE0}));
  Game.Add(3, "NSC-Cicn.xpf", SolidSprite(24, 24, colours(CommandFrames)));
  std::vector<std::string> seen;
  for (const TItemInfo& item : Game.Items) {
    const unsigned n = ItemIconNumber(item.IconNo);
    if (n == 0) continue;
    std::string name = ItemIconEntryName(n);
    bool known = false;
    // Items sharing an icon must yield one archive entry, so names already added are skipped.
    for (const std::string& s : seen) known = known || s == name;
    if (known) continue;
    seen.push_back(name);
    // The colour follows the icon number, not the order of items: icon 1 is 0x1164 wherever it
    // first occurs.
    Game.Add(10, name, SolidSprite(32, 32, {FrameColour(static_cast<int>(n))}));
  }
  TArrayUnitInfo units;
  InitUnitInfo(units);
  // Red rises and green falls by 5 per unit, so unit 3 is (15, 240, 64).
  for (int i = 0; i < UnitCount; ++i)
    Game.Add(9, units[i].PictureFile,
             SolidJpeg(276, 344, static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(255 - i * 5), 64));
}

void AddItemsOfFirstUnit(TGameFixture& Game, int ItemsPerCategory,
                         const std::function<void(TItemInfo& Item, int Category, int K)>& Adjust) {
  // Runs on across categories: with two items each, the first category filled gets 1 and 2, the
  // next 3 and 4. A skipped category uses up no numbers.
  int iconNo = 1;
  const auto& table = ItemAssignments();
  for (int category = 1; category <= CategoryCount; ++category) {
    const auto mountable = std::find_if(table.begin(), table.end(), [&](const TItemAssignment& Assignment) {
      return Assignment.Category == category &&
             std::find(Assignment.Units.begin(), Assignment.Units.end(), 0) != Assignment.Units.end();
    });
    if (mountable == table.end()) continue;
    for (int k = 0; k < ItemsPerCategory; ++k) {
      TItemInfo item;
      item.ItemCode = mountable->ItemCode;
      item.TechLevel = static_cast<std::uint8_t>(k + 1);
      item.IconNo = static_cast<std::uint16_t>(iconNo++);
      item.Name = "Item " + std::to_string(item.ItemCode) + "." + std::to_string(k);
      // Runs after Name is built, so a changed ItemCode does not alter the name.
      if (Adjust) Adjust(item, category, k);
      Game.Items.push_back(item);
    }
  }
}
