#pragma once
// A drawn screen the test paints: each draw() hands what `paint` makes to
// everyone waiting for the next frame.
#include <functional>
#include <utility>
#include <vector>

#include "client/dev/bench/bench_screen.h"
#include "engine/io/image.h"

namespace client::dev::test {

struct FakeBenchScreen : bench::BenchScreen {
  std::function<engine::Image()> paint = [] { return engine::Image(64, 64, 0x335c33ff); };
  std::vector<Got> waiting;
  int frames_read = 0;
  void next_frame(Got got) override { waiting.push_back(std::move(got)); }
  void draw() {
    if (waiting.empty()) return;
    std::vector<Got> now = std::move(waiting);
    waiting.clear();
    const engine::Image frame = paint();
    ++frames_read;
    for (Got& g : now) g(&frame);
  }
};

}  // namespace client::dev::test
