#pragma once
// What the benches make of their samples: the summaries of one scenario or
// measurement, the reports around them and the lines printed for slow
// frames. Pure: the scenes hand in what they sampled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::dev::bench {

// Nearest multiple of `step`, halves away from zero.
double round_to(double value, double step);

// The monitors read at most every 0.1 s while a scenario is sampled.
struct MonitorSamples {
  double proc_ms = 0, draw_calls = 0, objects = 0;  // sums
  int count = 0;
  void add(double proc, double draws, double objs) {
    proc_ms += proc;
    draw_calls += draws;
    objects += objs;
    ++count;
  }
};

// The frame-rate bench's summary: mean, p95 (index floor(n * 0.95) - 1 of
// the sorted times for two samples or more), maximum, fps from the
// unrounded mean, monitor means, the nodes alive. Sorts `frame_ms`.
engine::Dict fps_summary(std::string_view name, std::vector<double> frame_ms, const MonitorSamples& monitors,
                         int64_t nodes);

// What a measurement of the effect bench created while counting.
struct CreationCounts {
  int64_t nodes = 0, particles = 0, shader_mats = 0, sprites = 0, lines = 0;
};

// The effect bench's summary: mean, p50/p95/p99 at min(floor(n * p), n - 1),
// maximum, the highest draw calls of a frame, the counters; a key of
// `extra` replaces the base key of the same name.
engine::Dict vfx_summary(std::string_view name, std::vector<double> frame_ms, int64_t draw_max,
                         const CreationCounts& counts, const engine::Dict& extra = engine::Dict::object());

// "(1280, 720)".
std::string size_text(int width, int height);
// The adapter's name as the driver gives it, "unknown" when it gives none.
std::string gpu_name(std::string_view gl_renderer);

// The frame-rate bench's report (written at an indent of 2).
engine::Dict fps_report(std::string_view renderer, std::string_view gpu, int width, int height,
                        const engine::Dict& results);
// The effect bench's report (written at an indent of 1).
engine::Dict vfx_report(std::string_view gpu, int width, int height, bool low, bool warm,
                        const engine::Dict& results);

// A slow frame of the frame-rate bench: its time, the frames sampled so far
// over 60 and that count (the frame's 1-based index).
std::string fps_spike_line(double frame_ms, int index);
// A slow frame of the effect bench: its time, the ms since sampling began
// and the frame's processing time.
std::string vfx_spike_line(double frame_ms, int since_ms, double proc_ms);

// Writes `text` to `path` (its folder made); false with the path and the
// reason on the error channel under `who`.
bool write_report(const std::string& path, const std::string& text, std::string_view who);

}  // namespace client::dev::bench
