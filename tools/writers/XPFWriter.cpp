// SPDX-License-Identifier: GPL-3.0-or-later
// Writes XPF sprites the way the game's own ones are laid out: header, offset
// table (frame count + 1 values, the last one the entry's size), frame
// rectangles, then each frame's run-length coded rows.
#include "tools/writers/XPFWriter.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>

#include "sprites/XPFDecoder.h"

namespace {

constexpr std::size_t HeaderSize = 14;
constexpr std::size_t OffsetValueSize = 4;
constexpr std::size_t RectangleSize = 8;
constexpr std::size_t HeaderTailSize = 4;  // offsets 10..13, never read
constexpr std::uint16_t NoPixels = 0xFFFF;
constexpr std::size_t MaxCount = 255;      // a skip or a run length is one byte
constexpr std::size_t MaxStartRow = 255;   // and so is the start row
constexpr std::uint8_t SkipBlockFiller = 0xCD;
constexpr std::size_t MaxFrames = std::numeric_limits<std::uint16_t>::max();

struct TRect {
  std::uint16_t Left = 0, Top = 0, Right = NoPixels, Bottom = NoPixels;
};

// The rectangle that the coded pixels cover, inclusive; nothing when none is coded.
std::optional<TRect> CodedRect(const TXPFFrameImage& Frame, std::size_t Width, std::size_t Height) {
  std::optional<TRect> rect;
  for (std::size_t y = 0; y < Height; ++y) {
    for (std::size_t x = 0; x < Width; ++x) {
      if (!Frame.Coded[y * Width + x]) {
        continue;
      }
      const auto cx = static_cast<std::uint16_t>(x);
      const auto cy = static_cast<std::uint16_t>(y);
      if (!rect) {
        rect = TRect{cx, cy, cx, cy};
      }
      rect->Left = std::min(rect->Left, cx);
      rect->Top = std::min(rect->Top, cy);
      rect->Right = std::max(rect->Right, cx);
      rect->Bottom = std::max(rect->Bottom, cy);
    }
  }
  return rect;
}

class TRowCoder {
 public:
  TRowCoder(TBytes& Out, const TXPFFrameImage& Frame, std::size_t Width, bool StoredPixels)
      : out_(Out), frame_(Frame), width_(Width), storedPixels_(StoredPixels) {}

  // One row, always ended: by a lone skip reaching the width or by a run reaching it.
  void CodeRow(std::size_t Y) {
    std::size_t x = 0;
    while (x < width_) {
      const std::size_t runStart = NextWhere(Y, x, true);
      if (runStart == width_) {
        EndRowWithSkip(width_ - x);
        return;
      }
      const std::size_t runEnd = NextWhere(Y, runStart, false);
      CodeRun(Y, runStart - x, runStart, runEnd - runStart);
      x = runEnd;
    }
  }

 private:
  std::size_t NextWhere(std::size_t Y, std::size_t X, bool Coded) const {
    while (X < width_ && frame_.Coded[Y * width_ + X] != Coded) {
      ++X;
    }
    return X;
  }

  // Skips within the row that are too long for a byte become skip 255 with run 0.
  void LongSkip(std::size_t& Skip) {
    while (Skip > MaxCount) {
      out_.push_back(static_cast<std::uint8_t>(MaxCount));
      out_.push_back(0);
      Skip -= MaxCount;
    }
  }

  void EndRowWithSkip(std::size_t Skip) {
    LongSkip(Skip);
    out_.push_back(static_cast<std::uint8_t>(Skip));
  }

  // Runs too long for a byte go on in groups with skip 0.
  void CodeRun(std::size_t Y, std::size_t Skip, std::size_t X, std::size_t Length) {
    LongSkip(Skip);
    out_.push_back(static_cast<std::uint8_t>(Skip));
    for (;;) {
      const std::size_t piece = std::min(Length, MaxCount);
      out_.push_back(static_cast<std::uint8_t>(piece));
      if (storedPixels_) {
        for (std::size_t i = 0; i < piece; ++i) {
          AppendLE16(out_, frame_.Pixels[Y * width_ + X + i]);
        }
      }
      X += piece;
      Length -= piece;
      if (Length == 0) {
        return;
      }
      out_.push_back(0);
    }
  }

  TBytes& out_;
  const TXPFFrameImage& frame_;
  std::size_t width_;
  bool storedPixels_;
};

TBytes CodeFrame(const TXPFSprite& Sprite, const TXPFFrameImage& Frame, const std::optional<TRect>& Rect) {
  TBytes out;
  if ((Sprite.Flags & XPFFlagSkipBlock) != 0) {
    out.push_back(Frame.SkipBlockLength);
    out.insert(out.end(), std::size_t{4} * Frame.SkipBlockLength, SkipBlockFiller);
  }
  // An empty frame keeps its start row bytes, so that its data is never of
  // length zero: a last frame starting at the entry's end would not be counted.
  const std::size_t firstRow = Rect ? Rect->Top : 0;
  const std::size_t startRow = std::min(firstRow, MaxStartRow);
  out.push_back(static_cast<std::uint8_t>(startRow));
  out.push_back(0);
  if (!Rect) {
    return out;
  }
  const bool storedPixels = (Sprite.Flags & XPFFlagFill) == 0;
  TRowCoder coder(out, Frame, Sprite.Width, storedPixels);
  // Rows between the highest start row a byte can hold and the first coded
  // row are coded as empty rows.
  for (std::size_t y = startRow; y <= Rect->Bottom; ++y) {
    coder.CodeRow(y);
  }
  return out;
}

void CheckSprite(const TXPFSprite& Sprite) {
  if (Sprite.Frames.size() > MaxFrames) {
    throw std::invalid_argument("EncodeXPF: more frames than a 16-bit count holds");
  }
  const std::size_t pixels = std::size_t{Sprite.Width} * Sprite.Height;
  for (const auto& frame : Sprite.Frames) {
    if (frame.Pixels.size() != pixels || frame.Coded.size() != pixels) {
      throw std::invalid_argument("EncodeXPF: frame image does not match the sprite's size");
    }
  }
}

}  // namespace

TBytes EncodeXPF(const TXPFSprite& Sprite) {
  CheckSprite(Sprite);
  const std::size_t frameCount = Sprite.Frames.size();
  std::vector<std::optional<TRect>> rects;
  std::vector<TBytes> data;
  for (const auto& frame : Sprite.Frames) {
    rects.push_back(CodedRect(frame, Sprite.Width, Sprite.Height));
    data.push_back(CodeFrame(Sprite, frame, rects.back()));
  }

  TBytes out;
  out.push_back(Sprite.Flags);
  out.push_back(0);
  AppendLE16(out, Sprite.Width);
  AppendLE16(out, Sprite.Height);
  AppendLE16(out, Sprite.Word6);
  AppendLE16(out, Sprite.Word8);
  out.insert(out.end(), HeaderTailSize, 0);

  std::size_t offset = HeaderSize + OffsetValueSize * (frameCount + 1) + RectangleSize * frameCount;
  for (const auto& bytes : data) {
    AppendLE32(out, static_cast<std::uint32_t>(offset));
    offset += bytes.size();
  }
  AppendLE32(out, static_cast<std::uint32_t>(offset));  // the entry's size

  for (const auto& rect : rects) {
    const TRect r = rect.value_or(TRect{});
    AppendLE16(out, r.Left);
    AppendLE16(out, r.Top);
    AppendLE16(out, r.Right);
    AppendLE16(out, r.Bottom);
  }
  for (const auto& bytes : data) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

TXPFFrameImage SolidFrame(std::uint16_t Width, std::uint16_t Height, std::uint16_t Colour) {
  const std::size_t pixels = std::size_t{Width} * Height;
  TXPFFrameImage frame;
  frame.Pixels.assign(pixels, Colour);
  frame.Coded.assign(pixels, true);
  return frame;
}
