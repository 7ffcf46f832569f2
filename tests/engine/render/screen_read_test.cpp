// Items whose material reads the screen see what was drawn before them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"

using namespace engine;

namespace {

// Shows the frame beneath it shifted 8 px left; without a copy, magenta.
const char* SHIFT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D screen;
uniform float has_screen;
uniform vec2 u_screen_size;
out vec4 frag_color;
void main() {
  vec2 at = (gl_FragCoord.xy + vec2(8.0, 0.0)) / u_screen_size;
  frag_color = has_screen > 0.5 ? vec4(texture(screen, at).rgb, 1.0) : vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// The record keeps the list's address, so the DrawList passed in has to stay alive until the frame
// is rendered.
CanvasItemRecord item(const DrawList& list, const Material* m = nullptr) {
  CanvasItemRecord r;
  r.list = &list;
  r.material = m;
  return r;
}

TEST(ScreenRead, ReadersSeeTheFrameDrawnSoFarOncePerRun) {
  GlWindow window;
  std::string why;
  if (!window.open({64, 32, true, false, "screen read"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  ShaderRegistry::shared().add("shaders/test/screen_shift", SHIFT);
  auto reader = Material::make("shaders/test/screen_shift");
  reader->set_reads_screen(true);
  // A second material, so the two readers differ in material and still have to share one copy. It
  // is duplicated after the flag is set and relies on the duplicate carrying it: a reader without
  // the screen would show magenta.
  auto reader2 = reader->duplicate();

  DrawList left, right, over_a, over_b, late;
  left.draw_rect(Rect2(0, 0, 32, 32), Color(1, 0, 0, 1));   // red | green
  right.draw_rect(Rect2(32, 0, 32, 32), Color(0, 1, 0, 1));
  over_a.draw_rect(Rect2(20, 0, 8, 16), Color::white());    // reads 8 px to the right
  over_b.draw_rect(Rect2(20, 16, 8, 16), Color::white());
  late.draw_rect(Rect2(40, 0, 8, 8), Color(0, 0, 1, 1));
  CanvasFrame frame;
  auto& world = frame.add_layer(0);
  world.items.push_back(item(left));
  world.items.push_back(item(right));
  world.items.push_back(item(over_a, reader.get()));
  world.items.push_back(item(over_b, reader2.get()));
  world.items.push_back(item(late));
  renderer.set_clear_color(Color::black());
  renderer.render(frame, {64, 32});
  Image shot;
  ASSERT_TRUE(renderer.read_pixels(shot));
  struct Row {
    int x, y;
    uint32_t want;
  };
  // Each reader covers x 20 to 28, and red meets green at x 32. Pixel 22 samples x 30 and shows
  // red; pixel 26 samples x 34 and shows green. The pixel at 44 shows that an item after the
  // readers is still drawn, and the one at 10 that the picture beside them is untouched.
  for (const Row& r : {Row{22, 4, 0xff0000ffu}, Row{26, 4, 0x00ff00ffu}, Row{26, 20, 0x00ff00ffu},
                       Row{44, 4, 0x0000ffffu}, Row{10, 10, 0xff0000ffu}}) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
    // Setting the low byte on both sides leaves alpha out of the comparison.
    EXPECT_EQ(shot.get_pixel(r.x, r.y) | 0xff, r.want);
  }
  EXPECT_EQ(renderer.stats().screen_copies, 1u) << "two readers in a row share one copy";
  ShaderRegistry::shared().remove("shaders/test/screen_shift");
}

}  // namespace
