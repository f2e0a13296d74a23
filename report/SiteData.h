// SPDX-License-Identifier: GPL-3.0-or-later
// The website's data (window.ZARN_DATA) as one record, made from the model
// alone: what the window shows, by the same table model (cell texts, the
// rank of every cell under its column's sort, the first number of a cell
// for the filters), each item's name folded for the find, the comparison's
// unit bounds, and with an older install the change views. `zarntool site`
// writes it as the site's data.js, and the page that reads the player's own
// files makes the same record, so the two agree byte for byte: only where
// the pictures are differs, which each says through its TSitePictures.
#pragma once

#include <string>
#include <vector>

#include "catalogue/ItemTableSort.h"
#include "game/CatalogueDiff.h"
#include "game/GameModel.h"
#include "report/Record.h"

// Where the pictures of one install are, by their addresses in the page:
// files beside it for the static site, or whatever the page made of them.
// Each is asked once per cell, glyph strip or unit, and says "" where the
// game has no picture (the window then draws none either).
class TSitePictures {
 public:
  virtual ~TSitePictures() = default;
  virtual std::string CellIcon(const TCellIcon& Icon) = 0;
  // The unit-class buttons' glyph strips (Classes) or the category buttons'.
  virtual std::vector<std::string> Glyphs(bool Classes) = 0;
  virtual std::string UnitPicture(int Unit) = 0;
};

// The site's title and the two installs' labels when none are given.
inline constexpr const char* DefaultSiteTitle = "Zarn catalogue";
inline constexpr const char* DefaultSiteLabel = "current";
inline constexpr const char* DefaultAgainstLabel = "previous";

// An older install that the site shows the changes from (--against).
struct TSiteAgainst {
  const TGameModel& Old;
  const TCatalogueDiff& Diff;  // Old against the site's install
  std::string Label;           // UTF-8: the site's install
  std::string AgainstLabel;    // UTF-8: the old install
};

// Whether the data is made with its charts: they are the larger and the
// slower part of it, and no view but a chart's needs them, so the page that
// makes the data in the browser draws its first view without them and adds
// them after (AddSiteCharts).
enum class TSiteCharts { Made, Later };

struct TSiteDataOptions {
  std::string Title;                    // UTF-8
  const TSiteAgainst* Against = nullptr;  // with its pictures in OldPictures
  TSitePictures* OldPictures = nullptr;
  TSiteCharts Charts = TSiteCharts::Made;
};

// The whole data of the site of Game (without its charts when Options say later).
TRecord SiteData(const TGameModel& Game, const TSiteDataOptions& Options, TSitePictures& Pictures);

// The charts of the site of Game, as the data's "charts" member holds them.
TRecordValue SiteChartsValue(const TGameModel& Game);
// Data made with TSiteCharts::Later given its charts (SiteChartsValue) where
// SiteData puts them, so that it is then the whole data, member for member.
void AddSiteCharts(TRecord& Data, TRecordValue Charts);

// The number a bound of the items view compares with a cell, from the
// cell's sort key (CellSortKey) in Column: the first of its numbers, as the
// shortest text that reads back as the same double; none for the icon's cell
// and a cell without a number, which no bound lets pass.
std::optional<std::string> FilterNumberText(const TSortKey& Key, int Column);
