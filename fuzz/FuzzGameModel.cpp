// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game model opened from an install's files cut out of one input,
// then asked every question a face asks: glyphs for the window's buttons,
// every unit's picture, every view's table with its cell icons, every item's
// icon, and the frames of the first sprites of each archive.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "InstallBytes.h"
#include "game/GameModel.h"

namespace {

// The buttons' sizes as the window lays them out.
constexpr std::array<TGlyphExtent, 7> CategoryButtons = {
    {{82, 31}, {84, 31}, {113, 31}, {106, 31}, {83, 31}, {98, 31}, {67, 31}}};
constexpr std::array<TGlyphExtent, 4> ClassButtons = {{{69, 25}, {69, 25}, {69, 25}, {69, 25}}};
// Sprites of up to 2^24 pixels are decoded whole: a few per archive keep an input quick.
constexpr std::size_t SpritesPerArchive = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const TGameModel::TOpenResult opened = TGameModel::Open(SplitInstall(std::span<const std::uint8_t>(Data, Size)));
  if (!opened) return 0;
  const TGameModel& game = **opened;
  (void)game.CategoryGlyphs(CategoryButtons);
  (void)game.ClassGlyphs(ClassButtons);
  for (int unit = 0; unit < UnitCount; ++unit) {
    (void)game.UnitPicture(unit);
    for (int category = CategoryEngine; category <= CategoryMisc; ++category)
      for (const TItemTableRow& row : game.ItemTable(unit, category).Rows)
        for (const TItemTableCell& cell : row.Cells) (void)game.CellIcon(cell.Icon);
  }
  for (std::size_t i = 0; i < game.Items().size(); ++i) {
    (void)game.ItemIcon(game.Items()[i].IconNo);
    (void)game.MountingUnits(i);
  }
  for (int archiveNo = 0; archiveNo < GameArchiveCount; ++archiveNo) {
    const TGameArchive& archive = game.Archive(archiveNo);
    const std::vector<TGameArchiveEntry> entries = archive.Entries();
    for (std::size_t k = 0; k < entries.size() && k < SpritesPerArchive; ++k)
      (void)archive.DecodeSprite(entries[k].Name, std::nullopt);
  }
  return 0;
}
