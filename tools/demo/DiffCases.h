// SPDX-License-Identifier: GPL-3.0-or-later
// Installs to hold against the demo install, each after one kind of change
// that a comparison of two versions must tell apart: the table of install
// pairs that zarntool diff, the site's change views and the window's reload
// marks are all tested on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalogue/ItemInfoManage.h"
#include "tools/demo/DemoInstall.h"

struct TDemoDiffCase {
  const char* Name;  // ZarnDemoGen --case NAME
  const char* What;
  // The new install's item file from the demo's; none: the same.
  void (*ChangeItems)(TArrayItemInfo& Items) = nullptr;
  // An icon number whose picture is drawn otherwise in the new install; 0: none.
  int RedrawnIcon = 0;
};

std::span<const TDemoDiffCase> DemoDiffCases();
// nullptr for a name no case has.
const TDemoDiffCase* FindDemoDiffCase(std::string_view Name);
// The item file of the case's install.
TArrayItemInfo DemoDiffCaseItems(const TDemoDiffCase& Change);
// The demo install after the case's change. Every icon is drawn as the
// demo's own (after the item that first used the number there), so only
// RedrawnIcon's picture differs.
TDemoSummary WriteDemoDiffCase(const std::string& Directory, const TDemoDiffCase& Change);
