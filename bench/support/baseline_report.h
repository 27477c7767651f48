// baseline_report.h: runs the benchmarks of a program and prints each measured one's time next to its baseline's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zephyn::bench {

// A benchmark compared with a baseline measured in the same run; within target when
// measured time / baseline time <= limit. A limit of 0 reports the ratio without a target
// (a slower path kept for other callers, shown for the record).
struct Comparison {
  std::string measured;
  std::string baseline;
  double limit;
};

// Keeps the real time per iteration of every benchmark while the console shows the usual
// table; with --benchmark_repetitions the median of the repetitions is kept.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      std::string name = run.run_name.str();
      if (!median && medians_.count(name)) continue;
      if (median) medians_[name] = true;
      seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const double* seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};

// Runs what the command line selects; prints one line per comparison. Returns 1 when a
// comparison misses its target, else 0.
inline int runWithBaselines(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int result = 0;
  for (const Comparison& c : comparisons) {
    const double* measured = reporter.seconds(c.measured);
    const double* baseline = reporter.seconds(c.baseline);
    if (!measured || !baseline) continue;
    double ratio = *measured / *baseline;
    if (c.limit <= 0) {
      std::printf("%s: %.3f ms, baseline %s: %.3f ms, ratio %.2f (no target)\n", c.measured.c_str(), *measured * 1e3,
                  c.baseline.c_str(), *baseline * 1e3, ratio);
      continue;
    }
    bool within = ratio <= c.limit;
    std::printf("%s: %.3f ms, baseline %s: %.3f ms, ratio %.2f (target <= %.2f): %s\n", c.measured.c_str(),
                *measured * 1e3, c.baseline.c_str(), *baseline * 1e3, ratio, c.limit, within ? "met" : "MISSED");
    if (!within) result = 1;
  }
  return result;
}

}  // namespace zephyn::bench
