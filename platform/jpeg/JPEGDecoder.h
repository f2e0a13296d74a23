// SPDX-License-Identifier: GPL-3.0-or-later
// The unit pictures: baseline JPEG, decoded full size into 24-bit rows. The
// window draws with this decoder and the install check asks the same library
// whether a picture can be read, so the two cannot disagree about a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "data/Result.h"

// Pictures above this many pixels are refused before anything is allocated;
// a unit picture is a few hundred pixels square.
constexpr std::int64_t JPEGMaxPixels = std::int64_t{1} << 26;

// Where the decoded rows go: row 0, and the bytes from one row to the next.
// Each row takes Width pixels of R, G, B bytes; a stride of 0 decodes every
// row into the same one.
struct TRgbRows {
  std::uint8_t* First = nullptr;
  std::ptrdiff_t Stride = 0;
};
// Asked once the picture's size is known, before any row is decoded.
using TRgbRowsFor = std::function<TRgbRows(int Width, int Height)>;

// Decodes Bytes (accurate DCT, fancy upsampling, no dithering, scale 1/1) into
// the rows RowsFor lends. A picture cut short decodes what it has, and bytes
// after its last row are ignored. Fails with Malformed and the library's
// words, or TooLarge above JPEGMaxPixels; the rows may then be partly written.
TReadStatus DecodeJPEG(std::span<const std::uint8_t> Bytes, const TRgbRowsFor& RowsFor);

// Whether DecodeJPEG reads Bytes, and if not what it says, without making the
// pixels: the same library reads all of the picture's coded data as a full
// decoding does, and only what turns coefficients into pixels works on an
// eighth of each side. The install check asks this of every unit picture.
TReadStatus CheckJPEG(std::span<const std::uint8_t> Bytes);
