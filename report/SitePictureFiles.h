// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a site as files: every cell icon, the glyph strips and the
// unit pictures the site's data names, each made once, as PNG decoded as the
// window decodes them (a unit picture as the JPEG the archive holds), under
// the names the data gives them (img/...). zarntool site writes them beside
// its page; the page that reads the player's own files gives them addresses
// of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/GameModel.h"
#include "report/SiteData.h"

struct TSitePictureFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

class TSitePictureFiles final : public TSitePictures {
 public:
  // Prefix: put before each file's name in the image folder, for the
  // pictures of an older install beside this one's.
  explicit TSitePictureFiles(const TGameModel& game, std::string prefix = {}) : game_(game), prefix_(std::move(prefix)) {}

  // The file of a cell's icon, made when first asked for; empty when the
  // game has no picture for it (the window then draws none either).
  std::string CellIcon(const TCellIcon& icon) override;
  // The glyph strips; an empty name where the game has none.
  std::vector<std::string> Glyphs(bool classes) override;
  std::string UnitPicture(int unit) override;

  std::vector<TSitePictureFile> TakeFiles() { return std::move(files_); }

 private:
  const TGameModel& game_;
  std::string prefix_;
  std::map<std::string, std::string> cellFiles_;
  std::vector<TSitePictureFile> files_;
};
