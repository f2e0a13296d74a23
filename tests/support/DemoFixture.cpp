// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DemoFixture.h"
#include "game/GameLocation.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "support/TempDir.h"
#include "tools/demo/DiffCases.h"

namespace {

// Every demo folder of this binary lives under one temporary folder, which
// goes when the binary ends.
const TTempDir& DemoRoot() {
  static const TTempDir root;
  return root;
}

// The folders written so far, by name; a test binary may ask from several threads.
const std::string& Written(const std::string& Name, void (*Write)(const std::string& Dir, const std::string& Name)) {
  static std::mutex guard;
  static std::map<std::string, std::string> dirs;
  const std::lock_guard lock(guard);
  auto at = dirs.find(Name);
  if (at == dirs.end()) {
    const std::string dir = DemoRoot() / Name;
    Write(dir, Name);
    at = dirs.emplace(Name, dir).first;
  }
  return at->second;
}

}  // namespace

const std::string& DemoInstallDir(TDemoVariant Variant) {
  if (Variant == TDemoVariant::Patched)
    return Written("demo-patched", [](const std::string& Dir, const std::string&) {
      WriteDemoInstall(Dir, TDemoVariant::Patched);
    });
  return Written("demo", [](const std::string& Dir, const std::string&) { WriteDemoInstall(Dir); });
}

const std::string& DemoDiffCaseDir(const std::string& CaseName) {
  if (FindDemoDiffCase(CaseName) == nullptr) throw std::invalid_argument("no diff case is named " + CaseName);
  return Written("case-" + CaseName, [](const std::string& Dir, const std::string& Name) {
    WriteDemoDiffCase(Dir, *FindDemoDiffCase(Name.substr(std::string("case-").size())));
  });
}

const TGameModel& DemoModel() {
  static const std::shared_ptr<const TGameModel> model = [] {
    TGameModel::TOpenResult opened = OpenInstall({DemoInstallDir()});
    if (!opened) throw std::runtime_error("the demo install does not open: " + opened.Error().Detail);
    return *opened;
  }();
  return *model;
}
