// SPDX-License-Identifier: GPL-3.0-or-later
// An output record as Python values, by the JSON writer's rules, so that a
// record's dict equals json.loads() of its JSON object: a field left out of
// JSON is left out of the dict, a null is None, a group is a dict of its
// own, lines and numbers are lists.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>
#include <vector>

#include "report/Record.h"

pybind11::dict RecordDict(const TRecord& Record);
// UTF-8 text as a str; a malformed sequence becomes U+FFFD, as the JSON writer writes it.
pybind11::str Utf8Text(std::string_view Text);
pybind11::list RecordList(const std::vector<TRecord>& Records);
