// Standing still in the world against the stand-in game server: after the
// world has settled, thousands of frames leave the heap where it was.
#include <algorithm>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/net/io_service.h"
#include "hud_run.h"
#include "support/heap_in_use.h"

namespace client::test {
namespace {

class StillWorldRun : public HudRun {
 protected:
  // Still frames of the world's own work (the clock, the network, the
  // tree's step); every tenth is a whole app frame, drawn. The sanitizer
  // build's drawing would not fit thousands of frames in a test's time.
  void still_frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) {
        screen->frames(1);
        continue;
      }
      screen->clock().advance_sec(1.0 / 60);
      engine::net::poll();
      screen->tree().step(1.0 / 60);
    }
  }
  // The median of `n` samples `apart` frames apart: a frame's own buffers
  // and the world's periodic passes come and go around it.
  size_t heap_median(int n, int apart) {
    std::vector<size_t> s;
    for (int i = 0; i < n; ++i) {
      still_frames(apart);
      s.push_back(engine::test::heap_in_use());
    }
    std::nth_element(s.begin(), s.begin() + n / 2, s.end());
    return s[size_t(n / 2)];
  }
};

TEST_F(StillWorldRun, TwoThousandStillFramesDoNotGrowTheHeap) {
  std::string why;
  // A small window: the frames' cost is the world's, not the pixels'.
  if (!enter_world({640, 360}, &why)) GTEST_SKIP() << why;
  // Chunks around the hero, atlases, glyphs and pools fill in first.
  settle(300);
  const size_t before = heap_median(9, 20);
  still_frames(2000);
  const size_t after = heap_median(9, 20);
  if (before == 0) GTEST_SKIP() << "no allocator counters here";
  // A leak of a few hundred bytes a frame shows as half a megabyte.
  EXPECT_LE(after, before + 512 * 1024) << "grew " << (double(after) - double(before)) / 1024.0 << " KiB";
}

}  // namespace
}  // namespace client::test
