// SPDX-License-Identifier: GPL-3.0-or-later
// A game directory written into a fresh temporary folder by the project's own
// format writers, removed again when the fixture goes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "game/GameModel.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ExeWriter.h"
#include "tools/writers/XPFWriter.h"

struct TGameFixture {
  TTempDir Temp;
  std::array<std::vector<TArchiveEntry>, 11> Archives;
  TArrayItemInfo Items;
  bool WriteItems = true;
  std::vector<TCommandRecord> Commands;  // written to ZarnJP.exe when not empty
  std::vector<std::string> LeaveOut;     // archive file names not written

  std::string Dir() const { return Temp.Path() + "/"; }
  void Write() const;
  void Add(int Archive, const std::string& Name, TBytes Data) { Archives[Archive].push_back({Name, std::move(Data)}); }
  // The fixture's catalogue (items, roster and its lists, special commands)
  // as the game model reads it from the bytes Write would write: what a
  // test expects the faces to show, without working it out by hand.
  std::shared_ptr<const TGameModel> Catalogue() const;
};

// A sprite of frames each filled with one colour (the colour list gives the frames).
TBytes SolidSprite(std::uint16_t Width, std::uint16_t Height, const std::vector<std::uint16_t>& Colours,
                   std::uint8_t Flags = 0x01);
// Frame k of a sprite made by SolidSprite with colours i -> FrameColour(i).
std::uint16_t FrameColour(int Frame);
// A JPEG of one colour.
TBytes SolidJpeg(int Width, int Height, std::uint8_t R, std::uint8_t G, std::uint8_t B);

// A complete small game: glyph sprites (24 and 12 frames of FrameColour),
// target and sensor icons, command icons (commandFrames frames), one icon
// sprite per item icon number used, and a picture for every unit (colour by
// roster index) in archive 9. Items are left to the test.
void AddStandardSprites(TGameFixture& Game, int CommandFrames = 40);

// For every category, itemsPerCategory items of the first code in the
// assignment table that unit 0 mounts: tech levels 1 up, icon numbers 1 up in
// order, named "Item CODE.K". Adjust, when given, may change each record
// before it is added.
void AddItemsOfFirstUnit(TGameFixture& Game, int ItemsPerCategory,
                         const std::function<void(TItemInfo& Item, int Category, int K)>& Adjust = {});
