// SPDX-License-Identifier: GPL-3.0-or-later
// The install check on an install held in memory, as every build decodes it
// (the Windows build's JPEG decoder included): a picture that is no JPEG, an
// icon cut short, and what the window then does with each.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameFiles.h"
#include "data/FileBytes.h"
#include "game/InstallCheck.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/XPFWriter.h"

namespace {

constexpr std::uint16_t EngineCode = 1001;  // mounted by units of the roster

TXPFSprite Solid(std::uint16_t Width, std::uint16_t Height, std::uint16_t Colour) {
  TXPFSprite sprite;
  sprite.Width = Width;
  sprite.Height = Height;
  sprite.Frames.push_back(SolidFrame(Width, Height, Colour));
  return sprite;
}

// Unit 0's picture is a JPEG start marker and nothing of a picture; the
// other units have none. The one item's icon ends two bytes early. None of
// the window's own sprites is there.
TGameFiles DamagedInstall() {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  std::array<std::vector<TArchiveEntry>, GameArchiveCount> archives;
  for (auto& entries : archives) entries.push_back({"FILLER.BIN", {1, 2, 3}});
  archives[ArchiveZarn].push_back({units[0].PictureFile, {0xFF, 0xD8, 0x12, 0x34}});
  TBytes icon = EncodeXPF(Solid(8, 8, 0x1234));
  icon.resize(icon.size() - 2);
  archives[ArchiveZarn2].push_back({ItemIconEntryName(1), icon});
  TGameFiles files;
  for (int a = 0; a < GameArchiveCount; ++a)
    files.Archives[static_cast<std::size_t>(a)] = TFileBytes(BuildArchive(archives[static_cast<std::size_t>(a)]));
  TItemInfo item;
  item.ItemCode = EngineCode;
  item.IconNo = 1;
  item.Name = "Engine";
  files.ItemFile = TFileBytes(EncodeItemFile({item}));
  return files;
}

std::vector<TFinding> Of(const std::vector<TFinding>& Findings, TFindingCode Code) {
  std::vector<TFinding> found;
  std::copy_if(Findings.begin(), Findings.end(), std::back_inserter(found),
               [Code](const TFinding& F) { return F.Code == Code; });
  return found;
}

TEST(InstallCheck, APictureThatIsNoJpegAndAnIconCutShort) {
  TGameModel::TOpenResult game = TGameModel::Open(DamagedInstall());
  ASSERT_TRUE(game) << game.Error().Detail;
  const std::vector<TFinding> findings = CheckInstall(**game);

  const std::vector<TFinding> unreadable = Of(findings, TFindingCode::PictureUnreadable);
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].Unit, 0);
  EXPECT_EQ(unreadable[0].ArchiveNo, ArchiveZarn);
  EXPECT_NE(unreadable[0].Message.find("keeps the previous unit's picture"), std::string::npos);
  EXPECT_EQ(Of(findings, TFindingCode::PictureMissing).size(), static_cast<std::size_t>(UnitCount - 1));

  const std::vector<TFinding> icon = Of(findings, TFindingCode::IconUnreadable);
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon[0].Item, 0);
  EXPECT_EQ(icon[0].Entry, ItemIconEntryName(1));
  // The window still draws what the frame holds: the model gives an icon.
  EXPECT_NE(icon[0].Message.find("draws what of it can be read"), std::string::npos) << icon[0].Message;
  EXPECT_TRUE((*game)->ItemIcon(1).has_value());

  // Two glyph strips and three icon sets, none of them there.
  EXPECT_EQ(Of(findings, TFindingCode::SpriteMissing).size(), 5u);
  EXPECT_TRUE(AnyError(findings));

  // Pictures before items, items before the window's sprites; the same order every time.
  const auto place = [&](TFindingCode Code) {
    return std::find_if(findings.begin(), findings.end(), [Code](const TFinding& F) { return F.Code == Code; }) -
           findings.begin();
  };
  EXPECT_LT(place(TFindingCode::PictureUnreadable), place(TFindingCode::IconUnreadable));
  EXPECT_LT(place(TFindingCode::IconUnreadable), place(TFindingCode::SpriteMissing));
  const std::vector<TFinding> again = CheckInstall(**game);
  ASSERT_EQ(again.size(), findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) EXPECT_EQ(again[i].Message, findings[i].Message);
}

}  // namespace
