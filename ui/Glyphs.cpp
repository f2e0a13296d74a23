// The speed buttons' glyph strips and the target, sensor and command icon sets,
// all cut from the game's own sprites once at start-up.
#include <algorithm>
#include <new>

#include "data/ZarnStream.h"
#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int GlyphCells = 4;
constexpr int ButtonRowLeft = 8;
// Category glyph blocks start one pixel in from the frame's edge.
constexpr int CategoryBlockOffset = 1;

// Frames of a button in its sprite: up, disabled, held down (also the pressed look).
struct TButtonFrames {
  std::uint16_t Up, Disabled, Down;
};

TButtonFrames FramesOfButton(int first) {
  return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + 2),
          static_cast<std::uint16_t>(first + 1)};
}

// The sprite for a set of glyphs, or nothing usable: missing, unreadable, or a
// header whose frame bitmap we will not allocate. Then the buttons stay plain.
bool FindGlyphSprite(TZarnStream* archive, const char* name, TXPFHeader& header) {
  return archive != nullptr && archive->FindFile(name) > 0 && ReadXPFHeader(header, *archive) &&
         XPFSizeAcceptable(header);
}

// Decodes the three looks of one button over the never-cleared frame bitmap
// and cuts the w x h block at (bx, by) of each into a four-cell strip.
void GiveGlyph(TSpeedButton& button, TZarnStream& archive, const TXPFHeader& header, TBitmap& frame,
               const TButtonFrames& frames, int bx, int by) {
  const int w = button.Width();
  const int h = button.Height();
  TBitmap strip;
  strip.SetPixelFormat(TPixelFormat::pf16bit);
  strip.SetSize(GlyphCells * w, h);
  const TPixelRows16 rows = PixelRows(frame);
  DecodeXPFFrame(archive, header, frames.Up, rows);
  BitBlt(strip, 0, 0, w, h, frame, bx, by);
  DecodeXPFFrame(archive, header, frames.Disabled, rows);
  BitBlt(strip, w, 0, w, h, frame, bx, by);
  DecodeXPFFrame(archive, header, frames.Down, rows);
  BitBlt(strip, 2 * w, 0, w, h, frame, bx, by);
  BitBlt(strip, 3 * w, 0, w, h, frame, bx, by);
  // The bottom-left pixel of each cell is the strip's transparent colour.
  for (int cell = 0; cell < GlyphCells; ++cell) strip.Canvas().SetPixel(cell * w, h - 1, clPurple);
  button.SetGlyph(strip);
  button.SetNumGlyphs(GlyphCells);
}

template <std::size_t N>
void LayOutSideBySide(const std::array<TSpeedButton*, N>& buttons, std::size_t first) {
  int x = ButtonRowLeft;
  for (std::size_t i = first; i < N; ++i) {
    buttons[i]->SetLeft(x);
    x += buttons[i]->Width();
  }
}

TBitmap NewFrameBitmap(const TXPFHeader& header) {
  TBitmap frame;
  frame.SetPixelFormat(TPixelFormat::pf16bit);
  frame.SetSize(header.Width, header.Height);  // white until the first frame is drawn
  return frame;
}

}  // namespace

void TFrmZarnV2ItemMain::BuildCategoryGlyphs() {
  CategoryButtons = {nullptr,     SpdBtnEngine, SpdBtnPower,  SpdBtnComputer,
                     SpdBtnWeapon, SpdBtnArmor, SpdBtnSensor, SpdBtnMisc};
  TZarnStream* archive = GameArchives[ArchiveRuk].get();
  TXPFHeader header;
  if (FindGlyphSprite(archive, "nsp-btn.xpf", header)) {
    try {
      TBitmap frame = NewFrameBitmap(header);
      for (int n = CategoryEngine; n <= CategoryMisc; ++n)
        GiveGlyph(*CategoryButtons[n], *archive, header, frame, FramesOfButton(3 * n), CategoryBlockOffset,
                  CategoryBlockOffset);
    } catch (const std::bad_alloc&) {
      // No glyphs then; the buttons still work and stand in their places.
    }
  }
  LayOutSideBySide(CategoryButtons, CategoryEngine);
}

void TFrmZarnV2ItemMain::BuildClassGlyphs() {
  ClassButtons = {SpdBtnUnitsINF, SpdBtnUnitsMOB, SpdBtnUnitsAVI, SpdBtnUnitsSPE};
  LayOutSideBySide(ClassButtons, 0);
  TZarnStream* archive = GameArchives[ArchiveRuk2].get();
  TXPFHeader header;
  if (!FindGlyphSprite(archive, "ft-but1J.xpf", header)) return;
  try {
    TBitmap frame = NewFrameBitmap(header);
    for (int k = 0; k < 4; ++k) {
      TSpeedButton& button = *ClassButtons[k];
      // The block is centred in the frame (halves truncated toward zero).
      const int bx = (frame.Width() - button.Width()) / 2;
      const int by = (frame.Height() - button.Height()) / 2;
      GiveGlyph(button, *archive, header, frame, FramesOfButton(3 * k), bx, by);
    }
  } catch (const std::bad_alloc&) {
  }
}

namespace {

// Every slot gets a bitmap (0 x 0 until an icon is made in it).
template <std::size_t N>
void NewEmptyIcons(std::array<std::unique_ptr<TBitmap>, N>& icons, std::size_t first) {
  for (std::size_t i = first; i < N; ++i) icons[i] = std::make_unique<TBitmap>();
}

bool FindIconSprite(TZarnStream* archive, const char* name, TXPFHeader& header) {
  return archive != nullptr && archive->FindFile(name) > 0 && ReadXPFHeader(header, *archive);
}

// A sprite that cannot be held leaves the slot 0 x 0, as a missing one does.
void PrepareIconOrLeaveEmpty(TBitmap& icon, TZarnStream& archive, const TXPFHeader& header, std::uint16_t frame) {
  try {
    PrepareIcon(icon, archive, header, frame);
  } catch (const std::bad_alloc&) {
    icon = TBitmap();
  }
}

}  // namespace

void TFrmZarnV2ItemMain::LoadTargetIcons() {
  NewEmptyIcons(TargetIcons, 1);
  TZarnStream* archive = GameArchives[ArchiveRuk].get();
  TXPFHeader header;
  if (!FindIconSprite(archive, "aticon.xpf", header)) return;
  for (int i = 1; i <= 2; ++i) PrepareIconOrLeaveEmpty(*TargetIcons[i], *archive, header, static_cast<std::uint16_t>(i - 1));
  // Both target kinds side by side: the two halves cover it entirely.
  TBitmap& both = *TargetIcons[3];
  const TBitmap& ground = *TargetIcons[1];
  both.SetPixelFormat(TPixelFormat::pf16bit);
  both.SetSize(2 * ground.Width(), ground.Height());
  both.Canvas().Draw(0, 0, ground);
  both.Canvas().Draw(ground.Width(), 0, *TargetIcons[2]);
}

void TFrmZarnV2ItemMain::LoadSensorIcons() {
  NewEmptyIcons(SensorIcons, 1);
  TZarnStream* archive = GameArchives[ArchiveRuk].get();
  TXPFHeader header;
  if (!FindIconSprite(archive, "vwicon.xpf", header)) return;
  for (int i = 1; i <= 2; ++i) PrepareIconOrLeaveEmpty(*SensorIcons[i], *archive, header, static_cast<std::uint16_t>(2 - i));
}

void TFrmZarnV2ItemMain::LoadCommandIcons() {
  NewEmptyIcons(CommandIcons, 0);
  TZarnStream* archive = GameArchives[ArchiveRuk2].get();
  TXPFHeader header;
  if (!FindIconSprite(archive, "NSC-Cicn.xpf", header)) return;
  // Only 256 slots exist; frames beyond them are not decoded.
  const int frames = std::min<int>(header.FrameCount, static_cast<int>(CommandIcons.size()));
  for (int i = 0; i < frames; ++i)
    PrepareIconOrLeaveEmpty(*CommandIcons[i], *archive, header, static_cast<std::uint16_t>(i));
}
