// The vertex and index streams are rewritten every frame while earlier
// frames may still be read by the driver. Uncapped, with no read-back to
// wait on, the process must stay flat, not keep a copy per frame in flight.
#include <gtest/gtest.h>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUINTARRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTARRA_ASAN 1
#endif
#endif
#ifndef QUINTARRA_ASAN
#define QUINTARRA_ASAN 0
#endif

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

TEST(StreamBuffers, TwoThousandUncappedFramesKeepMemoryFlat) {
  // The sanitizer keeps freed blocks in its quarantine: resident memory
  // grows there whatever the renderer does.
  if (QUINTARRA_ASAN) GTEST_SKIP() << "resident memory is not the renderer's under the address sanitizer";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 1);
  GlWindow window;
  std::string why;
  if (!window.open({320, 180, true, false, "stream buffers"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  LogCapture logs(false);

  // A few thousand quads that move every frame, so every frame uploads anew.
  DrawList list;
  CanvasFrame frame;
  auto frame_at = [&](int k) {
    list.clear();
    for (int i = 0; i < 400; ++i)
      list.draw_rect(Rect2(float((i * 7 + k) % 320), float((i * 13) % 180), 3, 3), Color(1, 0.5f, 0.2f, 1));
    frame.clear();
    CanvasItemRecord rec;
    rec.list = &list;
    frame.add_layer(0).items.push_back(rec);
  };
  auto run = [&](int from, int count) {
    for (int k = from; k < from + count; ++k) {
      frame_at(k);
      renderer.render(frame, {320, 180});
      window.swap();
    }
  };
  run(0, 200);  // the driver's pools and our buffers reach their size
  const size_t before = resident_bytes();
  run(200, 2000);
  const size_t after = resident_bytes();
  EXPECT_LT(after, before + 32u * 1024 * 1024) << "grew by " << (after - before) / 1024 << " KiB";
}

}  // namespace
}  // namespace engine
