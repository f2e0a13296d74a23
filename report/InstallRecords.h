// SPDX-License-Identifier: GPL-3.0-or-later
// The install itself as records: where the game was found and what of it
// can be read (info), the entries of an archive (archive list), and what the
// install check found (check).
#pragma once

#include <string>

#include "game/GameArchive.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "game/InstallCheck.h"
#include "report/Record.h"

// info: {"game_dir", "found_by", "archives": [{"file", "entries"}...],
// "items", "command_table"}; for a person also "found_in": FoundIn when the
// folder was given (the option's name), else the settings file or registry
// key that named it.
TRecord InfoRecord(const TGameLocation& Location, const TGameModel& Game, const std::string& FoundIn);

// info for a person: a row per fact {"what", "value"}, an archive's entry
// count beside its file name.
std::vector<TRecord> InfoRows(const TGameLocation& Location, const TGameModel& Game, const std::string& FoundIn);

// An entry's name as the outputs write it, UTF-8 (also the file that archive extract writes).
std::string EntryNameText(const TGameArchiveEntry& Entry);
// One entry of an archive: name, offset, size.
TRecord ArchiveEntryRecord(const TGameArchiveEntry& Entry);

// FINDING: {"severity", "code", "message", "item", "unit", "archive", "entry"},
// the thing's fields null where they do not apply.
TRecord FindingRecord(const TFinding& Finding);
