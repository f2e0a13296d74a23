// SPDX-License-Identifier: GPL-3.0-or-later
// zarn.Game: one install as a script sees it. It answers what zarntool's
// commands print, each answer built from the same record as the command's
// JSON, so that a script gets exactly zarntool's answers.
//
// The catalogue is read when the game is opened; the archives only when a
// question needs them (info reads them all, a sprite or an archive's entries
// the one archive), as zarntool reads them only for those commands, so that
// a script about items starts as fast as `zarntool items` and a damaged
// archive fails the same questions in both. Either way a Game never changes once made: any number of
// threads may ask it.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/GameArchive.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"

class TPythonImage;

class TPythonGame {
 public:
  // zarn.open(): the folder given (a str or path-like), the demo install,
  // or, with neither, the game found as the viewer finds it.
  // Names: a name overlay's file (str or path-like) laid over the names, or None.
  static std::shared_ptr<TPythonGame> Open(const pybind11::object& Path, bool Demo, const pybind11::object& Names);

  pybind11::object Info() const;
  pybind11::list Items() const;
  pybind11::list Units() const;
  pybind11::list Commands() const;
  pybind11::list Mounts(const std::string& Query) const;
  pybind11::list Where(const std::vector<std::string>& Conditions) const;
  pybind11::object Compare(const pybind11::list& Units, const pybind11::object& Category) const;
  // A build (report/Build.h) as `build` JSON: items are record indexes or queries.
  pybind11::object Build(const pybind11::object& Unit, const pybind11::list& Items) const;
  pybind11::dict Table(const pybind11::object& Unit, const pybind11::object& Category) const;
  // The statistic descriptions of a category (a name or 1..7), as zarn.fields.
  static pybind11::list Fields(const pybind11::object& Category);
  // What the install holds that the window would show wrongly or leave out, as `check`.
  pybind11::list Check() const;
  // What changed from this install (the old one) to New, as `diff`.
  pybind11::object Diff(const TPythonGame& New) const;
  TPythonImage Sprite(const pybind11::object& Archive, const std::string& Name, std::optional<int> Frame) const;
  // The entries of one archive (a path, or the name of one of the eleven),
  // a list that can also read an entry's bytes.
  pybind11::object Archive(const pybind11::object& Archive) const;
  std::string Repr() const;

 private:
  TPythonGame(TGameLocation Location, std::optional<std::string> Names, std::shared_ptr<const TGameModel> Catalogue);
  // The install with its archives, read at the first question that needs them.
  const TGameModel& Everything() const;
  // An archive as a script names it: one of the eleven of the install, or a file by its path.
  TGameArchive ArchiveNamed(const pybind11::object& Archive) const;

  TGameLocation location_;
  std::optional<std::string> names_;  // the overlay's file, as the file system names it
  std::shared_ptr<const TGameModel> catalogue_;
  mutable std::once_flag everythingRead_;
  mutable std::shared_ptr<const TGameModel> everything_;
};

void RegisterGame(pybind11::module_& Module);
