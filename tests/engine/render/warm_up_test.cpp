// The warm-up draws the first frame's states unseen and, given the window's
// size, clears the window first: whatever it leaves set, the frames drawn
// after it are the frames drawn without it, rounded clips (the stencil),
// blending, text's grey and alpha and pictures of every side included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/pixel_diff.h"

namespace engine {
namespace {

constexpr int W = 80, H = 48;

TEST(WarmUp, FramesDrawnAfterItAreThoseDrawnWithoutIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  GlWindow window;
  std::string why;
  if (!window.open({W, H, true, false, "warm up"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  renderer.set_clear_color(Color(0.2f, 0.3f, 0.4f, 1));

  DrawList plain, round;
  plain.draw_rect(Rect2(4, 4, 30, 20), Color(1, 0.5f, 0, 0.6f));
  round.draw_rect(Rect2(40, 8, 30, 30), Color(0, 0.8f, 0.3f, 1));
  // The warm-up's other states: text's grey and alpha, and a picture whose
  // height is no power of two (the kit's 32 x 24), over the fills.
  Image grey(8, 8, 0x00000000u), stripes(32, 24, 0x00000000u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) grey.set_pixel(x, y, (x + y) % 3 ? 0xc0c0c0ffu : 0x40404080u);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) stripes.set_pixel(x, y, y % 4 < 2 ? 0x2050f0c0u : 0xf0d02060u);
  std::shared_ptr<Texture> text = Texture::create_luminance_alpha(8, 8);
  text->update(grey, 0, 0);
  plain.draw_texture_rect(text, Rect2(6, 26, 16, 16));
  plain.draw_texture(Texture::create_from_image(stripes), Vector2(24, 20));
  CanvasFrame frame;
  auto& layer = frame.add_layer(0);
  CanvasItemRecord a;
  a.list = &plain;
  layer.items.push_back(a);
  CanvasItemRecord b;
  b.list = &round;
  b.has_clip = true;
  b.clip = Rect2(40, 8, 30, 30);
  b.clip_shape = b.clip;
  b.clip_radius = 12;
  layer.items.push_back(b);

  Image want;
  renderer.render(frame, {W, H});
  ASSERT_TRUE(renderer.read_pixels(want));

  struct Case {
    const char* what;
    Vector2i screen;
  };
  const Case cases[] = {{"without the window's size", {}}, {"clearing the window first", {W, H}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer.warm_up(c.screen);
    renderer.render(frame, {W, H});
    Image got;
    ASSERT_TRUE(renderer.read_pixels(got));
    EXPECT_EQ(test::differing_pixels(got, want), 0u);
  }
}

}  // namespace
}  // namespace engine
