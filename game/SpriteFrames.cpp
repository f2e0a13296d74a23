// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a sprite's frames over black, one frame's place at a time.
#include "game/SpriteFrames.h"

#include <cstddef>

#include "sprites/XPFDecoder.h"

namespace {

// The rows of one frame's place in an image of frames side by side.
TPixelRows16 FrameRows(TSpriteImage& Image, const TXPFHeader& Header, int Place) {
  TPixelRows16 rows = Image.Rows();
  // An image without pixel rows comes back as it is, before anything is added to its null pointer.
  if (rows.First == nullptr) return rows;
  const std::ptrdiff_t offset = std::ptrdiff_t{Header.Width} * Place;
  // For a header width of 32, place 2 gives an offset of 64 pixels: First moves by 128, CodedFirst
  // by 64.
  rows.First += offset * static_cast<std::ptrdiff_t>(sizeof(std::uint16_t));
  rows.CodedFirst += offset;
  // Narrowed to one frame; the fields not touched here still describe the whole image.
  rows.Width = Header.Width;
  return rows;
}

}  // namespace

std::string FramesText(int Count) { return std::to_string(Count) + (Count == 1 ? " frame" : " frames"); }

TReadStatus FrameDrawn(const TSprite& Sprite, int Frame, TXPFFrameResult Result, std::string_view Name) {
  // Tested before Result, so a frame past the end is NoFrame whatever the decoder returned. Frames
  // count from 0: of 3 frames, frame 3 is the first to fail.
  if (Frame >= Sprite.Header.FrameCount)
    return ReadFailed(TErrorKind::NoFrame, "needs frame " + std::to_string(Frame) + ", has " + FramesText(Sprite.Header.FrameCount),
                      std::string(Name));
  if (Result == TXPFFrameResult::CutShort)
    return ReadFailed(TErrorKind::CutShort, "frame " + std::to_string(Frame) + " is cut short", std::string(Name));
  return ReadDone();
}

void KeepFirst(std::optional<TError>& Kept, const TReadStatus& Drawn) {
  if (!Kept && !Drawn) Kept = Drawn.Error();
}

TDrawn FramesOverBlack(const TSprite& Sprite, int First, int Count, std::string_view Name) {
  TDrawn drawn{TSpriteImage::Filled(Sprite.Header.Width * Count, Sprite.Header.Height, Black565), std::nullopt};
  for (int k = 0; k < Count; ++k) {
    const auto frame = static_cast<std::uint16_t>(First + k);
    const TXPFFrameResult result =
        DecodeXPFFrame(Sprite.Bytes, Sprite.Header, frame, FrameRows(drawn.Image, Sprite.Header, k));
    // A failure does not end the loop, so the frames after it are still drawn.
    KeepFirst(drawn.Problem, FrameDrawn(Sprite, frame, result, Name));
  }
  return drawn;
}
