// An opaque picture drawn without reading beneath it looks exactly as mixed.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// The record keeps a pointer to the list, so the list must outlive the render that reads it.
CanvasItemRecord item(const DrawList& list, BlendMode blend = BlendMode::Mix, Color modulate = Color::white()) {
  CanvasItemRecord r;
  r.list = &list;
  r.blend = blend;
  r.modulate = modulate;
  r.filter = TextureFilter::Nearest;
  return r;
}

// Each case is rendered twice with only the picture's blend changed, k = 0 for Mix and k = 1 for
// Opaque, and the two screens must match byte for byte.
TEST(OpaqueBlend, DrawsTheSamePixelsAsMix) {
  GlWindow window;
  std::string why;
  if (!window.open({64, 48, true, false, "opaque blend"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  Image img(4, 4);
  // All sixteen texels differ and carry full alpha, the low byte 0xff, so the picture really is
  // opaque and a shifted texel would show in the comparison.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.set_pixel(x, y, (uint32_t(40 + 50 * x) << 24) | (uint32_t(200 - 40 * y) << 16) | 0x60ffu);
  auto picture_tex = Texture::create_from_image(std::move(img), TextureFilter::Nearest);
  DrawList beneath, picture, over;
  beneath.draw_rect(Rect2(0, 0, 64, 48), Color(0, 0, 1, 0.5f));
  // Fractional edges, 3.3 to 44.8 across and 2.7 to 32.9 down, make both draws settle the same
  // partly covered pixels.
  picture.draw_texture_rect(picture_tex, Rect2(3.3f, 2.7f, 41.5f, 30.2f));
  // Reaches beyond the picture on the right and below, so it covers both picture and background.
  over.draw_rect(Rect2(10, 10, 40, 30), Color(0, 1, 0, 0.4f));
  struct Case {
    const char* name;
    float alpha;  // the picture's modulate
    bool over;    // a translucent item after it
  };
  const Case cases[] = {
      {"opaque picture", 1.0f, false},
      {"a translucent item after it still mixes", 1.0f, true},
      {"faded by its modulate, it mixes", 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image shots[2];
    for (int k = 0; k < 2; ++k) {
      CanvasFrame frame;
      auto& layer = frame.add_layer(0);
      layer.items.push_back(item(beneath));
      layer.items.push_back(item(picture, k ? BlendMode::Opaque : BlendMode::Mix, Color(1, 1, 1, c.alpha)));
      if (c.over) layer.items.push_back(item(over));
      renderer.set_clear_color(Color(0.2f, 0.1f, 0.1f, 1));
      renderer.render(frame, {64, 48});
      ASSERT_TRUE(renderer.read_pixels(shots[k]));
    }
    // memcmp reads the first image's byte_size() from both, so equal sizes must be established
    // first.
    ASSERT_EQ(shots[0].width(), shots[1].width());
    ASSERT_EQ(shots[0].height(), shots[1].height());
    EXPECT_EQ(0, std::memcmp(shots[0].data(), shots[1].data(), shots[0].byte_size()));
    // What lies beneath shows through a faded picture.
    if (c.alpha < 1) EXPECT_GT(shots[1].get_pixel(20, 20) & 0x0000ff00u, 0x00002000u);
  }
}

}  // namespace
