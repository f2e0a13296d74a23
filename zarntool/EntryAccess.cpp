/*
 * Fetches a named archive entry and, when it is a sprite, decodes one frame or all of them into a
 * single row of 16-bit pixels, settling every refusal before the pixel buffer is sized.
 */
#include "zarntool/EntryAccess.h"

std::optional<std::vector<std::uint8_t>> ReadEntryBytes(TZarnStream& archive, const std::string& name) {
  // ReadEntry takes no name: it reads the entry FindFile has just selected, so the two calls must
  // stay in this order.
  if (archive.FindFile(name) <= 0) return std::nullopt;
  return archive.ReadEntry();
}

TSpriteResult DecodeSpriteStrip(TZarnStream& archive, const std::string& name, std::optional<int> frame,
                                TSpriteStrip& strip) {
  const std::optional<std::vector<std::uint8_t>> sprite = ReadEntryBytes(archive, name);
  if (!sprite) return TSpriteResult::NoEntry;
  // The header goes straight into the caller's strip, so NoSuchFrame and TooLarge return with it
  // filled in but Pixels untouched.
  if (!ReadXPFHeader(strip.Header, *sprite)) return TSpriteResult::NoHeader;
  const TXPFHeader& header = strip.Header;
  if (frame && (*frame < 0 || *frame >= header.FrameCount)) return TSpriteResult::NoSuchFrame;
  const int first = frame.value_or(0);
  const int count = frame ? 1 : header.FrameCount;
  if (count == 0) return TSpriteResult::NoSuchFrame;
  // The whole strip is held to the decoder's own limit for one bitmap.
  const std::int64_t pixels = std::int64_t{header.Width} * count * header.Height;
  // A zero width or height also ends here, as TooLarge.
  if (!XPFSizeAcceptable(header) || pixels > XPFMaxPixels || pixels == 0) return TSpriteResult::TooLarge;

  strip.Width = header.Width * count;
  strip.Height = header.Height;
  strip.Pixels.assign(static_cast<std::size_t>(pixels), XPFFillColour);
  for (int k = 0; k < count; ++k) {
    TPixelRows16 rows;
    // Frames share rows, so each starts Width pixels after the last but steps by the whole strip:
    // three 32-pixel frames give a 192-byte stride, frame 2 starting at pixel 64.
    rows.First = reinterpret_cast<std::uint8_t*>(strip.Pixels.data() + std::size_t{header.Width} * k);
    rows.Stride = static_cast<std::ptrdiff_t>(strip.Width) * static_cast<std::ptrdiff_t>(sizeof(std::uint16_t));
    rows.Width = header.Width;
    rows.Height = header.Height;
    DecodeXPFFrame(*sprite, header, static_cast<std::uint16_t>(first + k), rows);
  }
  return TSpriteResult::Done;
}
