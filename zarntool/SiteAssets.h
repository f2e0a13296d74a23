// SPDX-License-Identifier: GPL-3.0-or-later
// The website's page, style sheet and script, built into the tool from
// zarntool/site/ so that the tool needs no file beside it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct TEmbeddedFile {
  std::string_view Name;  // the file's base name under zarntool/site/
  std::span<const unsigned char> Bytes;
};

// In the order the build lists them.
const std::vector<TEmbeddedFile>& SiteAssets();
