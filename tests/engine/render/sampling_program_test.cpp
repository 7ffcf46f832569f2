// Pixel art drawn in white goes through the program that only samples; it
// must leave every pixel as the program that multiplies by the colour does.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

constexpr const char* COLOUR_COPY = "shaders/test/colour_multiplying_copy";

CanvasItemRecord item(const DrawList& list, BlendMode blend, const Material* material) {
  CanvasItemRecord r;
  r.list = &list;
  r.blend = blend;
  r.material = material;
  r.filter = TextureFilter::Nearest;
  return r;
}

TEST(SamplingProgram, DrawsWhitePixelArtAsTheColourMultiplyingProgramDoes) {
  GlWindow window;
  std::string why;
  if (!window.open({96, 64, true, false, "sampling program"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  ShaderRegistry registry;
  registry.add(COLOUR_COPY, ShaderRegistry::default_fragment_source());
  Renderer renderer;
  renderer.set_shader_registry(&registry);
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  // Cells of an atlas side by side, some translucent, sampled at a zoom and
  // an offset that are not whole pixels: the seams round as they fall.
  Image img(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      img.set_pixel(x, y, (uint32_t(30 + 28 * x) << 24) | (uint32_t(220 - 50 * y) << 16) | (uint32_t(90 + x * y) << 8) |
                              (x % 4 == 3 ? 0x00u : x % 4 == 2 ? 0x80u : 0xffu));
  auto atlas = Texture::create_from_image(std::move(img), TextureFilter::Nearest);
  DrawList beneath, tiles;
  beneath.draw_rect(Rect2(0, 0, 96, 64), Color(0.1f, 0.3f, 0.8f, 0.6f));
  for (int ty = 0; ty < 5; ++ty)
    for (int tx = 0; tx < 7; ++tx)
      tiles.draw_texture_rect_region(atlas, Rect2(1.37f + float(tx) * 13.02f, 0.5f + float(ty) * 13.02f, 13.02f, 13.02f),
                                     Rect2(float((tx + ty) % 2 * 4), 0, 4, 4));
  auto copy = Material::make(COLOUR_COPY);
  struct Case {
    const char* name;
    bool fill;  // a translucent fill beneath, else the clear colour
  };
  const Case cases[] = {{"over a translucent fill", true}, {"over the clear colour", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image shots[2];
    for (int k = 0; k < 2; ++k) {
      CanvasFrame frame;
      auto& layer = frame.add_layer(0);
      if (c.fill) layer.items.push_back(item(beneath, BlendMode::Mix, nullptr));
      // k = 0: through a material, so the colour-multiplying program draws it.
      layer.items.push_back(item(tiles, BlendMode::Mix, k == 0 ? copy.get() : nullptr));
      renderer.set_clear_color(Color(0.2f, 0.1f, 0.1f, 1));
      renderer.render(frame, {96, 64});
      ASSERT_TRUE(renderer.read_pixels(shots[k]));
    }
    ASSERT_EQ(shots[0].byte_size(), shots[1].byte_size());
    EXPECT_EQ(0, std::memcmp(shots[0].data(), shots[1].data(), shots[0].byte_size()));
    // The atlas drew: a tile's opaque texel differs from the uncovered edge.
    EXPECT_NE(shots[1].get_pixel(5, 5), shots[1].get_pixel(95, 0));
  }
  renderer.shutdown();
}

}  // namespace
