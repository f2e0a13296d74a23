// SPDX-License-Identifier: GPL-3.0-or-later
// The module `zarn`: the game model for Python scripts, answering as zarntool
// does (docs/python.md shows how).
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "ZarnVersion.h"
#include "python/Errors.h"
#include "python/PythonArchive.h"
#include "python/PythonGame.h"
#include "python/PythonImage.h"

namespace py = pybind11;

// Runs when Python first imports the module and fills it: version, exceptions, image and archive
// types, then the Game class and two module functions. A script calls open, which returns a Game,
// and asks that object its questions. The bound methods answer with Python values, or with an
// Image for a sprite, and report failures through the exception types registered here.
PYBIND11_MODULE(zarn, module) {
  module.doc() =
      "The game model of Zarn's equipment catalogue, answering as zarntool does: each answer equals "
      "json.loads() of the zarntool command's JSON.";
  module.attr("__version__") = std::string(ZarnVersion);
  // Comes first so that the exception types exist before anything that could raise them: the
  // raising functions use the pointers this call fills.
  RegisterErrors(module);
  // Registered ahead of Game because pybind11 writes a method's signature when it is bound:
  // sprite's would otherwise show the C++ type name instead of Image.
  RegisterImage(module);
  // Defines the Python class Archive by running its source and adds it to the module. Game's
  // archive method later looks it up there by importing zarn, so the attribute's name has to stay
  // the same on both sides.
  RegisterArchive(module);

  // The holder is shared_ptr because Open returns one, and pybind11 needs the two to agree. No
  // constructor is bound, so a script calling Game() gets a TypeError and has to go through open.
  py::class_<TPythonGame, std::shared_ptr<TPythonGame>>(module, "Game", "One install, read once; zarn.open() makes it.")
      .def_property_readonly("info", &TPythonGame::Info, "where the game was found and what of it can be read, as `info`")
      .def_property_readonly("items", &TPythonGame::Items, "every record of the item file (ITEM), as `items`")
      .def_property_readonly("units", &TPythonGame::Units, "the 45 units (UNIT), as `units`")
      .def_property_readonly("commands", &TPythonGame::Commands, "the 256 special-command slots (COMMAND), as `commands`")
      .def("mounts", &TPythonGame::Mounts, py::arg("query"),
           "the items a query matches (#INDEX, a code, an icon's sprite name or part of a name), each with the "
           "units that mount it, as `mounts`; [] when none matches")
      .def(
          "where",
          [](const TPythonGame& Game, const py::args& Conditions) {
            // The conditions arrive as separate positional arguments, so two of them become a
            // vector of two texts, and none becomes an empty vector. An argument that does not
            // cast to a string raises before Where is called.
            std::vector<std::string> texts;
            for (const py::handle condition : Conditions) texts.push_back(condition.cast<std::string>());
            return Game.Where(texts);
          },
          "the items for which every condition holds (FIELD OP NUMBER, category=NAME), as `items --where`; "
          "FIELD a JSON name (the stored number) or a window's title (what the window shows: zarn.fields)")
      .def("compare", &TPythonGame::Compare, py::arg("units"), py::arg("category") = py::none(),
           "two to four units (roster indexes or names) side by side, per category (only category when given), "
           "as `compare`")
      .def("build", &TPythonGame::Build, py::arg("unit"), py::arg("items"),
           "a build: the unit (a roster index or a name) and its picks (record indexes, or queries as `mounts` "
           "reads them), one per category, with their summary, as `build`; a pick that cannot be is a ValueError")
      .def("check", &TPythonGame::Check,
           "what the install holds that the window would show wrongly or leave out (FINDING), as `check`; "
           "an error among them is a finding like the others, not an exception")
      .def("diff", &TPythonGame::Diff, py::arg("new"),
           "what changed from this install (the old one) to new, as `zarntool --game-dir OLD diff NEW`")
      .def("table", &TPythonGame::Table, py::arg("unit"), py::arg("category"),
           "what the window shows for a unit and a category: {\"titles\": [...], \"rows\": [[cell text, ...], ...]}")
      .def("sprite", &TPythonGame::Sprite, py::arg("archive"), py::arg("name"), py::arg("frame") = py::none(),
           "a sprite decoded as `zarntool sprite` does: one frame, or all side by side when frame is None")
      .def("archive", &TPythonGame::Archive, py::arg("archive"),
           "the entries of an archive (a path, or one of the eleven by name), as `zarntool archive list`")
      .def("__repr__", &TPythonGame::Repr);

  // Bound on the module, not on Game, because Fields is static: a script can ask for the columns
  // without opening an install.
  module.def("fields", &TPythonGame::Fields, py::arg("category"),
             "The window's columns of a category (a name or 1 to 7) from Tech Lv on, each described once: "
             "{\"title\", \"names\" (the JSON names of the numbers the file stores for it), \"stored\", "
             "\"shown\", \"sense\" (\"higher\", \"lower\" or None: which way is better), \"layouts\"}. A "
             "title in where() compares what the window shows; a JSON name, what the file stores.");
  // After kw_only, demo and names must be given by keyword, so open(folder, True) is a TypeError.
  // A folder together with demo=True is accepted by this signature but refused with a ValueError
  // when the game is located.
  module.def("open", &TPythonGame::Open, py::arg("path") = py::none(), py::kw_only(), py::arg("demo") = false,
             py::arg("names") = py::none(),
             "The install in path, the demo install (demo=True), or with neither the game found as the viewer "
             "finds it; names: a name overlay's file, whose translations every answer adds. zarn.GameNotFound "
             "when there is no install, zarn.ReadError when its files or the overlay cannot be read.");
}
