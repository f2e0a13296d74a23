// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest install the game model opens: eleven archives, each with an
// entry named after its number, and an item file of one record.
#pragma once

#include <cstdint>
#include <string>

#include "data/GameFiles.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"

inline std::string SmallInstallEntryName(int archive) { return "ARC" + std::to_string(archive) + ".BIN"; }

inline TBytes SmallInstallEntryData(int archive) {
  return TBytes(10 + archive, static_cast<std::uint8_t>(0xA0 + archive));
}

inline TBytes SmallInstallArchive(int archive) {
  return BuildArchive({{"FIRST.XPF", {1}}, {SmallInstallEntryName(archive), SmallInstallEntryData(archive)}});
}

inline void WriteSmallInstall(const std::string& dir) {
  for (int i = 0; i < GameArchiveCount; ++i) WriteBytes(dir + "/" + ArchiveFileNames[i], SmallInstallArchive(i));
  TItemInfo item;
  item.ItemCode = 1001;
  WriteBytes(dir + "/" + ItemFileName, EncodeItemFile({item}));
}
