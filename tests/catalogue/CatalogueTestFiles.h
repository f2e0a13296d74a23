// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the catalogue tests: files are written into a TTempDir.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"

inline TBytes BytesOf(const std::string& Text) { return TBytes(Text.begin(), Text.end()); }
