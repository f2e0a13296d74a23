// XPF sprites are read straight from the archive entry: the header once, then
// one frame per call, each control byte fetched from the (buffered) archive
// reader and each run's pixels in one read, copied straight into the caller's
// rows.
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
#include "sprites/XPFDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr std::int32_t FlagsOffset = 0;
constexpr std::int32_t SizeFieldsOffset = 2;
constexpr std::int32_t OffsetTableStart = 14;
constexpr std::int64_t OffsetValueSize = 4;
constexpr std::int64_t RectangleSize = 8;
constexpr std::int64_t SkipBlockUnit = 4;
constexpr std::uint16_t NoPixels = 0xFFFF;
constexpr std::int32_t BoundsStartMin = 65535;
constexpr std::int32_t BoundsStartMax = 0;

// Little-endian value of exactly sizeof(T) bytes; nothing when the entry's end
// cuts it short.
template <typename T>
[[gnu::always_inline]] inline std::optional<T> ReadLE(TZarnStream& archive) {
  std::uint8_t bytes[sizeof(T)];
  if (archive.ReadBuf(bytes, static_cast<std::int32_t>(sizeof(T))) != static_cast<std::int32_t>(sizeof(T))) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) {
    value = (value << 8) | bytes[i];
  }
  return static_cast<T>(value);
}

struct TFrameRect {
  std::uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool HasPixels() const { return Right != NoPixels && Bottom != NoPixels; }
};

std::optional<TFrameRect> ReadFrameRect(TZarnStream& archive) {
  const auto left = ReadLE<std::uint16_t>(archive);
  const auto top = ReadLE<std::uint16_t>(archive);
  const auto right = ReadLE<std::uint16_t>(archive);
  const auto bottom = ReadLE<std::uint16_t>(archive);
  if (!left || !top || !right || !bottom) {
    return std::nullopt;
  }
  return TFrameRect{*left, *top, *right, *bottom};
}

// Positions are 32-bit in the archive reader; a table value that does not fit
// would turn negative there and reach bytes before the entry.
bool SeekInside(TZarnStream& archive, std::int64_t pos) {
  if (pos < 0 || pos > archive.FileSize()) {
    return false;
  }
  archive.SeekFile(static_cast<std::int32_t>(pos));
  return true;
}

std::int64_t RectangleOffset(const TXPFHeader& header, std::uint16_t frame) {
  return OffsetTableStart + OffsetValueSize * (std::int64_t{header.FrameCount} + 1) + RectangleSize * frame;
}

std::int64_t FrameOffsetValue(std::uint16_t frame) { return OffsetTableStart + OffsetValueSize * frame; }

// An empty frame is recognised by its rectangle alone; a rectangle whose
// corner lies beyond the sprite is not taken as empty, even with no extent.
bool IsEmptyFrame(const TFrameRect& rect, const TXPFHeader& header) {
  return rect.Left <= header.Width && rect.Top <= header.Height && rect.Right == NoPixels && rect.Bottom == NoPixels;
}

// Where the next pixel of a frame goes. Column and row are 64-bit: a long
// hostile frame may advance rows far beyond any int.
class TFrameCursor {
 public:
  TFrameCursor(const TPixelRows16& bitmap, std::uint16_t rowLength, std::uint8_t startRow)
      : bitmap_(bitmap), rowLength_(rowLength), y_(startRow) {}

  // True when the skip finished the row (no run length follows).
  bool Skip(std::uint8_t count) {
    x_ += count;
    return FinishRowIfFull();
  }

  // `count` little-endian pixels from `bytes`, from the current column on; the
  // ones that fall outside the bitmap are dropped.
  void PutRun(const std::uint8_t* bytes, std::int64_t count) {
    const std::int64_t inside = InsideCount(count);
    if (inside > 0) {
      std::uint16_t* out = bitmap_.Row(static_cast<int>(y_)) + x_;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, bytes, static_cast<std::size_t>(inside) * sizeof(std::uint16_t));
      } else {
        for (std::int64_t i = 0; i < inside; ++i)
          out[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      }
    }
    x_ += count;
  }

  void PutFill(std::uint16_t pixel, std::int64_t count) {
    const std::int64_t inside = InsideCount(count);
    if (inside > 0) {
      std::uint16_t* out = bitmap_.Row(static_cast<int>(y_)) + x_;
      std::fill(out, out + inside, pixel);
    }
    x_ += count;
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
  // How many of `count` pixels from the current column land inside the bitmap.
  std::int64_t InsideCount(std::int64_t count) const {
    if (bitmap_.First == nullptr || y_ >= bitmap_.Height || x_ >= bitmap_.Width) return 0;
    return std::min<std::int64_t>(count, bitmap_.Width - x_);
  }

  const TPixelRows16& bitmap_;
  std::int64_t rowLength_;
  std::int64_t x_ = 0;
  std::int64_t y_;
};

constexpr std::int32_t PixelSize = 2;
constexpr std::int32_t MaxRunLength = std::numeric_limits<std::uint8_t>::max();

// Stored-pixel runs: r values of 2 bytes each, fetched in one read. False when
// the entry ends inside; the pixels it delivered whole are still drawn, as
// reading them one at a time would have drawn them.
bool StoredRun(TZarnStream& archive, TFrameCursor& cursor, std::uint8_t length) {
  if (length == 0) {
    return true;
  }
  std::uint8_t bytes[PixelSize * MaxRunLength];
  const std::int32_t wanted = PixelSize * length;
  const std::int32_t got = std::max(archive.ReadBuf(bytes, wanted), std::int32_t{0});
  cursor.PutRun(bytes, got / PixelSize);
  return got == wanted;
}

// Fill runs carry no data: every pixel takes the fill colour.
bool FillRun(TZarnStream&, TFrameCursor& cursor, std::uint8_t length) {
  cursor.PutFill(XPFFillColour, length);
  return true;
}

// One group: a skip, then (unless the skip ended the row) a run. False when
// the entry ends inside it. The run body is a template argument so that the
// per-group work compiles into one loop for each coding.
template <typename TRunBody>
bool DecodeGroup(TZarnStream& archive, TFrameCursor& cursor, TRunBody runBody) {
  const auto skip = ReadLE<std::uint8_t>(archive);
  if (!skip) {
    return false;
  }
  if (cursor.Skip(*skip)) {
    return true;
  }
  const auto length = ReadLE<std::uint8_t>(archive);
  if (!length || !runBody(archive, cursor, *length)) {
    return false;
  }
  cursor.FinishRowIfFull();
  return true;
}

// The frame's data range from its two offset table values.
struct TFrameRange {
  std::uint32_t Start = 0, End = 0;
};

std::optional<TFrameRange> ReadFrameRange(TZarnStream& archive, std::uint16_t frame) {
  if (!SeekInside(archive, FrameOffsetValue(frame))) {
    return std::nullopt;
  }
  const auto start = ReadLE<std::uint32_t>(archive);
  if (!start || !SeekInside(archive, FrameOffsetValue(frame) + OffsetValueSize)) {
    return std::nullopt;
  }
  const auto end = ReadLE<std::uint32_t>(archive);
  if (!end) {
    return std::nullopt;
  }
  return TFrameRange{*start, *end};
}

// Optional block of 4n bytes in front of the frame data.
bool PassSkipBlock(TZarnStream& archive) {
  const auto blocks = ReadLE<std::uint8_t>(archive);
  return blocks && SeekInside(archive, std::int64_t{archive.FilePos()} + SkipBlockUnit * *blocks);
}

template <typename TRunBody>
void DecodeFrameWith(TZarnStream& archive, const TXPFHeader& header, std::uint16_t frame,
                     const TPixelRows16& bitmap, TRunBody runBody) {
  if (frame >= header.FrameCount || !SeekInside(archive, RectangleOffset(header, frame))) {
    return;
  }
  const auto rect = ReadFrameRect(archive);
  if (!rect || IsEmptyFrame(*rect, header)) {
    return;
  }
  const auto range = ReadFrameRange(archive, frame);
  if (!range || !SeekInside(archive, range->Start)) {
    return;
  }
  if ((header.Flags & XPFFlagSkipBlock) != 0 && !PassSkipBlock(archive)) {
    return;
  }
  const auto startRow = ReadLE<std::uint8_t>(archive);
  if (!startRow || !ReadLE<std::uint8_t>(archive)) {  // the second byte carries nothing we use
    return;
  }
  TFrameCursor cursor(bitmap, header.Width, *startRow);
  // A group that has started is read to its end, even past the end offset;
  // every group consumes at least one byte or ends the frame, so this stops.
  while (static_cast<std::uint32_t>(archive.FilePos()) < range->End) {
    if (!DecodeGroup(archive, cursor, runBody)) {
      return;
    }
  }
}

}  // namespace

bool XPFSizeAcceptable(const TXPFHeader& Header) {
  return std::int64_t{Header.Width} * std::int64_t{Header.Height} <= XPFMaxPixels;
}

bool ReadXPFHeader(TXPFHeader& Header, TZarnStream& Archive) {
  Archive.SeekFile(FlagsOffset);
  const auto flags = ReadLE<std::uint8_t>(Archive);
  if (!flags) {
    return false;
  }
  Header.Flags = *flags;

  Archive.SeekFile(SizeFieldsOffset);
  const auto width = ReadLE<std::uint16_t>(Archive);
  if (!width) {
    return false;
  }
  Header.Width = *width;
  const auto height = ReadLE<std::uint16_t>(Archive);
  if (!height) {
    return false;
  }
  Header.Height = *height;
  const auto word6 = ReadLE<std::uint16_t>(Archive);
  if (!word6) {
    return false;
  }
  Header.Word6 = *word6;
  const auto word8 = ReadLE<std::uint16_t>(Archive);
  if (!word8) {
    return false;
  }
  Header.Word8 = *word8;

  // The frame count is not stored: the table runs until a value reaches the
  // entry's size, which is where the last frame ends.
  const auto entrySize = static_cast<std::uint32_t>(Archive.FileSize());
  Header.FrameCount = 0;
  Archive.SeekFile(OffsetTableStart);
  for (;;) {
    const auto value = ReadLE<std::uint32_t>(Archive);
    if (!value) {
      return false;
    }
    if (*value >= entrySize) {
      break;
    }
    if (Header.FrameCount == std::numeric_limits<std::uint16_t>::max()) {
      return false;
    }
    ++Header.FrameCount;
  }

  TXPFRect bounds{BoundsStartMin, BoundsStartMin, BoundsStartMax, BoundsStartMax};
  for (std::uint32_t k = 0; k < Header.FrameCount; ++k) {
    const auto rect = ReadFrameRect(Archive);
    if (!rect) {
      return false;
    }
    if (!rect->HasPixels()) {
      continue;
    }
    bounds.Left = std::min<std::int32_t>(bounds.Left, rect->Left);
    bounds.Top = std::min<std::int32_t>(bounds.Top, rect->Top);
    bounds.Right = std::max<std::int32_t>(bounds.Right, rect->Right);
    bounds.Bottom = std::max<std::int32_t>(bounds.Bottom, rect->Bottom);
  }
  // Stored inclusive, kept exclusive.
  ++bounds.Right;
  ++bounds.Bottom;
  Header.Bounds = bounds;
  return true;
}

void DecodeXPFFrame(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame, const TPixelRows16& Bitmap) {
  Archive.SeekFile(0);
  // Fill wins when both codings are flagged.
  if ((Header.Flags & XPFFlagFill) != 0) {
    DecodeXPFFrameFill(Archive, Header, Frame, Bitmap);
  } else if ((Header.Flags & XPFFlagStored) != 0) {
    DecodeXPFFrame16(Archive, Header, Frame, Bitmap);
  }
}

void DecodeXPFFrame16(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame, const TPixelRows16& Bitmap) {
  DecodeFrameWith(Archive, Header, Frame, Bitmap,
                  [](TZarnStream& archive, TFrameCursor& cursor, std::uint8_t length) {
                    return StoredRun(archive, cursor, length);
                  });
}

void DecodeXPFFrameFill(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame,
                        const TPixelRows16& Bitmap) {
  DecodeFrameWith(Archive, Header, Frame, Bitmap,
                  [](TZarnStream& archive, TFrameCursor& cursor, std::uint8_t length) {
                    return FillRun(archive, cursor, length);
                  });
}
