// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's item catalogue.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include <string>
#include <vector>

#include "catalogue/ItemArray.h"

TArrayItemInfo DemoItems();
// The names of DemoItems() in English, in file order.
std::vector<std::string> DemoItemEnglishNames();
