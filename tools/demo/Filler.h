// SPDX-License-Identifier: GPL-3.0-or-later
// Believable entries for archives the viewer never reads.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include <vector>

#include "tools/writers/ArchiveWriter.h"

std::vector<TArchiveEntry> FillerEntries(int ArchiveNo);
