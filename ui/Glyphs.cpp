// SPDX-License-Identifier: GPL-3.0-or-later
// The speed buttons' glyph strips and the target, sensor and command icon
// sets: the game model cuts them from the game's own sprites, the window
// gives them to its buttons and keeps its own bitmaps of them.
#include <vector>

#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int GlyphCells = 4;
constexpr int ButtonRowLeft = 8;

template <std::size_t N>
std::vector<TGlyphExtent> ExtentsOf(const std::array<TSpeedButton*, N>& buttons, std::size_t first) {
  std::vector<TGlyphExtent> extents;
  for (std::size_t i = first; i < N; ++i) extents.push_back({buttons[i]->Width(), buttons[i]->Height()});
  return extents;
}

// The strips in button order; a button without a strip stays plain.
template <std::size_t N>
void GiveGlyphs(const std::array<TSpeedButton*, N>& buttons, std::size_t first,
                const std::vector<TSpriteImage>& strips) {
  for (std::size_t i = 0; i < strips.size() && first + i < N; ++i) {
    buttons[first + i]->SetGlyph(BitmapOf(strips[i]));
    buttons[first + i]->SetNumGlyphs(GlyphCells);
  }
}

template <std::size_t N>
void LayOutSideBySide(const std::array<TSpeedButton*, N>& buttons, std::size_t first) {
  int x = ButtonRowLeft;
  for (std::size_t i = first; i < N; ++i) {
    buttons[i]->SetLeft(x);
    x += buttons[i]->Width();
  }
}

// Every slot from `first` on gets a bitmap of the model's icon (0 x 0 when
// the game has none for it).
template <std::size_t N, std::size_t M>
void CopyIcons(std::array<std::unique_ptr<TBitmap>, N>& icons, const std::array<TSpriteImage, M>& images,
               std::size_t first) {
  for (std::size_t i = first; i < N && i < M; ++i) icons[i] = NewBitmapOf(images[i]);
}

}  // namespace

void TFrmZarnV2ItemMain::BuildCategoryGlyphs() {
  CategoryButtons = {nullptr,     SpdBtnEngine, SpdBtnPower,  SpdBtnComputer,
                     SpdBtnWeapon, SpdBtnArmor, SpdBtnSensor, SpdBtnMisc};
  GiveGlyphs(CategoryButtons, CategoryEngine, view_.Game()->CategoryGlyphs(ExtentsOf(CategoryButtons, CategoryEngine)));
  LayOutSideBySide(CategoryButtons, CategoryEngine);
}

void TFrmZarnV2ItemMain::BuildClassGlyphs() {
  ClassButtons = {SpdBtnUnitsINF, SpdBtnUnitsMOB, SpdBtnUnitsAVI, SpdBtnUnitsSPE};
  LayOutSideBySide(ClassButtons, 0);
  GiveGlyphs(ClassButtons, 0, view_.Game()->ClassGlyphs(ExtentsOf(ClassButtons, 0)));
}

void TFrmZarnV2ItemMain::LoadTargetIcons() { CopyIcons(TargetIcons, view_.Game()->IconSets().Target, 1); }

void TFrmZarnV2ItemMain::LoadSensorIcons() { CopyIcons(SensorIcons, view_.Game()->IconSets().Sensor, 1); }

void TFrmZarnV2ItemMain::LoadCommandIcons() { CopyIcons(CommandIcons, view_.Game()->IconSets().Command, 0); }
