// SPDX-License-Identifier: GPL-3.0-or-later
// The game executable with its command table.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "tools/writers/ArchiveWriter.h"

TBytes CommandTableExe();
