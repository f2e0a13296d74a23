// SPDX-License-Identifier: GPL-3.0-or-later
// The install's file watch: a change is told once it has settled, and none
// after the watch is stopped.
#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "WindowHarness.h"
#include "support/TempDir.h"
#include "ui/widgets/FileWatch.h"

namespace {

constexpr int SettleMs = 20;

// Runs the message loop for Ms milliseconds, or until Done.
template <typename TDone>
void RunMessagesFor(int Ms, TDone Done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  while (std::chrono::steady_clock::now() < end && !Done()) TestApplication().ProcessMessages();
}

TEST(FileWatch, TellsASettledChangeAndNothingOnceStopped) {
  TestApplication();
  TTempDir folder;
  const std::string file = folder.Write("IINF.udf", {1, 2, 3});
  TFileWatch watch(folder.Path(), {file}, SettleMs);
  int changes = 0;
  watch.OnChange = [&changes] { ++changes; };

  folder.Write("IINF.udf", {1, 2, 3, 4});
  RunMessagesFor(5000, [&] { return changes > 0; });
  ASSERT_EQ(changes, 1) << "a watched file's change is told";

  watch.Stop();
  folder.Write("IINF.udf", {5, 6});
  folder.Write("other.dat", {7});
  RunMessagesFor(10 * SettleMs, [] { return false; });
  EXPECT_EQ(changes, 1) << "nothing after the watch stopped";
}

}  // namespace
