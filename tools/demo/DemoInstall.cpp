// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoInstall.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "data/ZarnStream.h"
#include "platform/win/AsciiCase.h"
#include "tools/demo/ButtonFaces.h"
#include "tools/demo/CommandIcons.h"
#include "tools/demo/Commands.h"
#include "tools/demo/DemoNames.h"
#include "tools/demo/Filler.h"
#include "tools/demo/ItemIcons.h"
#include "tools/demo/Items.h"
#include "tools/demo/KindIcons.h"
#include "tools/demo/Patch.h"
#include "tools/demo/Random.h"
#include "tools/demo/UnitPictures.h"
#include "tools/writers/ItemFileWriter.h"

namespace {

constexpr std::uint64_t ShuffleSeed = 0x53485546464C45ULL;
constexpr int SilhouetteEvery = 11;    // some icons exist only as fill-colour silhouettes
constexpr int LowerCaseNameEvery = 13; // some names stored in lower case, looked up in any case
constexpr int EmptyDecoys = 2;         // zero-size entries in archive 10 that archive 9 backs
constexpr int PictureInBothEvery = 7;

using TArchives = std::array<std::vector<TArchiveEntry>, GameArchiveCount>;

enum class TPlacement { Zarn, Zarn2, Both };

// Item icons live in either picture archive or in both (the newer archive 10 wins).
TPlacement IconPlacement(int IconNumber) {
  switch (IconNumber % 3) {
    case 0: return TPlacement::Zarn2;
    case 1: return TPlacement::Zarn;
    default: return TPlacement::Both;
  }
}

std::string LowerCase(std::string Name) {
  std::transform(Name.begin(), Name.end(), Name.begin(), LowerAscii);
  return Name;
}

// Each icon is drawn after the first item that uses its number: the drawing
// items' (the original demo's for a diff case, so that its edits redraw no
// icon), then the written items'. Redrawn: a number drawn as a silhouette
// where it would be in colour, and the other way round.
int AddItemIcons(TArchives& Archives, const TArrayItemInfo& Drawing, const TArrayItemInfo& Items, int Redrawn = 0) {
  std::map<int, const TItemInfo*> iconOwners;  // ordered, so the output order is fixed
  for (const TItemInfo& item : Drawing) iconOwners.emplace(static_cast<int>(item.IconNo % ItemIconModulus), &item);
  for (const TItemInfo& item : Items) iconOwners.emplace(static_cast<int>(item.IconNo % ItemIconModulus), &item);
  int decoys = 0;
  for (const auto& [number, item] : iconOwners) {
    const bool unassigned = FindItemAssignment(item->ItemCode) == nullptr;
    const bool silhouette = (unassigned || number % SilhouetteEvery == 0) != (number == Redrawn);
    const TIconStyle style = silhouette ? TIconStyle::Silhouette : TIconStyle::Colour;
    const std::string name = ItemIconEntryName(static_cast<unsigned>(number));
    switch (IconPlacement(number)) {
      case TPlacement::Zarn2:
        Archives[ArchiveZarn2].push_back({name, ItemIconSprite(number, *item, style)});
        break;
      case TPlacement::Zarn:
        Archives[ArchiveZarn].push_back(
            {number % LowerCaseNameEvery == 1 ? LowerCase(name) : name, ItemIconSprite(number, *item, style)});
        if (decoys < EmptyDecoys) {  // an empty entry counts as missing
          Archives[ArchiveZarn2].push_back({name, {}});
          ++decoys;
        }
        break;
      case TPlacement::Both:  // the older archive keeps an outdated silhouette
        Archives[ArchiveZarn2].push_back({name, ItemIconSprite(number, *item, style)});
        Archives[ArchiveZarn].push_back({name, ItemIconSprite(number, *item, TIconStyle::Silhouette)});
        break;
    }
  }
  return static_cast<int>(iconOwners.size());
}

// Pictures alternate between the two archives; a few are in both, where the
// copy in archive 10 is a faded older print that archive 9's copy hides.
int AddUnitPictures(TArchives& Archives) {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  for (int i = 0; i < UnitCount; ++i) {
    const std::string& name = units[static_cast<std::size_t>(i)].PictureFile;
    if (i % PictureInBothEvery == 3) {
      Archives[ArchiveZarn].push_back({name, UnitPictureJpeg(i, name, false)});
      Archives[ArchiveZarn2].push_back({name, UnitPictureJpeg(i, name, true)});
    } else {
      Archives[i % 2 == 0 ? ArchiveZarn : ArchiveZarn2].push_back({name, UnitPictureJpeg(i, name, false)});
    }
  }
  return UnitCount;
}

// Archive tables are not sorted in the game either.
void Shuffle(std::vector<TArchiveEntry>& Entries, TDemoRandom& Rng) {
  for (std::size_t i = Entries.size(); i > 1; --i)
    std::swap(Entries[i - 1], Entries[static_cast<std::size_t>(Rng.Range(0, static_cast<int>(i) - 1))]);
}

void Append(std::vector<TArchiveEntry>& To, std::vector<TArchiveEntry> From) {
  for (TArchiveEntry& entry : From) To.push_back(std::move(entry));
}

}  // namespace

TDemoSummary WriteDemoInstall(const std::string& Directory, TDemoVariant Variant, const TDemoChange* Change) {
  const std::filesystem::path dir(Directory);
  std::filesystem::create_directories(dir);
  TDemoSummary summary;

  const TArrayItemInfo original = DemoItems();
  TArrayItemInfo items = Change != nullptr ? Change->Items : original;
  if (Variant == TDemoVariant::Patched) ApplyDemoPatch(items);
  WriteBytes((dir / "IINF.udf").string(), EncodeItemFile(items));
  WriteBytes((dir / "ZarnJP.exe").string(), CommandTableExe());
  // The translation of the original demo's names, in the patched install too:
  // there it is a translator's file from before the patch (one entry stale,
  // the added item missing).
  const std::string overlay = DemoNameOverlay();
  WriteBytes((dir / DemoNameOverlayFile).string(), TBytes(overlay.begin(), overlay.end()));
  summary.Items = static_cast<int>(items.size());

  TArchives archives;
  archives[ArchiveRuk] = {CategoryButtonSprite(), TargetKindSprite(), SensorKindSprite()};
  archives[ArchiveRuk2] = {ClassButtonSprite(), CommandIconSprite()};
  for (int a = 0; a < GameArchiveCount; ++a) Append(archives[static_cast<std::size_t>(a)], FillerEntries(a));
  summary.ItemIcons = Change != nullptr ? AddItemIcons(archives, original, items, Change->RedrawnIcon)
                                        : AddItemIcons(archives, items, items);
  summary.UnitPictures = AddUnitPictures(archives);

  TDemoRandom rng(ShuffleSeed);
  for (int a = 0; a < GameArchiveCount; ++a) {
    auto& entries = archives[static_cast<std::size_t>(a)];
    Shuffle(entries, rng);
    WriteBytes((dir / ArchiveFileNames[static_cast<std::size_t>(a)]).string(), BuildArchive(entries));
    ++summary.Archives;
  }
  return summary;
}
