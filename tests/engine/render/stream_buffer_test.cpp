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
#include "engine/io/image.h"

namespace engine {
namespace {

// Frames before each buffer of the ring has been written once.
constexpr int ARRAY_WARM_FRAMES = 8;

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

// A frame where one item of many changed sends GL the ranges that changed,
// and draws what a renderer sending the whole arrays draws, frame by frame,
// through the ring of buffers (each gets every change made since its turn).
TEST(StreamBuffers, ChangedRangesDrawWhatTheWholeArraysDraw) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 1);
  const Vector2i size(320, 180);
  GlWindow window;
  std::string why;
  if (!window.open({size.x, size.y, true, false, "stream ranges"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer ranges, whole;
  if (!ranges.init(&why) || !whole.init(&why)) GTEST_SKIP() << "renderer: " << why;
  if (!ranges.base_vertex_enabled()) GTEST_SKIP() << "no base vertex here: the arrays always go whole";
  whole.set_base_vertex_enabled(false);  // that road sends the whole arrays
  LogCapture logs(false);
  constexpr int ITEMS = 300;
  std::vector<DrawList> lists(ITEMS);
  auto draw = [&](int i, int k) {
    lists[size_t(i)].clear();
    lists[size_t(i)].draw_rect(Rect2(float((i * 7 + k * 5) % 300), float((i * 13) % 170), 6, 6),
                               Color(0.2f + 0.002f * float(i), 0.5f, float(k % 7) / 7.0f, 1));
  };
  for (int i = 0; i < ITEMS; ++i) draw(i, 0);
  const int owner = 0;
  uint64_t revision = 1;
  CanvasFrame frame;
  auto gather = [&] {
    frame.clear();
    CanvasLayerRecord& l = frame.add_layer(0);
    l.owner = &owner;
    l.revision = revision;
    for (int i = 0; i < ITEMS; ++i) {
      CanvasItemRecord rec;
      rec.list = &lists[size_t(i)];
      rec.order = uint32_t(i);
      l.items.push_back(rec);
    }
  };
  Image a, b;
  size_t sent_whole = 0, sent_ranges = 0;
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    // One item late in the order changes; in the last frames, every third
    // frame one in the middle too (half the layer is built again).
    draw(ITEMS - 1 - k % 5, k);
    const bool middle = k >= 16 && k % 3 == 0;
    if (middle) draw(ITEMS / 2 + k, k);
    ++revision;
    gather();
    ranges.render(frame, size);
    ASSERT_TRUE(ranges.read_pixels(a));
    whole.render(frame, size);
    ASSERT_TRUE(whole.read_pixels(b));
    ASSERT_EQ(a.width(), b.width());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differing += a.get_pixel(x, y) != b.get_pixel(x, y);
    EXPECT_EQ(differing, 0);
    if (k >= ARRAY_WARM_FRAMES && k < 16) {
      sent_ranges += ranges.last_upload_bytes();
      sent_whole += whole.last_upload_bytes();
    }
  }
  EXPECT_LT(sent_ranges * 4, sent_whole) << "a few items' ranges, not the arrays";
  ranges.shutdown();
  whole.shutdown();
}

// A layer built again from an early item (a walker near the top of a
// depth-sorted layer) makes the rest of its items again as they were:
// only what differs goes to GL, and the frame is what the whole arrays
// draw. An item that grows moves everything after it, which goes too.
TEST(StreamBuffers, ALayerBuiltAgainFromAnEarlyItemSendsOnlyWhatDiffers) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 1);
  const Vector2i size(320, 180);
  GlWindow window;
  std::string why;
  if (!window.open({size.x, size.y, true, false, "stream ranges"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  LogCapture logs(false);
  constexpr int ITEMS = 300;
  struct Case {
    const char* name;
    int changed;   // the item that changes every frame
    bool grows;    // it draws one more rectangle every frame
    bool small;    // a few items' bytes go, not the arrays
  };
  const Case cases[] = {
      {"the first item", 0, false, true},
      {"an item in the middle", ITEMS / 2, false, true},
      {"the first item, growing", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer ranges, whole;
    if (!ranges.init(&why) || !whole.init(&why)) GTEST_SKIP() << "renderer: " << why;
    if (!ranges.base_vertex_enabled()) GTEST_SKIP() << "no base vertex here: the arrays always go whole";
    whole.set_base_vertex_enabled(false);
    std::vector<DrawList> lists(ITEMS);
    auto draw = [&](int i, int k) {
      DrawList& l = lists[size_t(i)];
      l.clear();
      const int rects = i == c.changed && c.grows ? 1 + k : 1;
      for (int r = 0; r < rects; ++r)
        l.draw_rect(Rect2(float((i * 7 + r * 3) % 300), float((i * 13 + k) % 170), 6, 6),
                    Color(0.2f + 0.002f * float(i), 0.5f, float(k % 7) / 7.0f, 1));
    };
    for (int i = 0; i < ITEMS; ++i) draw(i, 0);
    const int owner = 0;
    uint64_t revision = 1;
    CanvasFrame frame;
    Image a, b;
    size_t sent_whole = 0, sent_ranges = 0;
    for (int k = 1; k < 20; ++k) {
      SCOPED_TRACE(k);
      draw(c.changed, k);
      ++revision;
      frame.clear();
      CanvasLayerRecord& layer = frame.add_layer(0);
      layer.owner = &owner;
      layer.revision = revision;
      for (int i = 0; i < ITEMS; ++i) {
        CanvasItemRecord rec;
        rec.list = &lists[size_t(i)];
        rec.order = uint32_t(i);
        layer.items.push_back(rec);
      }
      ranges.render(frame, size);
      ASSERT_TRUE(ranges.read_pixels(a));
      whole.render(frame, size);
      ASSERT_TRUE(whole.read_pixels(b));
      ASSERT_EQ(a.width(), b.width());
      int differing = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.get_pixel(x, y) != b.get_pixel(x, y);
      EXPECT_EQ(differing, 0);
      if (k >= ARRAY_WARM_FRAMES) {
        sent_ranges += ranges.last_upload_bytes();
        sent_whole += whole.last_upload_bytes();
      }
    }
    if (c.small) {
      EXPECT_LT(sent_ranges * 8, sent_whole) << "the changed item's bytes, not the layer's tail";
    }
    ranges.shutdown();
    whole.shutdown();
  }
}

}  // namespace
}  // namespace engine
