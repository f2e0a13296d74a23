// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay comes into an opening as the other files do, as bytes
// with the name of their file; the model says by that name why it is not used.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/FileBytes.h"
#include "game/GameModel.h"
#include "support/SmallInstall.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"

namespace {

TBytes Text(std::string_view Text) { return TBytes(Text.begin(), Text.end()); }

TGameFiles CatalogueOf(const TTempDir& Dir) {
  WriteSmallInstall(Dir.Path());
  TGameFiles files;
  files.ItemFile = MapFile(Dir / ItemFileName);
  return files;
}

TEST(GameNames, TheOverlayIsUsedOrItsFileSaysWhyNot) {
  const TTempDir dir;
  const std::string good = dir / "good.tsv", bad = dir / "bad.tsv", missing = dir / "none.tsv";
  WriteBytes(good, Text("kind\tkey\tsource\ttext\n"));
  WriteBytes(bad, Text("kind\tkey\tsource\ttext\nitem\tx\tA\tB\n"));  // no number for the key
  const struct {
    const char* description;
    std::string file;
    bool used;
    TErrorKind kind;
  } cases[] = {
      {"well formed", good, true, TErrorKind::Malformed},
      {"a malformed line", bad, false, TErrorKind::Malformed},
      {"no such file", missing, false, TErrorKind::CannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    TGameFiles files = CatalogueOf(dir);
    files.Names = MapFile(c.file);
    const TGameModel::TOpenResult opened = TGameModel::Open(std::move(files), TGameScope::CatalogueOnly);
    ASSERT_TRUE(opened.Ok()) << opened.Error().Detail;  // an overlay never stops an opening
    const TGameModel& game = **opened;
    ASSERT_TRUE(game.NamesFile().has_value());
    EXPECT_EQ(*game.NamesFile(), c.file);
    EXPECT_EQ(game.Names() != nullptr, c.used);
    ASSERT_EQ(game.NamesError().has_value(), !c.used);
    if (c.used) continue;
    EXPECT_EQ(game.NamesError()->Kind, c.kind);
    EXPECT_EQ(game.NamesError()->Path, c.file);
    if (c.kind == TErrorKind::Malformed) {
      EXPECT_TRUE(game.NamesError()->Detail.starts_with("line 2: ")) << game.NamesError()->Detail;
    }
  }
  // None asked for: none used, nothing to say.
  const TGameModel::TOpenResult plain = TGameModel::Open(CatalogueOf(dir), TGameScope::CatalogueOnly);
  ASSERT_TRUE(plain.Ok());
  EXPECT_FALSE((*plain)->NamesFile().has_value());
  EXPECT_EQ((*plain)->Names(), nullptr);
  EXPECT_FALSE((*plain)->NamesError().has_value());
}

}  // namespace
