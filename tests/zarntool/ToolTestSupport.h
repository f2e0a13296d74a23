// SPDX-License-Identifier: GPL-3.0-or-later
// Running the real zarntool binary on game folders written by the project's
// own writers, and reading back what it wrote.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ItemInfoManage.h"
#include "e2e/ProgramRun.h"
#include "game/GameModel.h"

using TJson = nlohmann::ordered_json;

TProgramResult RunTool(const std::vector<std::string>& Args, const std::vector<TEnvChange>& Env = {});
// zarntool --game-dir DIR --format json ARGS..., its standard output parsed.
TJson ToolJson(const std::string& GameDir, const std::vector<std::string>& Args);

// The demo install and its patched twin, written once for the whole suite (support/DemoFixture.h).
const std::filesystem::path& DemoDir();
const std::filesystem::path& PatchedDemoDir();
// The demo install after one change of the table of diff cases (ZarnDemoGen --case NAME).
const std::filesystem::path& DiffCaseDir(const std::string& Name);

// A game folder's catalogue as the game model reads it (the catalogue alone).
struct TLoadedCatalogue {
  std::shared_ptr<const TGameModel> Model;
  const TArrayItemInfo& Items;
  const TArrayUnitInfo& Units;
};
TLoadedCatalogue LoadCatalogueOf(const std::filesystem::path& Dir);
// The roster indexes whose lists hold the item, ascending.
std::vector<int> UnitsHolding(const TArrayUnitInfo& Units, std::int32_t Item);

// RFC 4180 records: fields unquoted, doubled quotes undone, CR LF ends a record.
std::vector<std::vector<std::string>> ParseCsv(const std::string& Text);
