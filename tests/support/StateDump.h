// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the viewer's state dumps (--dump-state, dump:FILE) in tests: the
// JSON object, and the few questions every test of the window asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Json.h"

// A dump written to a file; an empty object (and a failure) when there is none.
inline TJson ReadDump(const std::string& path) { return ReadJsonObject(path); }

// A text of the dump (a name, a cell's text, a hash).
inline std::string Str(const TJson& value) { return value.get<std::string>(); }

// The item index of every grid row below the titles, as rows_info gives it
// (NoItem for the row that says why a table is empty).
inline std::vector<int> RowItems(const TJson& dump) {
  std::vector<int> items;
  for (const TJson& row : dump.at("grid").at("rows_info")) items.push_back(row.at("item").get<int>());
  return items;
}

// Whether the named button is held down; a failure when the dump has no such button.
inline bool Down(const TJson& dump, const std::string& name) {
  for (const TJson& button : dump.at("buttons"))
    if (Str(button.at("name")) == name) return button.at("down").get<bool>();
  ADD_FAILURE() << "no button " << name;
  return false;
}
