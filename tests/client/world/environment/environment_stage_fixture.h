/*
 * Builds a self-contained world for node tests: its own data folder, a clock and random source
 * under the test's control, and a scene tree with a current camera. The constructor writes the
 * JSON before mounting the folder, and `run` then moves clock and tree forward together in steps
 * of 0.05 s.
 */
#pragma once
// The stage the day-night and weather node tests share.
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "support/scoped_temp_dir.h"

#include <gtest/gtest.h>

namespace client::test {

// A tree with a camera and the two data files in a data folder of its own.
struct EnvironmentStage {
  EnvironmentStage() {
    EXPECT_TRUE(dir.put("data/vfx/daynight.json", R"({
      "sky": [[0, "#202040"], [10, "#ffffff"], [14, "#ffffff"], [24, "#202040"]],
      "cave": {"ambient": "#6a6272"},
      "lights": {"torch": {"radius": 64},
                 "fire": {"flame": "torch_flame", "logs": true, "halo_px": 16, "flicker": 0, "color": "#ff8000"},
                 "lamp": {"flame": "torch_flame", "logs": true, "flicker": 0}},
      "props": {"post": {"type": "lamp", "at": [4, 2], "halos": [-3, 5]}}})"));
    EXPECT_TRUE(dir.put("data/vfx/weather.json", R"({
      "settings": {"blend_time": 1.0},
      "biomes": {"swamp": {"layers": [{"n": 50, "shape": "ray"}, {"n": 10, "shape": "bubble", "area": "bottom"}]},
                 "spring": {"layers": [{"n": 5}]}}})"));
    EXPECT_TRUE(engine::vfs::init(dir.path()));
    camera = tree.get_root()->add_child<engine::Camera2D>("Cam");
    camera->make_current();
  }
  ~EnvironmentStage() { engine::vfs::deinit(); }
  void run(double seconds) {
    // The small slack absorbs rounding from adding 0.05 repeatedly, so 1.2 s is 24 steps and not
    // 25.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      clock.advance_sec(0.05);
      tree.step(0.05);
    }
  }
  // Members are destroyed in reverse order, so the tree goes before the clock and random overrides
  // and the folder goes last. `clock` must precede `clock_guard`, which refers to it.
  engine::test::ScopedTempDir dir;
  engine::FakeClock clock{0, 0};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng{3};
  engine::SceneTree tree;
  engine::Camera2D* camera = nullptr;
};

}  // namespace client::test
