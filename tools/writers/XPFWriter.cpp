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
std::optional<TRect> CodedRect(const TXPFFrameImage& frame, std::size_t width, std::size_t height) {
  std::optional<TRect> rect;
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      if (!frame.Coded[y * width + x]) {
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
  TRowCoder(TBytes& out, const TXPFFrameImage& frame, std::size_t width, bool storedPixels)
      : out_(out), frame_(frame), width_(width), storedPixels_(storedPixels) {}

  // One row, always ended: by a lone skip reaching the width or by a run reaching it.
  void CodeRow(std::size_t y) {
    std::size_t x = 0;
    while (x < width_) {
      const std::size_t runStart = NextWhere(y, x, true);
      if (runStart == width_) {
        EndRowWithSkip(width_ - x);
        return;
      }
      const std::size_t runEnd = NextWhere(y, runStart, false);
      CodeRun(y, runStart - x, runStart, runEnd - runStart);
      x = runEnd;
    }
  }

 private:
  std::size_t NextWhere(std::size_t y, std::size_t x, bool coded) const {
    while (x < width_ && frame_.Coded[y * width_ + x] != coded) {
      ++x;
    }
    return x;
  }

  // Skips within the row that are too long for a byte become skip 255 with run 0.
  void LongSkip(std::size_t& skip) {
    while (skip > MaxCount) {
      out_.push_back(static_cast<std::uint8_t>(MaxCount));
      out_.push_back(0);
      skip -= MaxCount;
    }
  }

  void EndRowWithSkip(std::size_t skip) {
    LongSkip(skip);
    out_.push_back(static_cast<std::uint8_t>(skip));
  }

  // Runs too long for a byte go on in groups with skip 0.
  void CodeRun(std::size_t y, std::size_t skip, std::size_t x, std::size_t length) {
    LongSkip(skip);
    out_.push_back(static_cast<std::uint8_t>(skip));
    for (;;) {
      const std::size_t piece = std::min(length, MaxCount);
      out_.push_back(static_cast<std::uint8_t>(piece));
      if (storedPixels_) {
        for (std::size_t i = 0; i < piece; ++i) {
          AppendLE16(out_, frame_.Pixels[y * width_ + x + i]);
        }
      }
      x += piece;
      length -= piece;
      if (length == 0) {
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

TBytes CodeFrame(const TXPFSprite& sprite, const TXPFFrameImage& frame, const std::optional<TRect>& rect) {
  TBytes out;
  if ((sprite.Flags & XPFFlagSkipBlock) != 0) {
    out.push_back(frame.SkipBlockLength);
    out.insert(out.end(), std::size_t{4} * frame.SkipBlockLength, SkipBlockFiller);
  }
  // An empty frame keeps its start row bytes, so that its data is never of
  // length zero: a last frame starting at the entry's end would not be counted.
  const std::size_t firstRow = rect ? rect->Top : 0;
  const std::size_t startRow = std::min(firstRow, MaxStartRow);
  out.push_back(static_cast<std::uint8_t>(startRow));
  out.push_back(0);
  if (!rect) {
    return out;
  }
  const bool storedPixels = (sprite.Flags & XPFFlagFill) == 0;
  TRowCoder coder(out, frame, sprite.Width, storedPixels);
  // Rows between the highest start row a byte can hold and the first coded
  // row are coded as empty rows.
  for (std::size_t y = startRow; y <= rect->Bottom; ++y) {
    coder.CodeRow(y);
  }
  return out;
}

void CheckSprite(const TXPFSprite& sprite) {
  if (sprite.Frames.size() > MaxFrames) {
    throw std::invalid_argument("EncodeXPF: more frames than a 16-bit count holds");
  }
  const std::size_t pixels = std::size_t{sprite.Width} * sprite.Height;
  for (const auto& frame : sprite.Frames) {
    if (frame.Pixels.size() != pixels || frame.Coded.size() != pixels) {
      throw std::invalid_argument("EncodeXPF: frame image does not match the sprite's size");
    }
  }
}

}  // namespace

TBytes EncodeXPF(const TXPFSprite& sprite) {
  CheckSprite(sprite);
  const std::size_t frameCount = sprite.Frames.size();
  std::vector<std::optional<TRect>> rects;
  std::vector<TBytes> data;
  for (const auto& frame : sprite.Frames) {
    rects.push_back(CodedRect(frame, sprite.Width, sprite.Height));
    data.push_back(CodeFrame(sprite, frame, rects.back()));
  }

  TBytes out;
  out.push_back(sprite.Flags);
  out.push_back(0);
  AppendLE16(out, sprite.Width);
  AppendLE16(out, sprite.Height);
  AppendLE16(out, sprite.Word6);
  AppendLE16(out, sprite.Word8);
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

TXPFFrameImage SolidFrame(std::uint16_t width, std::uint16_t height, std::uint16_t colour) {
  const std::size_t pixels = std::size_t{width} * height;
  TXPFFrameImage frame;
  frame.Pixels.assign(pixels, colour);
  frame.Coded.assign(pixels, true);
  return frame;
}
