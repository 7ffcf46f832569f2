// A frame built ahead of its render (with no GL, while the context is lent
// to the warm-up) draws what the same frame built at its render draws; a
// build of anything else in between, or a render at another size, builds it
// again rather than drawing stale batches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/pixel_diff.h"

namespace engine {
namespace {

constexpr int W = 96, H = 64;

CanvasItemRecord item(const DrawList& list) {
  CanvasItemRecord r;
  r.list = &list;
  return r;
}

TEST(BuildAhead, DrawsWhatItsRenderBuildsAndBuildsAgainWhenStale) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  GlWindow window;
  std::string why;
  if (!window.open({W, H, true, false, "build ahead"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  renderer.set_clear_color(Color(0.1f, 0.1f, 0.1f, 1));

  // Its right square lies past the left half: a build culled to that half
  // leaves it out.
  DrawList left_list, right_list, other_list;
  left_list.draw_rect(Rect2(8, 8, 20, 20), Color(1, 0, 0, 1));
  right_list.draw_rect(Rect2(70, 30, 20, 20), Color(0, 1, 0, 1));
  other_list.draw_rect(Rect2(0, 0, W, H), Color(0, 0, 1, 1));
  CanvasFrame shown, other;
  auto& layer = shown.add_layer(0);
  layer.items.push_back(item(left_list));
  layer.items.push_back(item(right_list));
  other.add_layer(0).items.push_back(item(other_list));

  Image want;
  renderer.render(shown, {W, H});
  ASSERT_TRUE(renderer.read_pixels(want));
  ASSERT_EQ(want.get_pixel(80, 40), 0x00ff00ffu);
  auto offscreen = Texture::create_gpu_only(W, H, "texture:build_ahead_test");

  struct Case {
    const char* what;
    Vector2i ahead_size;
    std::function<void()> between;  // null: nothing
  };
  const Case cases[] = {
      {"built ahead at its size", {W, H}, nullptr},
      {"another frame built in between", {W, H}, [&] { ASSERT_TRUE(renderer.render_to_texture(*offscreen, other)); }},
      {"built ahead at another size", {W / 2, H}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer.render(other, {W, H});  // the builder last held another frame
    renderer.build_ahead(shown, c.ahead_size);
    if (c.between) c.between();
    FrameDamage all;
    all.full = true;
    renderer.render_kept(shown, {W, H}, all);
    Image got;
    ASSERT_TRUE(renderer.read_pixels(got));
    EXPECT_EQ(test::differing_pixels(got, want), 0u);
  }
}

}  // namespace
}  // namespace engine
