// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "support/DemoFixture.h"

namespace fs = std::filesystem;

// Lets tests run the command-line tool as a separate program and compare what it prints with the
// same game folder loaded in process. Folder paths are kept in function-local statics, so each
// folder is asked for once per test process and the returned references stay valid. ToolJson
// builds on RunTool, which leaves checking the exit status to its caller.
TProgramResult RunTool(const std::vector<std::string>& Args, const std::vector<TEnvChange>& Env) {
  return RunProgramAndWait(ZARN_TOOL, Args, Env);
}

TJson ToolJson(const std::string& GameDir, const std::vector<std::string>& Args) {
  std::vector<std::string> all = {"--game-dir", GameDir, "--format", "json"};
  all.insert(all.end(), Args.begin(), Args.end());
  const TProgramResult result = RunTool(all);
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  // A non-zero exit status above only records a failure, so parsing still runs; output that is not
  // JSON, empty output included, throws here.
  return TJson::parse(result.Out);
}

const fs::path& DemoDir() {
  static const fs::path dir = DemoInstallDir();
  return dir;
}

const fs::path& PatchedDemoDir() {
  static const fs::path dir = DemoInstallDir(TDemoVariant::Patched);
  return dir;
}

const fs::path& DiffCaseDir(const std::string& Name) {
  // A map's nodes never move, so a reference returned for one name survives the insertion of
  // others.
  static std::map<std::string, fs::path> dirs;
  auto at = dirs.find(Name);
  if (at == dirs.end()) at = dirs.emplace(Name, DemoDiffCaseDir(Name)).first;
  return at->second;
}

TLoadedCatalogue LoadCatalogueOf(const fs::path& Dir) {
  TGameModel::TOpenResult model = OpenInstall({Dir.string()}, TGameScope::CatalogueOnly);
  if (!model) throw std::runtime_error("the catalogue of " + Dir.string() + " does not open: " + model.Error().Detail);
  const std::shared_ptr<const TGameModel> opened = *model;
  // Model shares ownership of the loaded game, which Items and Units refer into, so keep the
  // struct or a copy of Model while using them.
  return {opened, opened->Items(), opened->Units()};
}

std::vector<int> UnitsHolding(const TArrayUnitInfo& Units, std::int32_t Item) {
  std::vector<int> holding;
  for (int u = 0; u < UnitCount; ++u)
    for (const auto& list : Units[static_cast<std::size_t>(u)].ItemLists)
      if (std::find(list.begin(), list.end(), Item) != list.end()) {
        holding.push_back(u);
        // Leaves only the loop over this unit's lists, so a unit with the item in two lists is
        // still reported once.
        break;
      }
  return holding;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& Text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char ch = Text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing quote: "a""b" in the text becomes
      // a"b in the field.
      if (ch == '"' && i + 1 < Text.size() && Text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      record.push_back(std::move(field));
      field.clear();
    } else if (ch == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
      ++i;
    } else {
      field += ch;
    }
  }
  // Keeps a last record that lacks its CR LF; after a final CR LF both are empty and no extra
  // record appears.
  if (!field.empty() || !record.empty()) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  return records;
}
