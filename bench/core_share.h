#pragma once
// A core's share taken by the real app loop left to itself: process CPU
// seconds per wall second over each iteration's `seconds` (0.25 is a quarter
// of a core), with the frames drawn per second and whether vsync held.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>

#include "engine/app/app.h"

namespace bench {

inline double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline void measure_core_share(benchmark::State& state, engine::App& app, double seconds) {
  double cpu = 0, wall = 0;
  const uint64_t drawn_before = app.frames_drawn();
  for (auto _ : state) {
    const double c0 = cpu_seconds();
    const auto w0 = std::chrono::steady_clock::now();
    app.run_for(seconds);
    cpu += cpu_seconds() - c0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  }
  state.counters["core_share"] = wall > 0 ? cpu / wall : 0;
  state.counters["vsync_holds"] = app.pacer().vsync_holds() ? 1 : 0;
  state.counters["drawn_per_s"] = wall > 0 ? double(app.frames_drawn() - drawn_before) / wall : 0;
}

}  // namespace bench
