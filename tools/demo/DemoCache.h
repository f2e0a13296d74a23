// SPDX-License-Identifier: GPL-3.0-or-later
// The demo install for a program that has no game (the viewer's and
// zarntool's --demo): generated into the user's
// cache folder the first time it is asked for, and reused after that.
#pragma once

#include <stdexcept>
#include <string>

// The demo install could not be written.
class EDemoCacheError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $XDG_CACHE_HOME/ZarnV2Item/demo, or ~/.cache/ZarnV2Item/demo when
// XDG_CACHE_HOME is unset or relative; throws EDemoCacheError without a home folder.
std::string DemoCacheDirectory();

// Whether Dir (with or without its delimiter at the end) is the demo cache's
// folder, so that a failure to read it can say how it is mended: deleted, it
// is written anew by the next --demo.
bool IsDemoCacheDirectory(const std::string& Dir);

struct TDemoCache {
  std::string Dir;
  bool Generated = false;  // written by this call, rather than found
};

// The demo install's folder, written first when it does not exist. It is
// written beside its place and renamed into it, so a folder found there is
// always whole, however a generation before this one ended. Throws EDemoCacheError.
TDemoCache PrepareDemoCache();
