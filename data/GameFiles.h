// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps the files that the catalogue is read from.
#pragma once

#include <array>

inline constexpr int GameArchiveCount = 11;
// The eleven archives, in the order the game numbers them.
inline constexpr std::array<const char*, GameArchiveCount> ArchiveFileNames = {
    "qel.dat", "vob.dat", "ruk.dat", "ruk2.dat", "tez.dat", "yem.dat",
    "jox.dat", "fup.dat", "fup2.dat", "zarn.dat", "zarn2.dat"};
// Archive numbers that other parts of the program address.
inline constexpr int ArchiveRuk = 2;    // category glyphs, target and sensor icons
inline constexpr int ArchiveRuk2 = 3;   // class glyphs, command icons
inline constexpr int ArchiveZarn = 9;   // unit pictures first, item icons second
inline constexpr int ArchiveZarn2 = 10; // item icons first, unit pictures second

inline constexpr const char* ItemFileName = "IINF.udf";
inline constexpr const char* GameExeName = "ZarnJP.exe";
