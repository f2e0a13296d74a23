// SPDX-License-Identifier: GPL-3.0-or-later
// A sprite costs memory in proportion to its bytes: a damaged install whose
// command icon sprite claims 32 x 65535 frames starts up at once, with the
// command icons empty, instead of making 256 bitmaps of that size; and no
// sprite of a sound install is refused by that bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/FileBytes.h"
#include "data/ZarnStream.h"
#include "game/GameModel.h"
#include "support/DemoFixture.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"
#include "ui/WindowHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CommandIconSprite = "NSC-Cicn.xpf";
constexpr std::size_t SpriteHeightAt = 4;
constexpr std::uint16_t DamagedHeight = 65535;
// The demo's whole start-up holds some tens of megabytes; the damaged header
// alone asked for gigabytes (256 frames of 32 x 65535 pixels, each with its
// coded marks, and the window's copies).
constexpr long MaxStartUpGrowthKiB = 256 * 1024;

bool IsSpriteName(std::string_view Name) {
  const std::string_view ending = ".XPF";
  if (Name.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = Name[Name.size() - ending.size() + i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != ending[i]) return false;
  }
  return true;
}

class SpriteCostTest : public WindowTest {
 protected:
  // A copy of the demo install whose command icon sprite says its frames are
  // DamagedHeight rows high; all else as generated.
  fs::path DamagedCopy() const {
    const fs::path damaged = fs::path(temp_.Path()) / "damaged";
    fs::copy(DemoInstallDir(), damaged, fs::copy_options::recursive);
    const std::string archiveFile = (damaged / ArchiveFileNames[ArchiveRuk2]).string();
    TBytes bytes = ReadBytes(archiveFile);
    const TReadResult<TZarnStream> archive = TZarnStream::Open(TFileBytes(bytes));
    if (!archive) throw std::runtime_error("the demo's " + archiveFile + " does not open");
    const TZarnStreamIndex* entry = archive->FindFile(CommandIconSprite);
    if (entry == nullptr) throw std::runtime_error(std::string("the demo lacks ") + CommandIconSprite);
    const auto at = static_cast<std::size_t>(entry->Offset) + SpriteHeightAt;
    bytes[at] = static_cast<std::uint8_t>(DamagedHeight & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(DamagedHeight >> 8);
    WriteBytes(archiveFile, bytes);
    return damaged;
  }

  TTempDir temp_;
};

TEST_F(SpriteCostTest, EverySpriteOfTheDemoInstallIsWithinTheBound) {
  int sprites = 0;
  for (int a = 0; a < GameArchiveCount; ++a) {
    const TGameArchive& archive = DemoModel().Archive(a);
    for (const TGameArchiveEntry& entry : archive.Entries()) {
      if (!IsSpriteName(entry.Name) || entry.Size <= 0) continue;
      const std::vector<std::uint8_t> bytes = archive.Read(entry);
      const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(bytes);
      ASSERT_TRUE(headerRead) << entry.Name;
      TXPFHeader header = *headerRead;
      EXPECT_TRUE(XPFSpriteAcceptable(header, bytes.size()))
          << entry.Name << ": " << header.FrameCount << " frames of " << header.Width << " x "
          << header.Height << " in " << bytes.size() << " bytes";
      ++sprites;
    }
  }
  // The glyphs, the three icon sets and the item icons: this looked at them.
  EXPECT_GT(sprites, 100);
}

TEST_F(SpriteCostTest, ADamagedCommandIconSpriteLeavesTheIconsEmptyAndStartUpGoesOn) {
  const fs::path damaged = DamagedCopy();

  // What zarntool's sprite command and the website ask for: refused as too
  // large, before any bitmap.
  const long before = PeakResidentKiB();
  const TReadResult<TGameArchive> archive = TGameArchive::OpenFile((damaged / ArchiveFileNames[ArchiveRuk2]).string());
  ASSERT_TRUE(archive.Ok());
  for (const std::optional<int> frame : {std::optional<int>(), std::optional<int>(0)}) {
    SCOPED_TRACE(frame ? "one frame" : "all frames");
    const auto decoded = archive->DecodeSprite(CommandIconSprite, frame);
    EXPECT_FALSE(decoded.Ok());
    if (decoded.Ok()) continue;
    EXPECT_EQ(decoded.Error().Kind, TErrorKind::TooLarge);
    EXPECT_NE(decoded.Error().Detail.find("x" + std::to_string(DamagedHeight)), std::string::npos) << decoded.Error().Detail;
  }

  Window = std::make_unique<TFrmZarnV2ItemMain>(damaged.string() + "/");
  Window->DoCreate();
  const long grown = PeakResidentKiB() - before;
  EXPECT_LT(grown, MaxStartUpGrowthKiB) << "peak resident set grew by " << grown << " KiB";

  ASSERT_TRUE(Window->Ready());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  for (int i = 0; i < TIconSets::CommandSlots; ++i) {
    ASSERT_EQ(Window->CommandIcon(i)->Width(), 0) << i;
    ASSERT_EQ(Window->CommandIcon(i)->Height(), 0) << i;
  }
  // The sprites beside it are whole, and start-up went on to show the first unit.
  EXPECT_GT(Window->TargetIcon(1)->Width(), 0);
  EXPECT_GT(Window->SensorIcon(1)->Width(), 0);
  EXPECT_GT(UnitList(*Window).Count(), 0);
  EXPECT_GT(Grid(*Window).RowCount(), 1);
}

TEST_F(SpriteCostTest, TheUndamagedInstallStillHasItsCommandIcons) {
  // The same start-up on the install as generated: the empty icons above are
  // the damage's doing, not the bound's.
  Window = std::make_unique<TFrmZarnV2ItemMain>(DemoInstallDir() + "/");
  Window->DoCreate();
  ASSERT_TRUE(Window->Ready());
  EXPECT_GT(Window->CommandIcon(0)->Width(), 0);
  EXPECT_GT(Window->CommandIcon(0)->Height(), 0);
}

}  // namespace
