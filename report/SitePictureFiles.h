// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a site as files: every cell icon, the glyph strips and the
// unit pictures the site's data names, each made once, as PNG decoded as the
// window decodes them (a unit picture as the JPEG the archive holds), under
// the names the data gives them (img/...). zarntool site writes them beside
// its page; the page that reads the player's own files gives them addresses
// of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/GameModel.h"
#include "report/SiteData.h"

struct TSitePictureFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

// When a picture's file is made: as the data names it (zarntool writes them
// all), or when it is asked for by its name (the page, whose first view shows
// few of them). A picture is named alike either way: a cell icon or glyph
// strip is decoded when named, so that one that draws nothing is no file; a
// unit picture is named when its entry is there, and read when asked for.
enum class TSitePictureMaking { WhenNamed, WhenAsked };

class TSitePictureFiles final : public TSitePictures {
 public:
  // Prefix: put before each file's name in the image folder, for the
  // pictures of an older install beside this one's.
  explicit TSitePictureFiles(const TGameModel& Game, std::string Prefix = {},
                             TSitePictureMaking Making = TSitePictureMaking::WhenNamed)
      : game_(Game), prefix_(std::move(Prefix)), making_(Making) {}

  // The file of a cell's icon, made when first asked for; empty when the
  // game has no picture for it (the window then draws none either).
  std::string CellIcon(const TCellIcon& Icon) override;
  // The glyph strips; an empty name where the game has none.
  std::vector<std::string> Glyphs(bool Classes) override;
  std::string UnitPicture(int Unit) override;

  std::vector<TSitePictureFile> TakeFiles() { return std::move(files_); }
  // The bytes of a file named by the data, made now (WhenAsked); none for a
  // name the data did not give.
  std::vector<std::uint8_t> MakeFile(const std::string& Name) const;
  // The names of the files MakeFile makes.
  std::vector<std::string> LaterNames() const;

 private:
  const TGameModel& game_;
  std::string prefix_;
  std::map<std::string, std::string> cellFiles_;
  TSitePictureMaking making_;
  std::vector<TSitePictureFile> files_;
  std::map<std::string, std::function<std::vector<std::uint8_t>()>> later_;
};
