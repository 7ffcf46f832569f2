#pragma once
// The effect bench run in a tree of its own, its standard output kept as
// lines, a fake screen drawn after every step when set. Out of line, so it
// compiles once for the bench's run tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/dev/bench/vfx_perf_bench.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "fake_bench_screen.h"
#include "support/scoped_temp_dir.h"

namespace client::dev::test {

struct VfxPerfRun : ::testing::Test {
  engine::test::ScopedTempDir dir{"vfx-perf"};
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::SceneTree tree;
  std::optional<int> code;
  std::vector<std::string> lines;

  VfxPerfRun();
  ~VfxPerfRun() override;
  VfxPerfBench* add(std::vector<std::string> args);
  FakeBenchScreen* screen = nullptr;  // drawn after every step when set
  void run(double seconds);
};

}  // namespace client::dev::test
