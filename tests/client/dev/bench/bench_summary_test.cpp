// The benches' summaries, reports and spike lines.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "client/debug/dev_json.h"
#include "client/dev/bench/bench_summary.h"
#include "engine/core/log.h"
#include "engine/io/user_dir.h"

namespace client::dev::bench::test {
namespace {

// 1, 2, ..., n in a shuffled order, so the summaries must sort.
std::vector<double> one_to(int n) {
  // The vector is made at full size because iota fills what is there and adds nothing.
  std::vector<double> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 1.0);
  // Writing the bound as i + 1 < size keeps an empty vector from wrapping below zero and leaves an
  // odd last value in place. For n = 4 the swaps give 2, 1, 4, 3 and the reversal 3, 4, 1, 2,
  // which is sorted in neither direction.
  for (size_t i = 0; i + 1 < v.size(); i += 2) std::swap(v[i], v[i + 1]);
  std::reverse(v.begin(), v.end());
  return v;
}

// The expected p95 fits index int(n * 0.95) - 1 in the sorted frames: 20 frames give index 18,
// value 19. One frame gives index -1, and the summary then reads 0 rather than the frame itself.
// With no frames the fps is 1000000, equal to 1000 / 0.001, so the division stays finite while the
// mean reads 0.
TEST(BenchSummary, FrameRateSummaryPicksItsPercentileAndMeans) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    double avg, p95, max, fps;
  };
  const Case cases[] = {
      {"none", {}, 0.0, 0.0, 0.0, 1000000.0},
      {"one", {12.5}, 12.5, 0.0, 12.5, 80.0},
      {"twenty: the 19th smallest", one_to(20), 10.5, 19.0, 20.0, 95.2},
      {"a hundred: the 95th smallest", one_to(100), 50.5, 95.0, 100.0, 19.8},
      // 1000 / 3.3333.. = 300.0 from the unrounded mean; 3.33 would give 300.3.
      {"fps from the unrounded mean", {3.0, 3.5, 3.5}, 3.33, 3.5, 3.5, 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Dict d = fps_summary("s", c.frames, {}, 7);
    // The count is cast to the signed type the dictionary is read as, so both sides compare as
    // int64_t.
    EXPECT_EQ(d["frames"].get<int64_t>(), static_cast<int64_t>(c.frames.size()));
    EXPECT_DOUBLE_EQ(d["avg_ms"].get<double>(), c.avg);
    EXPECT_DOUBLE_EQ(d["p95_ms"].get<double>(), c.p95);
    EXPECT_DOUBLE_EQ(d["max_ms"].get<double>(), c.max);
    EXPECT_DOUBLE_EQ(d["fps"].get<double>(), c.fps);
    EXPECT_EQ(d["nodes"].get<int64_t>(), 7);
  }
}

// Comparing the whole text also fixes the number types: counts such as frames print as 1, while
// means print as 0.0 even without a sample.
TEST(BenchSummary, MonitorMeansAreZeroWithoutSamplesAndRoundedOtherwise) {
  MonitorSamples none;
  const engine::Dict empty = fps_summary("s", {16.0}, none, 0);
  EXPECT_EQ(debug::dev_json(empty, 0),
            R"({"avg_ms":16.0,"cpu_proc_ms":0.0,"draw_calls":0.0,"fps":62.5,"frames":1,"max_ms":16.0,)"
            R"("name":"s","nodes":0,"objects":0.0,"p95_ms":0.0})");
  MonitorSamples three;
  // The sums over three samples are 5.125, 32 and 302. The processing time is rounded to 0.01 and
  // the two counts to 0.1, so 302 / 3 = 100.66.. becomes 100.7.
  three.add(1.0, 10, 100);
  three.add(2.0, 11, 101);
  three.add(2.125, 11, 101);
  const engine::Dict d = fps_summary("s", {16.0}, three, 0);
  EXPECT_DOUBLE_EQ(d["cpu_proc_ms"].get<double>(), 1.71);  // 1.7083..
  EXPECT_DOUBLE_EQ(d["draw_calls"].get<double>(), 10.7);   // 10.666..
  EXPECT_DOUBLE_EQ(d["objects"].get<double>(), 100.7);
}

TEST(BenchSummary, RoundingTakesTheNearestStepAndHalvesAwayFromZero) {
  struct Case {
    double value, step, rounded;
  };
  // 0.125, 0.375 and 12.25 are exact in binary, so they are true halves: 0.125 is 12.5 steps of
  // 0.01, goes to 13 and gives 0.13. The negative row goes to -13 steps, which rounding upwards
  // would not do.
  const Case cases[] = {
      {0.125, 0.01, 0.13}, {0.375, 0.01, 0.38}, {16.666, 0.01, 16.67}, {12.25, 0.1, 12.3},
      {12.24, 0.1, 12.2},  {-0.125, 0.01, -0.13}, {0.0, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.step));
    EXPECT_DOUBLE_EQ(round_to(c.value, c.step), c.rounded);
  }
}

// These percentiles fit index int(n * p), one place above the p95 of the frame-rate summary. The
// same twenty frames give 20 here and 19 there, so the two summaries can't share one percentile
// rule without changing their numbers.
TEST(BenchSummary, EffectSummaryPercentilesAreHeldInsideTheSamples) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    double p50, p95, p99, max, avg;
  };
  const Case cases[] = {
      {"none", {}, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"one frame is every percentile", {4.2}, 4.2, 4.2, 4.2, 4.2, 4.2},
      {"twenty: 11th, 20th, 20th", one_to(20), 11.0, 20.0, 20.0, 20.0, 10.5},
      {"a hundred: 51st, 96th, 100th", one_to(100), 51.0, 96.0, 100.0, 100.0, 50.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Dict d = vfx_summary("m", c.frames, 9, {});
    EXPECT_DOUBLE_EQ(d["p50_ms"].get<double>(), c.p50);
    EXPECT_DOUBLE_EQ(d["p95_ms"].get<double>(), c.p95);
    EXPECT_DOUBLE_EQ(d["p99_ms"].get<double>(), c.p99);
    EXPECT_DOUBLE_EQ(d["max_ms"].get<double>(), c.max);
    EXPECT_DOUBLE_EQ(d["avg_ms"].get<double>(), c.avg);
    // The draw maximum is handed in and not worked out from the frames, so it stays 9 in the case
    // without frames too.
    EXPECT_EQ(d["draw_max"].get<int64_t>(), 9);
  }
}

// The extra keys are laid over the finished summary: nodes goes from 5 to 99, and cpu_ms, which
// the base lacks, is added. The counters left unset here are expected to print as 0.
TEST(BenchSummary, EffectSummaryExtraKeysReplaceBaseKeys) {
  CreationCounts counts;
  counts.nodes = 5;
  counts.particles = 40;
  counts.sprites = 2;
  engine::Dict extra = engine::Dict::object();
  extra["nodes"] = 99;
  extra["cpu_ms"] = 0.5;
  const engine::Dict d = vfx_summary("warmup", {2.0}, 3, counts, extra);
  EXPECT_EQ(debug::dev_json(d, 0),
            R"({"avg_ms":2.0,"cpu_ms":0.5,"draw_max":3,"frames":1,"lines":0,"max_ms":2.0,"name":"warmup",)"
            R"("nodes":99,"p50_ms":2.0,"p95_ms":2.0,"p99_ms":2.0,"particles":40,"shader_mats":0,"sprites":2})");
}

TEST(BenchSummary, ReportsSortTheirKeysAtTheirOwnIndents) {
  engine::Dict results = engine::Dict::array();
  // The name goes in before the fps and comes out after it, which shows that the order in the text
  // is by key and not by insertion.
  results.push_back(engine::Dict{{"name", "a"}, {"fps", 60.0}});
  EXPECT_EQ(debug::dev_json(fps_report("gl_compatibility", "", 1280, 720, results), 2),
            "{\n  \"gpu\": \"unknown\",\n  \"renderer\": \"gl_compatibility\",\n  \"results\": [\n    {\n"
            "      \"fps\": 60.0,\n      \"name\": \"a\"\n    }\n  ],\n  \"size\": \"(1280, 720)\"\n}");
  // The effect report indents by one space where the frame-rate report uses two, and an empty
  // results array stays on one line as [].
  EXPECT_EQ(debug::dev_json(vfx_report("llvmpipe", 844, 390, true, false, engine::Dict::array()), 1),
            "{\n \"gpu\": \"llvmpipe\",\n \"low\": true,\n \"results\": [],\n \"size\": \"(844, 390)\",\n"
            " \"warm\": false\n}");
}

TEST(BenchSummary, SpikeLines) {
  // The time is the frame number at 60 frames a second, whatever the frame itself took: 90 / 60 =
  // 1.50 s, and frame 1 gives 0.0166.., printed as 0.02.
  EXPECT_EQ(fps_spike_line(25.0, 90), "SPIKE 25.0 ms em 1.50s (quadro 90)");
  EXPECT_EQ(fps_spike_line(20.04, 1), "SPIKE 20.0 ms em 0.02s (quadro 1)");
  // 7.25 is an exact half and prints as 7.2 here, while the half-away rule of round_to would give
  // 7.3. Changing how the line is formatted can move this digit.
  EXPECT_EQ(vfx_spike_line(7.25, 1300, 3.04), "SPIKE 7.2 ms t=1300 ms proc=3.0 ms");
}

TEST(BenchSummary, AReportThatCannotBeWrittenSaysWhereAndWhy) {
  const std::string dir = ::testing::TempDir() + "bench_summary_report";
  // The base folder is made here but sub is not, so the first write also proves that missing
  // folders are created.
  engine::files::make_dirs(dir);
  EXPECT_TRUE(write_report(dir + "/sub/bench.json", "{}", "[FpsBench]"));
  EXPECT_EQ(engine::files::read_all(dir + "/sub/bench.json").value_or(""), "{}");
  // A regular file where the folder should be.
  engine::files::write_atomic(dir + "/file", "x");
  // The capture begins after the setup writes, so the text searched below comes from the call that
  // fails.
  engine::LogCapture log;
  EXPECT_FALSE(write_report(dir + "/file/bench.json", "{}", "[FpsBench]"));
  const std::string err = log.joined();
  EXPECT_NE(err.find("[FpsBench]"), std::string::npos) << err;
  EXPECT_NE(err.find(dir + "/file/bench.json"), std::string::npos) << err;
}

}  // namespace
}  // namespace client::dev::bench::test
