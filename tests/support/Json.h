// SPDX-License-Identifier: GPL-3.0-or-later
// JSON in tests: the library the programs write it with (nlohmann-json,
// keys in their written order), and a parse that fails the test, not the
// binary, on text that is not JSON.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/FileText.h"

using TJson = nlohmann::ordered_json;

// The JSON of the text; null (and a failure) when it is not JSON.
inline TJson ParseJson(const std::string& Text) {
  TJson parsed = TJson::parse(Text, nullptr, false);
  if (parsed.is_discarded()) {
    ADD_FAILURE() << "not JSON: " << Text.substr(0, 200);
    return nullptr;
  }
  return parsed;
}

// A state dump or other JSON file: an object (and a failure) when it is
// missing, not JSON or not an object.
inline TJson ReadJsonObject(const std::filesystem::path& Path) {
  const TJson parsed = ParseJson(ReadText(Path));
  if (!parsed.is_object()) {
    ADD_FAILURE() << Path.string() << " holds no JSON object";
    return TJson::object();
  }
  return parsed;
}

// The value with its objects' keys in no order: for comparing what a program
// wrote with what a test expects, where the order of keys tells nothing.
inline nlohmann::json Unordered(const TJson& Value) { return nlohmann::json::parse(Value.dump()); }
