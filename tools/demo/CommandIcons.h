// SPDX-License-Identifier: GPL-3.0-or-later
// Special-command icons.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "tools/writers/ArchiveWriter.h"

constexpr int CommandIconFrames = 240;
TArchiveEntry CommandIconSprite();  // "NSC-Cicn.xpf"
