// SPDX-License-Identifier: GPL-3.0-or-later
// zarn.Archive: the entries of one archive file as `zarntool archive list`
// gives them (a list of {"name", "offset", "size"}, in index order), which
// can also read an entry's bytes: archive.read(name).
#pragma once

#include <pybind11/pybind11.h>

#include "game/GameArchive.h"

// The list of the archive's entries, a zarn.Archive.
pybind11::object ArchiveEntries(TGameArchive Archive);

void RegisterArchive(pybind11::module_& Module);
