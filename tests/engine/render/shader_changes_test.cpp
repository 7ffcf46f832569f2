// Shaders registered while others are in use (an effect's own program added
// as the world's effects are compiled): a program whose sources did not
// change is kept, one whose sources changed is built again and draws them.
#include <gtest/gtest.h>

#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_window.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"

namespace engine {
namespace {

const char* SOLID = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() { frag_color = vec4(%s, 1.0); }
)";

std::string solid(const char* rgb) {
  std::string s = SOLID;
  s.replace(s.find("%s"), 2, rgb);
  return s;
}

TEST(ShaderChanges, OnlyProgramsWhoseSourcesChangedAreBuiltAgain) {
  GlWindow window;
  std::string why;
  if (!window.open({32, 16, true, false, "shader changes"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  ShaderRegistry registry;
  registry.add("shaders/test/left", solid("1.0, 0.0, 0.0"));
  registry.add("shaders/test/right", solid("0.0, 0.0, 1.0"));
  Renderer renderer;
  renderer.set_shader_registry(&registry);
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  auto left = Material::make("shaders/test/left");
  auto right = Material::make("shaders/test/right");
  DrawList a, b;
  a.draw_rect(Rect2(0, 0, 16, 16), Color(1, 1, 1, 1));
  b.draw_rect(Rect2(16, 0, 16, 16), Color(1, 1, 1, 1));
  auto draw = [&](Image& out) {
    CanvasFrame frame;
    auto& layer = frame.add_layer(0);
    for (auto [list, material] : {std::pair{&a, left.get()}, std::pair{&b, right.get()}}) {
      CanvasItemRecord r;
      r.list = list;
      r.material = material;
      layer.items.push_back(r);
    }
    renderer.render(frame, {32, 16});
    return renderer.read_pixels(out);
  };
  Image shot;
  ASSERT_TRUE(draw(shot));
  EXPECT_EQ(shot.get_pixel(4, 8), 0xff0000ffu);
  EXPECT_EQ(shot.get_pixel(20, 8), 0x0000ffffu);

  struct Case {
    const char* name;
    const char* path;        // registered again, or newly
    const char* rgb;
    uint64_t built;          // programs built by the next frame
    uint32_t left, right;    // what each half shows after
  };
  const Case cases[] = {
      {"a new program nothing draws", "shaders/test/other", "0.0, 1.0, 0.0", 0, 0xff0000ffu, 0x0000ffffu},
      {"the same sources again", "shaders/test/left", "1.0, 0.0, 0.0", 0, 0xff0000ffu, 0x0000ffffu},
      {"one program's sources changed", "shaders/test/right", "0.0, 1.0, 0.0", 1, 0xff0000ffu, 0x00ff00ffu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry.add(c.path, solid(c.rgb));
    const uint64_t before = renderer.programs_built();
    ASSERT_TRUE(draw(shot));
    EXPECT_EQ(renderer.programs_built() - before, c.built);
    EXPECT_EQ(shot.get_pixel(4, 8), c.left);
    EXPECT_EQ(shot.get_pixel(20, 8), c.right);
  }
  renderer.shutdown();
}

}  // namespace
}  // namespace engine
