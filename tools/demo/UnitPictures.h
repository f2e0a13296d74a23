// SPDX-License-Identifier: GPL-3.0-or-later
// Unit pictures.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include <string>

#include "tools/writers/ArchiveWriter.h"

constexpr int UnitPictureWidth = 276;
constexpr int UnitPictureHeight = 344;
// A baseline JPEG of the unit; faded draws the washed-out older print of it.
TBytes UnitPictureJpeg(int RosterIndex, const std::string& PictureName, bool Faded);
