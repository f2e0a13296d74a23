// SPDX-License-Identifier: GPL-3.0-or-later
// XPF sprites are decoded from the bytes of their archive entry: the header
// once, then one frame per call, each run's pixels copied straight into the
// caller's rows.
//
// Choices where the data is malformed:
// - A header value that the entry's end cuts short (1 to 3 of 4 bytes, 1 of 2)
//   counts as a failed read, like one that delivers nothing.
// - An offset table of more than 65535 frames cannot be counted in the 16-bit
//   frame count, so the header read fails instead of wrapping around.
// - A pixel that the data places at or beyond the bitmap's width, or on a row
//   the bitmap does not have, is dropped and decoding goes on: its bytes are
//   still consumed, so everything after it lands where the data says.
// - The bitmap's own Width and Height bound the writes; the header's Width is
//   the row length of the coding, whatever the bitmap's size.
// - A sprite whose frames together are larger than its bytes could code
//   (XPFSpriteAcceptable) is not for decoding: its header is damaged, and the
//   callers treat it as a sprite that cannot be read. Rows above a frame's
//   start row and below its last group are coded by nothing, so a large
//   sprite made mostly of such rows falls outside the bound too; a small one
//   (XPFAlwaysAcceptablePixels) never does, and the header and tables count
//   as bytes that code.
#include "sprites/XPFDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "data/ByteReader.h"

namespace {

constexpr std::size_t FlagsOffset = 0;
constexpr std::size_t SizeFieldsOffset = 2;
constexpr std::size_t OffsetTableStart = 14;
constexpr std::size_t OffsetValueSize = 4;
constexpr std::size_t RectangleSize = 8;
constexpr std::size_t SkipBlockUnit = 4;
constexpr std::uint16_t NoPixels = 0xFFFF;
constexpr std::int32_t BoundsStartMin = 65535;
constexpr std::int32_t BoundsStartMax = 0;

struct TFrameRect {
  std::uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool HasPixels() const { return Right != NoPixels && Bottom != NoPixels; }
};

std::optional<TFrameRect> ReadFrameRect(TByteReader& In) {
  TFrameRect rect;
  rect.Left = In.ReadLE16();
  rect.Top = In.ReadLE16();
  rect.Right = In.ReadLE16();
  rect.Bottom = In.ReadLE16();
  if (!In.Ok()) return std::nullopt;
  return rect;
}

std::size_t RectangleOffset(const TXPFHeader& Header, std::uint16_t Frame) {
  return OffsetTableStart + OffsetValueSize * (std::size_t{Header.FrameCount} + 1) + RectangleSize * Frame;
}

std::size_t FrameOffsetValue(std::uint16_t Frame) { return OffsetTableStart + OffsetValueSize * Frame; }

// An empty frame is recognised by its rectangle alone; a rectangle whose
// corner lies beyond the sprite is not taken as empty, even with no extent.
bool IsEmptyFrame(const TFrameRect& Rect, const TXPFHeader& Header) {
  return Rect.Left <= Header.Width && Rect.Top <= Header.Height && Rect.Right == NoPixels && Rect.Bottom == NoPixels;
}

// Where the next pixel of a frame goes. Column and row are 64-bit: a long
// hostile frame may advance rows far beyond any int.
class TFrameCursor {
 public:
  TFrameCursor(const TPixelRows16& Bitmap, std::uint16_t RowLength, std::uint8_t StartRow)
      : bitmap_(Bitmap), rowLength_(RowLength), y_(StartRow) {}

  // True when the skip finished the row (no run length follows).
  bool Skip(std::uint8_t Count) {
    x_ += Count;
    return FinishRowIfFull();
  }

  // Little-endian pixels from `Bytes`, from the current column on; the ones
  // that fall outside the bitmap are dropped.
  void PutRun(std::span<const std::uint8_t> Bytes) {
    const auto count = static_cast<std::int64_t>(Bytes.size() / sizeof(std::uint16_t));
    const std::int64_t inside = InsideCount(count);
    if (inside > 0) {
      std::uint16_t* out = bitmap_.Row(static_cast<int>(y_)) + x_;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, Bytes.data(), static_cast<std::size_t>(inside) * sizeof(std::uint16_t));
      } else {
        for (std::int64_t i = 0; i < inside; ++i)
          out[i] = static_cast<std::uint16_t>(Bytes[static_cast<std::size_t>(2 * i)] |
                                              Bytes[static_cast<std::size_t>(2 * i + 1)] << 8);
      }
      MarkCoded(inside);
    }
    x_ += count;
  }

  void PutFill(std::uint16_t Pixel, std::int64_t Count) {
    const std::int64_t inside = InsideCount(Count);
    if (inside > 0) {
      std::uint16_t* out = bitmap_.Row(static_cast<int>(y_)) + x_;
      std::fill(out, out + inside, Pixel);
      MarkCoded(inside);
    }
    x_ += Count;
  }

  bool FinishRowIfFull() {
    if (x_ < rowLength_) {
      return false;
    }
    ++y_;
    x_ = 0;
    return true;
  }

 private:
  void MarkCoded(std::int64_t Inside) {
    if (bitmap_.CodedFirst != nullptr)
      std::memset(bitmap_.CodedRow(static_cast<int>(y_)) + x_, 1, static_cast<std::size_t>(Inside));
  }

  // How many of `Count` pixels from the current column land inside the bitmap.
  std::int64_t InsideCount(std::int64_t Count) const {
    if (bitmap_.First == nullptr || y_ >= bitmap_.Height || x_ >= bitmap_.Width) return 0;
    return std::min<std::int64_t>(Count, bitmap_.Width - x_);
  }

  const TPixelRows16& bitmap_;
  std::int64_t rowLength_;
  std::int64_t x_ = 0;
  std::int64_t y_;
};

constexpr std::size_t PixelSize = 2;

// Stored-pixel runs: r values of 2 bytes each. False when the sprite ends
// inside; the pixels it holds whole are still drawn, as reading them one at a
// time would have drawn them.
bool StoredRun(TByteReader& In, TFrameCursor& Cursor, std::uint8_t Length) {
  const std::size_t wanted = PixelSize * Length;
  const std::size_t available = std::min(wanted, In.Remaining());
  Cursor.PutRun(In.ReadBytes(available));
  return available == wanted;
}

// Fill runs carry no data: every pixel takes the fill colour.
bool FillRun(TByteReader&, TFrameCursor& Cursor, std::uint8_t Length) {
  Cursor.PutFill(XPFFillColour, Length);
  return true;
}

// One group: a skip, then (unless the skip ended the row) a run. False when
// the sprite ends inside it. The run body is a template argument so that the
// per-group work compiles into one loop for each coding.
template <typename TRunBody>
bool DecodeGroup(TByteReader& In, TFrameCursor& Cursor, TRunBody RunBody) {
  const std::uint8_t skip = In.ReadU8();
  if (!In.Ok()) return false;
  if (Cursor.Skip(skip)) return true;
  const std::uint8_t length = In.ReadU8();
  if (!In.Ok() || !RunBody(In, Cursor, length)) return false;
  Cursor.FinishRowIfFull();
  return true;
}

template <typename TRunBody>
TXPFFrameResult DecodeFrameWith(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                std::uint16_t Frame, const TPixelRows16& Bitmap, TRunBody RunBody) {
  if (Frame >= Header.FrameCount) return TXPFFrameResult::Nothing;
  TByteReader in(Sprite);
  in.Seek(RectangleOffset(Header, Frame));
  const auto rect = ReadFrameRect(in);
  if (!rect) return TXPFFrameResult::CutShort;
  if (IsEmptyFrame(*rect, Header)) return TXPFFrameResult::Nothing;

  // Where the frame's data starts and ends: two neighbouring table values.
  in.Seek(FrameOffsetValue(Frame));
  const std::uint32_t start = in.ReadLE32();
  const std::uint32_t end = in.ReadLE32();
  in.Seek(start);
  if ((Header.Flags & XPFFlagSkipBlock) != 0) {
    const std::uint8_t blocks = in.ReadU8();
    in.Skip(SkipBlockUnit * blocks);
  }
  const std::uint8_t startRow = in.ReadU8();
  in.Skip(1);  // the second byte carries nothing we use
  if (!in.Ok()) return TXPFFrameResult::CutShort;

  TFrameCursor cursor(Bitmap, Header.Width, startRow);
  // A group that has started is read to its end, even past the end offset;
  // every group consumes at least one byte or ends the frame, so this stops.
  while (in.Position() < end) {
    if (!DecodeGroup(in, cursor, RunBody)) return TXPFFrameResult::CutShort;
  }
  return TXPFFrameResult::Complete;
}

}  // namespace

bool XPFSizeAcceptable(const TXPFHeader& Header) {
  return std::int64_t{Header.Width} * std::int64_t{Header.Height} <= XPFMaxPixels;
}

bool XPFSpriteAcceptable(const TXPFHeader& Header, std::size_t EntrySize) {
  if (!XPFSizeAcceptable(Header)) return false;
  // At most 65535 frames of at most XPFMaxPixels each: well inside 64 bits.
  const std::uint64_t area =
      std::uint64_t{Header.FrameCount} * std::uint64_t{Header.Width} * std::uint64_t{Header.Height};
  if (area <= std::uint64_t{XPFAlwaysAcceptablePixels}) return true;
  // An entry too large for the product is larger than any area a header can claim.
  if (std::uint64_t{EntrySize} > std::numeric_limits<std::uint64_t>::max() / XPFMaxPixelsPerByte) return true;
  return area <= std::uint64_t{EntrySize} * std::uint64_t{XPFMaxPixelsPerByte};
}

TReadResult<TXPFHeader> ReadXPFHeader(std::span<const std::uint8_t> Sprite) {
  // Every way a header fails is one to the sprite's users: the sprite cannot be drawn.
  const auto unreadable = [] { return ReadFailed(TErrorKind::Malformed, "no readable sprite header"); };
  TXPFHeader header;
  TByteReader in(Sprite);
  in.Seek(FlagsOffset);
  header.Flags = in.ReadU8();
  in.Seek(SizeFieldsOffset);
  header.Width = in.ReadLE16();
  header.Height = in.ReadLE16();
  header.Word6 = in.ReadLE16();
  header.Word8 = in.ReadLE16();
  if (!in.Ok()) return unreadable();

  // The frame count is not stored: the table runs until a value reaches the
  // entry's size, which is where the last frame ends.
  const std::size_t entrySize = Sprite.size();
  in.Seek(OffsetTableStart);
  for (;;) {
    const std::uint32_t value = in.ReadLE32();
    if (!in.Ok()) return unreadable();
    if (value >= entrySize) break;
    if (header.FrameCount == std::numeric_limits<std::uint16_t>::max()) return unreadable();
    ++header.FrameCount;
  }

  TXPFRect bounds{BoundsStartMin, BoundsStartMin, BoundsStartMax, BoundsStartMax};
  for (std::uint32_t k = 0; k < header.FrameCount; ++k) {
    const auto rect = ReadFrameRect(in);
    if (!rect) return unreadable();
    if (!rect->HasPixels()) continue;
    bounds.Left = std::min<std::int32_t>(bounds.Left, rect->Left);
    bounds.Top = std::min<std::int32_t>(bounds.Top, rect->Top);
    bounds.Right = std::max<std::int32_t>(bounds.Right, rect->Right);
    bounds.Bottom = std::max<std::int32_t>(bounds.Bottom, rect->Bottom);
  }
  // Stored inclusive, kept exclusive.
  ++bounds.Right;
  ++bounds.Bottom;
  header.Bounds = bounds;
  return header;
}

TXPFFrameResult DecodeXPFFrame(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header, std::uint16_t Frame,
                               const TPixelRows16& Bitmap) {
  // Fill wins when both codings are flagged.
  if ((Header.Flags & XPFFlagFill) != 0) return DecodeXPFFrameFill(Sprite, Header, Frame, Bitmap);
  if ((Header.Flags & XPFFlagStored) != 0) return DecodeXPFFrame16(Sprite, Header, Frame, Bitmap);
  return TXPFFrameResult::Nothing;
}

TXPFFrameResult DecodeXPFFrame16(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                 std::uint16_t Frame, const TPixelRows16& Bitmap) {
  return DecodeFrameWith(Sprite, Header, Frame, Bitmap, [](TByteReader& In, TFrameCursor& Cursor, std::uint8_t Length) {
    return StoredRun(In, Cursor, Length);
  });
}

TXPFFrameResult DecodeXPFFrameFill(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                   std::uint16_t Frame, const TPixelRows16& Bitmap) {
  return DecodeFrameWith(Sprite, Header, Frame, Bitmap, [](TByteReader& In, TFrameCursor& Cursor, std::uint8_t Length) {
    return FillRun(In, Cursor, Length);
  });
}
