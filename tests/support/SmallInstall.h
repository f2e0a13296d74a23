// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest install the game model opens: eleven archives, each with an
// entry named after its number, and an item file of one record.
#pragma once

#include <cstdint>
#include <string>

#include "data/GameFiles.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"

inline std::string SmallInstallEntryName(int Archive) { return "ARC" + std::to_string(Archive) + ".BIN"; }

inline TBytes SmallInstallEntryData(int Archive) {
  return TBytes(10 + Archive, static_cast<std::uint8_t>(0xA0 + Archive));
}

inline TBytes SmallInstallArchive(int Archive) {
  return BuildArchive({{"FIRST.XPF", {1}}, {SmallInstallEntryName(Archive), SmallInstallEntryData(Archive)}});
}

inline void WriteSmallInstall(const std::string& Dir) {
  for (int i = 0; i < GameArchiveCount; ++i) WriteBytes(Dir + "/" + ArchiveFileNames[i], SmallInstallArchive(i));
  TItemInfo item;
  item.ItemCode = 1001;
  WriteBytes(Dir + "/" + ItemFileName, EncodeItemFile({item}));
}
