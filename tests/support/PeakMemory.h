// SPDX-License-Identifier: GPL-3.0-or-later
// The most memory this process has held so far, in KiB: for tests that a
// forged size does not make a reader allocate for it.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

inline long PeakResidentKiB() {
#ifdef _WIN32
  constexpr long BytesPerKiB = 1024;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / BytesPerKiB);
#else
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // already KiB on Linux
#endif
}
