// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the demo game install. Each producer is deterministic: the same
// call gives the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "tools/writers/ArchiveWriter.h"

// Button sprites (ButtonFaces.cpp).
TArchiveEntry CategoryButtonSprite();  // "nsp-btn.xpf", 24 frames
TArchiveEntry ClassButtonSprite();     // "ft-but1J.xpf", 12 frames

// Target and sensor kind icons (KindIcons.cpp).
TArchiveEntry TargetKindSprite();  // "aticon.xpf": 0 ground, 1 air
TArchiveEntry SensorKindSprite();  // "vwicon.xpf": 0 radar, 1 optical

// Special-command icons (CommandIcons.cpp).
constexpr int CommandIconFrames = 240;
TArchiveEntry CommandIconSprite();  // "NSC-Cicn.xpf"

// The game executable with its command table (Commands.cpp).
TBytes CommandTableExe();

// The item catalogue (Items.cpp).
TArrayItemInfo DemoItems();
// The names of DemoItems() in English, in file order (Items.cpp).
std::vector<std::string> DemoItemEnglishNames();
// A name of the demo in English: a unit's, an item's part or a command's
// name; text in Latin letters stays as it is (EnglishNames.cpp). Throws
// std::logic_error for a name the demo does not know.
std::string DemoEnglish(std::string_view Japanese);
// A command's caption line: its key letter, then the name in English.
std::string DemoEnglishCaption(std::string_view Caption);
// The English name overlay of the demo install (DemoNames.cpp): every name
// of the original demo, translated; a file that reads back with no line
// malformed, missing or stale.
std::string DemoNameOverlay();
constexpr const char* DemoNameOverlayFile = "names-en.tsv";

// The catalogue of the demo's next patch (Patch.cpp): one renamed item, one
// with a lower tech level, one with more fire power, one with another icon, one
// with another code, and one added at the end.
void ApplyDemoPatch(TArrayItemInfo& Items);

// Item icon sprites (ItemIcons.cpp).
constexpr int ItemIconMax = static_cast<int>(LastItemIcon);
enum class TIconStyle { Colour, Silhouette };
// The icon of the item, drawn after its kind; a silhouette is drawn in the
// sprite format's fill colour only.
TBytes ItemIconSprite(int IconNumber, const TItemInfo& Item, TIconStyle Style);

// Unit pictures (UnitPictures.cpp).
constexpr int UnitPictureWidth = 276;
constexpr int UnitPictureHeight = 344;
// A baseline JPEG of the unit; faded draws the washed-out older print of it.
TBytes UnitPictureJpeg(int RosterIndex, const std::string& PictureName, bool Faded);

// Believable entries for archives the viewer never reads (Filler.cpp).
std::vector<TArchiveEntry> FillerEntries(int ArchiveNo);
