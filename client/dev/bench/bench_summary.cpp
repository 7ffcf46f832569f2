/*
 * Turns raw frame times and counters into rounded records, report objects and log lines, and
 * writes the finished text to disk. The summaries take their frame times by value and sort that
 * copy, so the caller's order survives. Each summary is one entry for the "results" array that a
 * report wraps. The two kinds of bench pick their percentiles by different rules, so their p95
 * figures are not interchangeable.
 */
#include "client/dev/bench/bench_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/user_dir.h"

namespace client::dev::bench {

// With a step of 0.01 inv is 100, and 16.666 goes to 1667 / 100 = 16.67. With a step of 5 inv
// rounds to 0 and the other branch is used: 12 becomes 10. As inv is itself rounded, a step below
// 1 should be one over a whole number. A value that isn't finite, or a step of zero or less,
// returns the value unchanged.
double round_to(double value, double step) {
  if (!std::isfinite(value) || step <= 0) return value;
  // Dividing by the inverse keeps 0.01 steps at the double nearest the
  // decimal (16.67, not 16.670000000000002).
  const double inv = std::round(1.0 / step);
  return inv >= 1 ? std::round(value * inv) / inv : std::round(value / step) * step;
}

namespace {
double sum_of(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}
}  // namespace

engine::Dict fps_summary(std::string_view name, std::vector<double> frame_ms, const MonitorSamples& monitors,
                         int64_t nodes) {
  std::sort(frame_ms.begin(), frame_ms.end());
  const size_t count = frame_ms.size();
  // Counted as at least one, so an empty run averages to 0 instead of dividing by zero.
  const double n = static_cast<double>(std::max<size_t>(count, 1));
  const double mean = sum_of(frame_ms) / n;
  double p95 = 0;
  // 100 sorted frames give index 94, the 95th smallest. With one frame the floor is 0 and
  // subtracting 1 would wrap the unsigned index, hence the need for two; with two frames it picks
  // the smaller.
  if (count >= 2) p95 = frame_ms[static_cast<size_t>(std::floor(n * 0.95)) - 1];
  // The monitors hold sums with their own sample count, which need not match the number of frames.
  const double mon = monitors.count > 0 ? static_cast<double>(monitors.count) : 0;
  engine::Dict d = engine::Dict::object();
  d["name"] = std::string(name);
  d["frames"] = static_cast<int64_t>(count);
  d["avg_ms"] = round_to(mean, 0.01);
  d["p95_ms"] = round_to(p95, 0.01);
  d["max_ms"] = count ? round_to(frame_ms.back(), 0.01) : 0.0;
  // Taken from the unrounded mean, which is held to at least 0.001 ms to keep the division finite.
  d["fps"] = round_to(1000.0 / std::max(mean, 0.001), 0.1);
  d["cpu_proc_ms"] = mon > 0 ? round_to(monitors.proc_ms / mon, 0.01) : 0.0;
  d["draw_calls"] = mon > 0 ? round_to(monitors.draw_calls / mon, 0.1) : 0.0;
  d["objects"] = mon > 0 ? round_to(monitors.objects / mon, 0.1) : 0.0;
  d["nodes"] = nodes;
  return d;
}

engine::Dict vfx_summary(std::string_view name, std::vector<double> frame_ms, int64_t draw_max,
                         const CreationCounts& counts, const engine::Dict& extra) {
  std::sort(frame_ms.begin(), frame_ms.end());
  const size_t count = frame_ms.size();
  const double n = static_cast<double>(std::max<size_t>(count, 1));
  // No 1 is subtracted here, so 100 frames give index 95 for p95, one place above fps_summary. The
  // clamp keeps the index inside the list, and an empty run reads 0.
  auto at = [&](double p) {
    if (count == 0) return 0.0;
    const size_t i = std::min(static_cast<size_t>(std::floor(n * p)), count - 1);
    return round_to(frame_ms[i], 0.01);
  };
  engine::Dict d = engine::Dict::object();
  d["name"] = std::string(name);
  d["frames"] = static_cast<int64_t>(count);
  d["avg_ms"] = round_to(sum_of(frame_ms) / n, 0.01);
  d["p50_ms"] = at(0.5);
  d["p95_ms"] = at(0.95);
  d["p99_ms"] = at(0.99);
  d["max_ms"] = count ? round_to(frame_ms.back(), 0.01) : 0.0;
  d["draw_max"] = draw_max;
  d["nodes"] = counts.nodes;
  d["particles"] = counts.particles;
  d["shader_mats"] = counts.shader_mats;
  d["sprites"] = counts.sprites;
  d["lines"] = counts.lines;
  // Merged last, so a key in `extra` that matches one above replaces its value; anything but an
  // object is ignored.
  if (extra.is_object())
    for (auto it = extra.begin(); it != extra.end(); ++it) d[it.key()] = it.value();
  return d;
}

std::string size_text(int width, int height) {
  return "(" + std::to_string(width) + ", " + std::to_string(height) + ")";
}

std::string gpu_name(std::string_view gl_renderer) {
  return gl_renderer.empty() ? std::string("unknown") : std::string(gl_renderer);
}

engine::Dict fps_report(std::string_view renderer, std::string_view gpu, int width, int height,
                        const engine::Dict& results) {
  engine::Dict d = engine::Dict::object();
  d["renderer"] = std::string(renderer);
  d["gpu"] = gpu_name(gpu);
  d["size"] = size_text(width, height);
  // A reader can count on "results" being an array, empty when something else was passed.
  d["results"] = results.is_array() ? results : engine::Dict::array();
  return d;
}

engine::Dict vfx_report(std::string_view gpu, int width, int height, bool low, bool warm,
                        const engine::Dict& results) {
  engine::Dict d = engine::Dict::object();
  d["gpu"] = gpu_name(gpu);
  d["size"] = size_text(width, height);
  d["low"] = low;
  d["warm"] = warm;
  d["results"] = results.is_array() ? results : engine::Dict::array();
  return d;
}

std::string fps_spike_line(double frame_ms, int index) {
  char line[96];
  // The time is the frame index at a nominal 60 per second, not a clock reading: index 90 prints
  // 1.50s however long the frames took.
  std::snprintf(line, sizeof line, "SPIKE %.1f ms em %.2fs (quadro %d)", frame_ms, index / 60.0, index);
  return line;
}

std::string vfx_spike_line(double frame_ms, int since_ms, double proc_ms) {
  char line[96];
  std::snprintf(line, sizeof line, "SPIKE %.1f ms t=%d ms proc=%.1f ms", frame_ms, since_ms, proc_ms);
  return line;
}

bool write_report(const std::string& path, const std::string& text, std::string_view who) {
  // Refused before the disk is touched. Both failures are logged under `who` and return false, so
  // the caller needn't log them again.
  if (path.empty()) {
    engine::log_error(std::string(who) + " sem caminho para o relatório");
    return false;
  }
  const engine::IoResult r = engine::files::write_atomic(path, text);
  if (!r.ok) {
    engine::log_error(std::string(who) + " não foi possível escrever " + path + ": " + r.error);
    return false;
  }
  return true;
}

}  // namespace client::dev::bench
