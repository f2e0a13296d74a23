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
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& run : Runs) {
      if (run.error_occurred) continue;
      const bool iteration = run.run_type == Run::RT_Iteration && run.iterations > 0;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!iteration && !median) continue;
      // The median comes after the repetitions it sums up, and wins.
      TTimes& times = times_[run.run_name.function_name];
      if (median || !times.Median) times = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), median};
    }
    ConsoleReporter::ReportRuns(Runs);
  }

  bool Ran(const std::string& Name) const { return times_.count(Name) != 0; }
  // 0 when the benchmark did not run (filtered out, or failed).
  double RealTime(const std::string& Name) const { return Find(Name).Real; }
  double CpuTime(const std::string& Name) const { return Find(Name).Cpu; }

 private:
  struct TTimes {
    double Real = 0, Cpu = 0;
    bool Median = false;
  };
  TTimes Find(const std::string& Name) const {
    const auto found = times_.find(Name);
    return found == times_.end() ? TTimes{} : found->second;
  }
  std::map<std::string, TTimes> times_;
};

// One line "ratio NAME = R (target <= T: met)", or "(no target)" for a figure
// that is only watched; "not measured" when either side did not run.
// True unless a target was missed.
inline bool PrintRatio(const std::string& Name, double Numerator, double Denominator,
                       std::optional<double> Target = std::nullopt) {
  if (Numerator <= 0 || Denominator <= 0) {
    std::printf("ratio %s: not measured\n", Name.c_str());
    return true;
  }
  const double ratio = Numerator / Denominator;
  if (!Target) {
    std::printf("ratio %s = %.2f (no target)\n", Name.c_str(), ratio);
    return true;
  }
  const bool met = ratio <= *Target;
  std::printf("ratio %s = %.2f (target <= %.1f: %s)\n", Name.c_str(), ratio, *Target, met ? "met" : "MISSED");
  return met;
}
