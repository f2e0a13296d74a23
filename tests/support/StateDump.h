// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the viewer's state dumps (--dump-state, dump:FILE) in tests: the
// JSON object, and the few questions every test of the window asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Json.h"

// A dump written to a file; an empty object (and a failure) when there is none.
inline TJson ReadDump(const std::string& Path) { return ReadJsonObject(Path); }

// A text of the dump (a name, a cell's text, a hash).
inline std::string Str(const TJson& Value) { return Value.get<std::string>(); }

// The item index of every grid row below the titles, as rows_info gives it
// (NoItem for the row that says why a table is empty).
inline std::vector<int> RowItems(const TJson& Dump) {
  std::vector<int> items;
  for (const TJson& row : Dump.at("grid").at("rows_info")) items.push_back(row.at("item").get<int>());
  return items;
}

// Whether the named button is held down; a failure when the dump has no such button.
inline bool Down(const TJson& Dump, const std::string& Name) {
  for (const TJson& button : Dump.at("buttons"))
    if (Str(button.at("name")) == Name) return button.at("down").get<bool>();
  ADD_FAILURE() << "no button " << Name;
  return false;
}
