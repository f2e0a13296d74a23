// SPDX-License-Identifier: GPL-3.0-or-later
// The figure every bench program ends with: the time of the work measured
// against a baseline measured in the same run, and whether the ratio meets its
// target. Absolute times depend on the machine and its load; ratios much less.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Prints as usual and keeps each benchmark's real and CPU time per iteration,
// by the name it was registered under. A benchmark run with repetitions keeps
// its median; one that reported an error keeps nothing.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool iteration = run.run_type == Run::RT_Iteration && run.iterations > 0;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!iteration && !median) continue;
      // The median comes after the repetitions it sums up, and wins.
      TTimes& times = times_[run.run_name.function_name];
      if (median || !times.Median) times = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), median};
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool Ran(const std::string& name) const { return times_.count(name) != 0; }
  // 0 when the benchmark did not run (filtered out, or failed).
  double RealTime(const std::string& name) const { return Find(name).Real; }
  double CpuTime(const std::string& name) const { return Find(name).Cpu; }

 private:
  struct TTimes {
    double Real = 0, Cpu = 0;
    bool Median = false;
  };
  TTimes Find(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? TTimes{} : found->second;
  }
  std::map<std::string, TTimes> times_;
};

// One line "ratio NAME = R (target <= T: met)", or "(no target)" for a figure
// that is only watched; "not measured" when either side did not run.
// True unless a target was missed.
inline bool PrintRatio(const std::string& name, double numerator, double denominator,
                       std::optional<double> target = std::nullopt) {
  if (numerator <= 0 || denominator <= 0) {
    std::printf("ratio %s: not measured\n", name.c_str());
    return true;
  }
  const double ratio = numerator / denominator;
  if (!target) {
    std::printf("ratio %s = %.2f (no target)\n", name.c_str(), ratio);
    return true;
  }
  const bool met = ratio <= *target;
  std::printf("ratio %s = %.2f (target <= %.1f: %s)\n", name.c_str(), ratio, *target, met ? "met" : "MISSED");
  return met;
}
