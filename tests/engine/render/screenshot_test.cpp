// The one test that runs the real GL renderer (Mesa's software GL without a
// display), reads the picture back and checks pixels at known places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sub_viewport.h"

using namespace engine;

namespace {

// The environment variable wins, then a directory worked out from the running binary, then a fixed
// one under /tmp. The error_code form of read_symlink does not throw, so a system without /proc
// falls through to the last choice.
std::filesystem::path screenshot_dir() {
  if (const char* d = std::getenv("QUINTARRA_SCREENSHOT_DIR")) return d;
  std::error_code ec;
  // build/<dir>/tests/test_engine_render -> build/<dir>/screenshots
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Only a binary that sits directly in a directory named "tests" gets the build-tree path; any
  // other layout uses the fallback.
  if (!ec && exe.parent_path().filename() == "tests") return exe.parent_path().parent_path() / "screenshots";
  return "/tmp/quintarra-shots";
}

::testing::AssertionResult pixel_near(const Image& img, int x, int y, uint32_t want, int tol = 2) {
  // Pixels are packed as RGBA with red in the top byte. The tolerance holds for each channel on
  // its own, alpha included: with tol 2, 0x222020ff passes for 0x202020ff and 0x232020ff does not.
  uint32_t got = img.get_pixel(x, y);
  for (int shift = 24; shift >= 0; shift -= 8) {
    int a = int((got >> shift) & 0xff), b = int((want >> shift) & 0xff);
    if (std::abs(a - b) > tol)
      return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") = " << std::hex << got << ", want "
                                           << want;
  }
  return ::testing::AssertionSuccess();
}

CanvasItemRecord item(const DrawList& list) {
  CanvasItemRecord r;
  r.list = &list;
  return r;
}

class GreenSquare : public Node2D {
 public:
  using Node2D::Node2D;

 protected:
  // Green 0.8 is 204 of 255, the 0xcc that the sub-viewport check expects.
  void _draw(DrawList& l) override { l.draw_rect(Rect2(0, 0, 10, 10), Color(0, 0.8f, 0, 1)); }
};

// Nearest filtering keeps the four texels as flat blocks when stretched. At 40x40 each block is 20
// px wide, so a probe 5 px in from a corner reads one pure colour.
std::shared_ptr<Texture> checker() {
  Image img(2, 2);
  img.set_pixel(0, 0, 0xff0000ffu);
  img.set_pixel(1, 0, 0x00ff00ffu);
  img.set_pixel(0, 1, 0x0000ffffu);
  img.set_pixel(1, 1, 0xffffffffu);
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

// The border is 4 texels wide on every side, the same as the nine-slice margins used below, so
// corners and edges are pure blue and the stretched centre is pure yellow.
std::shared_ptr<Texture> frame_texture() {
  Image img(12, 12, 0x2040c0ffu);  // blue frame
  img.fill_rect(4, 4, 4, 4, 0xf0d020ffu);  // yellow centre
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

}  // namespace

TEST(Screenshot, BasicSceneOnSoftwareGl) {
  // Set before the window opens, because SDL and the software driver read these as they start. The
  // last argument 0 keeps a value that the caller has already put in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  const int W = 200, H = 120;
  GlWindow window;
  std::string why;
  if (!window.open({W, H, true, false, "render test"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  reset_warn_once_keys();
  LogCapture logs(false);

  // A render target: red top half on transparent, to check the v flip and
  // premultiplied compositing.
  auto target = Texture::create_gpu_only(32, 32, "rt:test");
  {
    // Only rows 0 to 15 of the 32 are painted. Drawn later at (165, 10), the probe at y 15 falls
    // on row 5 and must be red, while the one at y 35 falls on row 25 and must let the clear
    // colour through. A flipped texture would swap the two.
    DrawList rt_list;
    rt_list.draw_rect(Rect2(0, 0, 32, 16), Color(1, 0, 0, 1));
    CanvasFrame rt_frame;
    rt_frame.add_layer(0).items.push_back(item(rt_list));
    ASSERT_TRUE(renderer.render_to_texture(*target, rt_frame));
  }

  // A sub-viewport node: a 10x10 square scaled 2x into a 20x20 texture.
  Node tree_root("root");
  auto* sv = tree_root.add_child<SubViewport>("Portrait");
  sv->set_size({20, 20});
  sv->set_canvas_transform(Transform2D::scaling({2, 2}));
  sv->add_child<GreenSquare>("Square");
  // The return value counts the viewports rendered, here the single one under the root. The 10x10
  // square scaled by 2 fills the 20x20 texture, so its middle lands on (90, 80) once the texture
  // is drawn at (80, 70).
  EXPECT_EQ(SubViewport::render_all(&tree_root, renderer), 1);

  auto palette = Material::make("shaders/lpc/palette_swap");
  // One palette entry, red to magenta. The checker drawn with this material has a green block too,
  // which matches no source colour and has to come through unchanged.
  palette->set_uniform("source_colors", std::vector<Color>{Color(1, 0, 0, 1)});
  palette->set_uniform("target_colors", std::vector<Color>{Color(1, 0, 1, 1)});
  palette->set_uniform("palette_size", 1);
  palette->set_uniform("tolerance", 0.05f);
  auto vignette = Material::make("shaders/hud/vignette");
  vignette->set_uniform("tint", Vector3(0, 0, 0));
  vignette->set_uniform("strength", 1.0f);

  DrawList shapes, panel, sprite, rt_sprite, swapped, vig, portrait;
  portrait.draw_texture(sv->get_texture(), {80, 70});
  shapes.draw_rect(Rect2(10, 10, 40, 30), Color(1, 0, 0, 1));
  // Over red this gives full red and half green and blue, 0xff8080. Over the clear colour each
  // channel is 0.5 * 255 + 0.5 * 32 = 143.5, about 0x90; the checks allow 3 for rounding.
  shapes.draw_rect(Rect2(30, 20, 40, 30), Color(1, 1, 1, 0.5f));  // half over the red
  shapes.draw_rect(Rect2(80, 10, 30, 30), Color(0, 1, 0, 1), false, 2);
  NineSlice ns;
  ns.margin_left = ns.margin_top = ns.margin_right = ns.margin_bottom = 4;
  // With margins of 4 the centre spans x 14 to 66 and y 64 to 96. The probes at (12, 62) and (40,
  // 98) therefore lie in the border and (40, 80) in the centre.
  panel.draw_nine_slice(frame_texture(), Rect2(10, 60, 60, 40), ns);
  sprite.draw_texture_rect(checker(), Rect2(120, 10, 40, 40));
  rt_sprite.draw_texture(target, {165, 10});
  swapped.draw_texture_rect(checker(), Rect2(120, 60, 20, 20));
  vig.draw_rect(Rect2(150, 60, 40, 40), Color::white());

  CanvasFrame frame;
  auto& world = frame.add_layer(0);
  world.items.push_back(item(shapes));
  world.items.push_back(item(panel));
  world.items.push_back(item(sprite));
  CanvasItemRecord rt_item = item(rt_sprite);
  rt_item.filter = TextureFilter::Nearest;
  world.items.push_back(rt_item);
  CanvasItemRecord sw = item(swapped);
  sw.material = palette.get();
  world.items.push_back(sw);
  world.items.push_back(item(portrait));
  // A circular clip (through the stencil) around a full red square.
  DrawList round_content;
  round_content.draw_rect(Rect2(102, 86, 30, 30), Color(1, 0, 0, 1));
  CanvasItemRecord rc = item(round_content);
  rc.has_clip = true;
  rc.clip = Rect2(102, 86, 30, 30);
  rc.clip_shape = rc.clip;
  // A radius far beyond half the side turns the 30x30 clip into a circle of radius 15 around (117,
  // 101). The corner probe (103, 87) is about 19 px from that centre and is cut; (117, 87) is
  // about 14 px away and stays.
  rc.clip_radius = 999;
  world.items.push_back(rc);
  auto& fx = frame.add_layer(5);
  CanvasItemRecord vi = item(vig);
  vi.material = vignette.get();
  fx.items.push_back(vi);

  renderer.set_clear_color(Color::hex(0x202020ffu));
  renderer.render(frame, {W, H});
  Image shot;
  // The pixels are read and saved before the swap, since the back buffer's contents are undefined
  // after it.
  ASSERT_TRUE(renderer.read_pixels(shot));
  auto dir = screenshot_dir();
  EXPECT_TRUE(renderer.save_screenshot((dir / "render_basic.png").string()));
  // An extra copy at a fixed place. Its result is not checked, so failing to write it does not
  // fail the test.
  renderer.save_screenshot("/tmp/quintarra-shots/render_basic.png");
  window.swap();

  EXPECT_FALSE(logs.contains("did not compile")) << logs.joined();
  EXPECT_FALSE(logs.contains("did not link")) << logs.joined();
  EXPECT_TRUE(pixel_near(shot, 2, 2, 0x202020ffu)) << "clear colour";
  EXPECT_TRUE(pixel_near(shot, 15, 15, 0xff0000ffu)) << "red rect";
  EXPECT_TRUE(pixel_near(shot, 40, 30, 0xff8080ffu, 3)) << "white at half alpha over red";
  EXPECT_TRUE(pixel_near(shot, 60, 45, 0x909090ffu, 3)) << "white at half alpha over the clear colour";
  EXPECT_TRUE(pixel_near(shot, 80, 25, 0x00ff00ffu)) << "outline's left edge";
  EXPECT_TRUE(pixel_near(shot, 95, 25, 0x202020ffu)) << "outline is hollow";
  EXPECT_TRUE(pixel_near(shot, 12, 62, 0x2040c0ffu)) << "nine-slice corner";
  EXPECT_TRUE(pixel_near(shot, 40, 80, 0xf0d020ffu)) << "nine-slice centre stretched";
  EXPECT_TRUE(pixel_near(shot, 40, 98, 0x2040c0ffu)) << "nine-slice bottom edge";
  EXPECT_TRUE(pixel_near(shot, 125, 15, 0xff0000ffu)) << "checker top-left";
  EXPECT_TRUE(pixel_near(shot, 155, 15, 0x00ff00ffu)) << "checker top-right";
  EXPECT_TRUE(pixel_near(shot, 125, 45, 0x0000ffffu)) << "checker bottom-left";
  EXPECT_TRUE(pixel_near(shot, 155, 45, 0xffffffffu)) << "checker bottom-right";
  EXPECT_TRUE(pixel_near(shot, 180, 15, 0xff0000ffu)) << "render target top half, not upside down";
  EXPECT_TRUE(pixel_near(shot, 180, 35, 0x202020ffu)) << "render target transparent half";
  EXPECT_TRUE(pixel_near(shot, 125, 65, 0xff00ffffu)) << "palette swap: red became magenta";
  EXPECT_TRUE(pixel_near(shot, 135, 65, 0x00ff00ffu)) << "palette swap leaves other colours";
  EXPECT_TRUE(pixel_near(shot, 170, 80, 0x202020ffu, 3)) << "vignette clear in the middle";
  EXPECT_TRUE(pixel_near(shot, 151, 61, 0x000000ffu, 40)) << "vignette dark at the corner";
  EXPECT_TRUE(pixel_near(shot, 90, 80, 0x00cc00ffu)) << "sub-viewport texture";
  EXPECT_TRUE(pixel_near(shot, 117, 101, 0xff0000ffu)) << "inside the round clip";
  EXPECT_TRUE(pixel_near(shot, 103, 87, 0x202020ffu)) << "corner cut by the round clip";
  EXPECT_TRUE(pixel_near(shot, 117, 87, 0xff0000ffu)) << "top of the circle";
  // Each batch the builder made must have cost exactly one draw call.
  EXPECT_EQ(renderer.stats().draw_calls, renderer.builder().batches().size());

  // Shut down while the window, and with it the GL context, still exists. The target is released
  // afterwards, so dropping a texture has to work with the renderer already down.
  renderer.shutdown();
  target.reset();
}

// The same sources must also build as GLSL ES 3.00 (phones).
TEST(Screenshot, ProgramsCompileOnBothContextKinds) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  // Window and renderer are made anew in each pass, so the second kind of context starts with
  // nothing left from the first. A context that cannot be opened skips the rest of the test, not
  // just that pass.
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL core");
    GlWindow window;
    std::string why;
    if (!window.open({16, 16, true, gles, "shaders"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    if (window.is_gles() != gles) {
      ADD_FAILURE() << "asked for " << (gles ? "GLES" : "core") << ", got the other kind";
      continue;
    }
    Renderer renderer;
    ASSERT_TRUE(renderer.init(&why)) << why;
    EXPECT_EQ(renderer.is_gles(), gles);
    LogCapture logs;
    EXPECT_TRUE(renderer.compile_all_programs().empty()) << logs.joined();
    // A texture upload counts towards video memory until it is freed.
    auto tex = Texture::create_from_image(Image(8, 4, 0xffffffffu));
    DrawList l;
    l.draw_texture(tex, {0, 0});
    CanvasFrame f;
    f.add_layer(0).items.push_back(item(l));
    renderer.render(f, {16, 16});
    // 8 by 4 texels at 4 bytes each, 128 bytes.
    EXPECT_EQ(renderer.texture_bytes(), 8u * 4 * 4);
    tex.reset();
    l.clear();  // the list held the last reference
    // The frame still points at the list, which is now empty but alive. This render is what lets
    // the renderer delete the texture, so the count is checked only after it.
    renderer.render(f, {16, 16});  // freed ids go at the next frame
    EXPECT_EQ(renderer.texture_bytes(), 0u);
    renderer.shutdown();
  }
}

// A render target gets its stencil with its first round clip: one drawn
// plainly before, or at once, or a second target of another size, must cut
// the corners of the clip all the same.
TEST(Screenshot, RoundClipsInRenderTargetsCutTheirCorners) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  GlWindow window;
  std::string why;
  if (!window.open({96, 64, true, false, "round clips"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  // Paints a red 30x30 square at the target's origin, either whole or cut to a circle of radius
  // 15. The list and frame are locals, so the target must be fully drawn by the time the call
  // returns.
  auto draw_into = [&](Texture& target, bool round) {
    DrawList list;
    list.draw_rect(Rect2(0, 0, 30, 30), Color(1, 0, 0, 1));
    CanvasItemRecord r = item(list);
    if (round) {
      r.has_clip = true;
      r.clip = Rect2(0, 0, 30, 30);
      r.clip_shape = r.clip;
      r.clip_radius = 999;
    }
    CanvasFrame f;
    f.add_layer(0).items.push_back(r);
    return renderer.render_to_texture(target, f);
  };
  struct Case {
    const char* name;
    // Both sizes used exceed the 30 px square, so the target's own edge cuts nothing off.
    int size;
    bool plain_first;
  };
  // The target drawn on the screen over a dark clear, read back.
  auto show = [&](const std::shared_ptr<Texture>& target, Image& out) {
    DrawList list;
    list.draw_texture(target, {0, 0});
    CanvasFrame f;
    f.add_layer(0).items.push_back(item(list));
    renderer.set_clear_color(Color::hex(0x202020ffu));
    renderer.render(f, {96, 64});
    return renderer.read_pixels(out);
  };
  // The renderer is shared by the cases while each gets a new target. The 48 px case thus runs
  // after round clips at 32 px, and a stencil kept at the earlier size would not do for it.
  for (const Case& c : {Case{"round at once", 32, false}, Case{"plain, then round", 32, true},
                        Case{"another size, plain, then round", 48, true}}) {
    SCOPED_TRACE(c.name);
    auto target = Texture::create_gpu_only(c.size, c.size, "rt:round");
    if (c.plain_first) {
      ASSERT_TRUE(draw_into(*target, false));
      Image plain;
      ASSERT_TRUE(show(target, plain));
      EXPECT_TRUE(pixel_near(plain, 1, 1, 0xff0000ffu)) << "no clip: the corner is drawn";
    }
    // After a plain drawing the corner of the target is red. The round one must start from a
    // cleared target, or that red would still show at (1, 1) although the clip cut it.
    ASSERT_TRUE(draw_into(*target, true));
    Image shot;
    ASSERT_TRUE(show(target, shot));
    EXPECT_TRUE(pixel_near(shot, 15, 15, 0xff0000ffu)) << "inside the round clip";
    EXPECT_TRUE(pixel_near(shot, 15, 1, 0xff0000ffu)) << "top of the circle";
    EXPECT_TRUE(pixel_near(shot, 1, 1, 0x202020ffu)) << "corner cut by the round clip";
    EXPECT_TRUE(pixel_near(shot, 28, 28, 0x202020ffu)) << "far corner cut too";
  }
  renderer.shutdown();
}
