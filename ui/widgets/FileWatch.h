// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a few files of one folder for changes, a burst of writes counting
// as one change.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFileWatch {
 public:
  // Paths are file system names, all in Folder. OnChange runs from the
  // message loop once the files have been quiet for SettleMs milliseconds.
  TFileWatch(const std::string& Folder, const std::vector<std::string>& Paths, int SettleMs);
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;
  std::function<void()> OnChange;
  // No change is noticed from here on. The system lets the watches go in the
  // background, which ending the watch outright would wait for (some
  // milliseconds on Linux): stopped early, the watch ends at once later.
  void Stop();

 private:
  struct TWatcher;  // the toolkit's watcher and timer, and what the files looked like
  std::unique_ptr<TWatcher> watcher_;
};
