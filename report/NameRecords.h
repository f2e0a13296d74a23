// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay's coverage as a record (names check): per kind and category
// how many names are translated, missing and stale, and the missing, stale
// and duplicate lines themselves.
#pragma once

#include "catalogue/TranslatedNames.h"
#include "report/Record.h"

// {"counts": [{"kind", "category", "translated", "missing", "stale"}...],
//  "missing": [{"kind", "key", "source"}...],
//  "stale": [{"kind", "key", "source", "text", "line"}...],
//  "duplicate": [{"kind", "key", "lines": [int...]}...]}  the first line the one used
TRecord NameCoverageRecord(const TTranslatedNames& Names);
// For a person: the four lists' records as one table's rows, each after
// its list's name, in text a block per list; the shape names every column.
std::vector<TRecord> NameCoverageRows(const TTranslatedNames& Names);
TRecord NameCoverageShape();
