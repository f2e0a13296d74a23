// SPDX-License-Identifier: GPL-3.0-or-later
// check's findings as a SARIF 2.1.0 log, for CI systems that show a finding
// where the change is: a renderer of the FINDING records (report/InstallRecords.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "report/Record.h"

// One run of zarntool: a rule per kind of finding (its id the code), a
// result per record in their order. A result's location is the file the
// finding is in (its archive, the executable, or for an item the item file),
// relative to the base id GAMEDIR, which stands for GameDirUri (a file URI
// ending in "/"); its logical locations name the entry, the item and the unit.
void WriteSarifLog(std::ostream& Out, const std::vector<TRecord>& Findings, const std::string& GameDirUri);

// A folder's file URI for the log ("file:///home/x/Zarn%20II/"): absolute,
// with "/" between its parts and at its end, UTF-8 percent-encoded.
std::string FolderFileUri(const std::string& Utf8Folder);
