// SPDX-License-Identifier: GPL-3.0-or-later
// zarn_damaged_install DIR: the demo install, written into DIR with faults
// that an install still opens with, each of a kind a modder's files show:
// - an item icon sprite cut short after its first bytes (in zarn2.dat),
//   so that it can be listed and read but not decoded;
// - a second entry under a name the archive already has (never found);
// - an item whose name holds bytes that are no code-page-932 text;
// - an item with no icon, and one of a code no unit mounts.
// Prints the cut sprite's entry name, for the tests to ask for it.
// zarn_damaged_install --cut FILE DIR: the demo install with one of its files
// (IINF.udf, an archive) cut to its first bytes, shorter than any header, which
// no opening gets past.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "tools/demo/DemoInstall.h"
#include "tools/demo/Items.h"
#include "tools/writers/ItemFileWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t CutSpriteLength = 12;      // a header's first bytes, no frame
constexpr const char* NotCp932Name = "\x81\xFF\x80 broken";  // a lead byte without its trail, then bytes of no character
constexpr std::uint16_t UnmountedCode = 0x7FFF;
constexpr const char* ItemIconPrefix = "ITEM-";

std::vector<TArchiveEntry> ReadEntries(const std::string& Path) {
  TReadResult<TZarnStream> stream = OpenZarnStreamFile(Path);
  if (!stream) throw std::runtime_error("cannot read " + Path + ": " + stream.Error().Detail);
  std::vector<TArchiveEntry> entries;
  for (const TZarnStreamIndex& record : stream->Index())
    entries.push_back({std::string(record.NameText()), stream->ReadEntry(record)});
  return entries;
}

constexpr std::size_t CutFileLength = 3;  // less than an archive's count or the item file's header

void CutFile(const fs::path& Dir, const std::string& Name) {
  const std::string path = (Dir / Name).string();
  TBytes bytes = ReadBytes(path);
  bytes.resize(CutFileLength);
  WriteBytes(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!(args.size() == 1 || (args.size() == 3 && args[0] == "--cut"))) {
    std::cerr << "usage: zarn_damaged_install [--cut FILE] DIR\n";
    return 2;
  }
  try {
    const fs::path dir(args.back());
    WriteDemoInstall(dir.string());
    if (args.size() == 3) {
      CutFile(dir, args[1]);
      return 0;
    }

    TArrayItemInfo items = DemoItems();
    TItemInfo broken = items.front();
    broken.Name = NotCp932Name;
    items.push_back(broken);
    TItemInfo noIcon = items.front();
    noIcon.IconNo = 0;
    items.push_back(noIcon);
    TItemInfo unmounted = items.front();
    unmounted.ItemCode = UnmountedCode;
    items.push_back(unmounted);
    WriteBytes((dir / ItemFileName).string(), EncodeItemFile(items));

    const std::string archivePath = (dir / ArchiveFileNames[ArchiveZarn2]).string();
    std::vector<TArchiveEntry> entries = ReadEntries(archivePath);
    std::optional<std::string> cut;
    for (TArchiveEntry& entry : entries) {
      if (entry.Name.starts_with(ItemIconPrefix) && entry.Data.size() > CutSpriteLength) {
        entry.Data.resize(CutSpriteLength);
        cut = entry.Name;
        break;
      }
    }
    if (!cut) throw std::runtime_error("the demo's zarn2.dat holds no item icon to cut");
    entries.push_back({entries.front().Name, entries.back().Data});
    WriteBytes(archivePath, BuildArchive(entries));
    std::cout << *cut << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "zarn_damaged_install: " << error.what() << "\n";
    return 1;
  }
}
