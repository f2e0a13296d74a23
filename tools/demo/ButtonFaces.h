// SPDX-License-Identifier: GPL-3.0-or-later
// The category and unit class buttons' sprites, whose blocks the window cuts
// into glyph strips.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "tools/writers/ArchiveWriter.h"

TArchiveEntry CategoryButtonSprite();  // "nsp-btn.xpf", 24 frames
TArchiveEntry ClassButtonSprite();     // "ft-but1J.xpf", 12 frames
