// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline JPEG pictures made with libjpeg's compressor.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/writers/ArchiveWriter.h"

// Halved chroma is libjpeg's default; full chroma keeps small blocks of colour exact.
enum class TChroma { Halved, Full };

// rgb holds width x height pixels as R, G, B bytes, rows top to bottom.
TBytes EncodeJpeg(int Width, int Height, const std::vector<std::uint8_t>& Rgb, int Quality = 85,
                  TChroma Chroma = TChroma::Halved);
