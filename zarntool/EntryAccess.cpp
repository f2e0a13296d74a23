#include "zarntool/EntryAccess.h"

#include <algorithm>

std::optional<std::vector<std::uint8_t>> ReadEntryBytes(TZarnStream& archive, const std::string& name) {
  const std::int32_t size = archive.FindFile(name);
  if (size <= 0) return std::nullopt;
  // An index can claim more than the file holds; nothing beyond the file is allocated.
  const std::int64_t start = archive.Index[static_cast<std::size_t>(archive.Current)].Offset;
  const std::int64_t available = std::max<std::int64_t>(0, archive.ArchiveSize - start);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::int64_t>(size, available)));
  archive.SeekFile(0);
  const std::int32_t got =
      bytes.empty() ? 0 : archive.ReadBuf(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
  return bytes;
}

TSpriteResult DecodeSpriteStrip(TZarnStream& archive, const std::string& name, std::optional<int> frame,
                                TSpriteStrip& strip) {
  if (archive.FindFile(name) <= 0) return TSpriteResult::NoEntry;
  if (!ReadXPFHeader(strip.Header, archive)) return TSpriteResult::NoHeader;
  const TXPFHeader& header = strip.Header;
  if (frame && (*frame < 0 || *frame >= header.FrameCount)) return TSpriteResult::NoSuchFrame;
  const int first = frame.value_or(0);
  const int count = frame ? 1 : header.FrameCount;
  if (count == 0) return TSpriteResult::NoSuchFrame;
  // The whole strip is held to the decoder's own limit for one bitmap.
  const std::int64_t pixels = std::int64_t{header.Width} * count * header.Height;
  if (!XPFSizeAcceptable(header) || pixels > XPFMaxPixels || pixels == 0) return TSpriteResult::TooLarge;

  strip.Width = header.Width * count;
  strip.Height = header.Height;
  strip.Pixels.assign(static_cast<std::size_t>(pixels), XPFFillColour);
  for (int k = 0; k < count; ++k) {
    TPixelRows16 rows;
    rows.First = reinterpret_cast<std::uint8_t*>(strip.Pixels.data() + std::size_t{header.Width} * k);
    rows.Stride = static_cast<std::ptrdiff_t>(strip.Width) * static_cast<std::ptrdiff_t>(sizeof(std::uint16_t));
    rows.Width = header.Width;
    rows.Height = header.Height;
    DecodeXPFFrame(archive, header, static_cast<std::uint16_t>(first + k), rows);
  }
  return TSpriteResult::Done;
}
