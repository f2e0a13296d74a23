// zarntool's every use of the archive reader and the sprite decoder, kept in
// one place: an entry's bytes, and a sprite's frames as 5-6-5 pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ZarnStream.h"
#include "sprites/XPFDecoder.h"

// The bytes of the entry FindFile selects for the name, as TZarnStream::ReadEntry
// hands them out; nullopt when FindFile finds no entry of a size above 0.
std::optional<std::vector<std::uint8_t>> ReadEntryBytes(TZarnStream& archive, const std::string& name);

// Frames of a sprite side by side in one row, frame 0 leftmost.
struct TSpriteStrip {
  TXPFHeader Header;
  int Width = 0;   // Header.Width times the number of frames drawn
  int Height = 0;
  std::vector<std::uint16_t> Pixels;  // row after row; pixels no frame codes hold XPFFillColour
};

enum class TSpriteResult { Done, NoEntry, NoHeader, NoSuchFrame, TooLarge };

// Draws frame `frame` (every frame when nullopt) of the named sprite, each over
// the fill colour, as the viewer's decoder draws it.
TSpriteResult DecodeSpriteStrip(TZarnStream& archive, const std::string& name, std::optional<int> frame,
                                TSpriteStrip& strip);
