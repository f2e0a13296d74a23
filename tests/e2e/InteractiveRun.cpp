// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/InteractiveRun.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <thread>

#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether the process has ended and waits for its parent: it ended by itself.
bool HasEnded(int Pid) {
  const std::string stat = ReadText("/proc/" + std::to_string(Pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// A dump of the window on screen; none while one is still being written (the caller polls).
std::optional<TJson> WindowOnScreen(const std::string& Text) {
  TJson dump = TJson::parse(Text, nullptr, false);
  if (!dump.is_object() || !dump.contains("client") || dump["client"].value("width", 0) <= 0) return std::nullopt;
  return dump;
}

}  // namespace

bool WaitFor(const std::function<bool()>& Condition, std::chrono::seconds Limit) {
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  while (!Condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::optional<TJson> RunViewerInteractively(const TInteractiveRun& Run, const std::function<bool(const TJson&)>& Settled) {
  std::vector<std::string> args = Run.Args;
  args.insert(args.end(), {"--dump-on-signal", Run.DumpFile});
  // SIGUSR1 blocked until the viewer handles it, so that an early one waits;
  // SIGINT not ignored, as a shell's background job would hand it on, since
  // the viewer then rightly leaves it ignored.
  sigset_t usr1, previous;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, &previous);
  struct sigaction interrupt {}, previousInterrupt {};
  interrupt.sa_handler = SIG_DFL;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, &previousInterrupt);
  TBackgroundProgram viewer(Run.Binary, args, Run.Env, Run.TerminalFile);
  sigaction(SIGINT, &previousInterrupt, nullptr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  std::optional<TJson> last;
  WaitFor([&] {
    fs::remove(Run.DumpFile);
    if (kill(viewer.Pid(), SIGUSR1) != 0) return false;
    if (!WaitFor([&] { return fs::exists(Run.DumpFile); }, 10s)) return false;
    if (std::optional<TJson> dump = WindowOnScreen(ReadText(Run.DumpFile))) last = std::move(dump);
    return last && Settled(*last);
  });
  EXPECT_EQ(kill(viewer.Pid(), SIGINT), 0);
  EXPECT_TRUE(WaitFor([&] { return HasEnded(viewer.Pid()); })) << Run.Name << ": Ctrl+C did not close the window";
  viewer.Stop();
  EXPECT_EQ(ReadText(Run.TerminalFile), "") << Run.Name;
  return last;
}
