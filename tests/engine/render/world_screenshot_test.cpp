// The world's drawing pieces together on software GL: two tile layers,
// y-sorted sprites, a particle burst, a ribbon and a light over a darkening
// tint, read back and checked at known places.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/generated_textures.h"
#include "engine/render/light_2d.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/ribbon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/tile_layer.h"
#include "engine/render/viewport.h"
#include "support/offscreen_shot.h"

using namespace engine;

namespace {

// 16-pixel art: grass, dark grass, stone, two water frames.
std::shared_ptr<Texture> tile_sheet() {
  Image img(80, 16);
  const uint32_t base[5] = {0x3f8f3fffu, 0x2f6f2fffu, 0x8a8a8affu, 0x2f5fbfffu, 0x3f7fdfffu};
  for (int t = 0; t < 5; ++t)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint32_t c = base[t];
        // A darker speck pattern so the grid reads.
        if ((x * 7 + y * 3 + t) % 11 == 0) c = (c & 0xfefefe00u) / 2 * 1 + 0xffu;
        if (t == 2 && (x == 0 || y == 15)) c = 0x5a5a5affu;
        img.set_pixel(t * 16 + x, y, c);
      }
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

std::shared_ptr<Texture> box(uint32_t rgba, int w, int h) {
  Image img(w, h, rgba);
  for (int x = 0; x < w; ++x) img.set_pixel(x, 0, 0x000000ffu);
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

int brightness(const Image& img, int x0, int y0, int size) {
  int sum = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) {
      uint32_t p = img.get_pixel(x, y);
      sum += int((p >> 24) & 0xff) + int((p >> 16) & 0xff) + int((p >> 8) & 0xff);
    }
  return sum / (size * size);
}

int channel(uint32_t p, int shift) { return int((p >> shift) & 0xff); }

}  // namespace

TEST(WorldScreenshot, TilesSpritesParticlesRibbonAndLightOnSoftwareGl) {
  test::OffscreenShot shot;
  std::string why;
  // Half the base canvas: one world pixel is half a screen pixel.
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;

  SceneTree tree;
  Node* root = tree.get_root();
  auto set = std::make_shared<TileSet>(Vector2i(16, 16));
  auto src = std::make_shared<TileAtlasSource>(tile_sheet(), Vector2i(16, 16));
  set->add_source(src, 0);
  for (int x = 0; x < 4; ++x) src->create_tile({x, 0});
  src->set_tile_animation({3, 0}, 2, 2.0f);
  int flipped = src->create_alternative_tile({2, 0}, 1, TILE_FLIP_H | TILE_TRANSPOSE);

  auto* ground = root->add_child<TileLayer>("Ground");
  ground->set_tile_set(set);
  ground->set_scale({2, 2});
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 42; ++x) ground->set_cell({x, y}, 0, {(x * 3 + y * 5) % 7 == 0 ? 1 : 0, 0});
  auto* water = root->add_child<TileLayer>("Water");
  water->set_tile_set(set);
  water->set_scale({2, 2});
  water->set_z_index(1);
  for (int y = 14; y < 20; ++y)
    for (int x = 2; x < 12; ++x) water->set_cell({x, y}, 0, {3, 0});
  for (int x = 26; x < 36; ++x) water->set_cell({x, 3}, 0, {2, 0}, x % 2 ? flipped : 0);

  // Sprites sorted by their feet: added red, green, blue, drawn by y.
  auto* actors = root->add_child<Node2D>("Actors");
  actors->set_y_sort_enabled(true);
  actors->set_z_index(2);
  struct Actor {
    uint32_t rgba;
    Vector2 pos;
  };
  for (Actor a : {Actor{0xd03030ffu, {560, 420}}, Actor{0x30d030ffu, {620, 330}}, Actor{0x3050e0ffu, {600, 380}}}) {
    auto* s = actors->add_child<Sprite2D>("Actor");
    s->set_texture(box(a.rgba, 60, 100));
    s->set_offset({0, -50});  // feet at the node
    s->set_position(a.pos);
  }

  auto* burst = root->add_child<ParticleEmitter2D>("Burst");
  burst->set_position({820, 440});
  burst->set_z_index(3);
  burst->set_seed(11);
  burst->set_one_shot(true);
  burst->set_explosiveness(1);
  burst->set_amount(60);
  burst->set_lifetime(1.2f);
  burst->set_spread(180);
  burst->set_initial_velocity(60, 220);
  burst->set_gravity({0, 120});
  burst->set_damping(40, 64);
  burst->set_scale_amount(4, 8);
  burst->set_random_colors({Color(1, 0.8f, 0.2f, 1), Color(1, 0.4f, 0.1f, 1)});
  burst->set_color_ramp(Gradient({{0.0f, Color::white()}, {0.35f, Color::white()}, {1.0f, Color(1, 1, 1, 0)}}));

  auto* tint = root->add_child<CanvasTint>("DayNight");
  tint->set_color(Color(0.22f, 0.24f, 0.42f, 1));
  auto* lamp = root->add_child<Light2D>("Lamp");
  lamp->set_texture(generated_textures::dithered_light());
  lamp->set_texture_scale(380.0f * 2 / 128);
  lamp->set_color(Color(1, 0.85f, 0.6f, 1));
  lamp->set_energy(1.1f);
  lamp->set_position({640, 360});

  // Two white marks by the lamp: the unshaded one only takes the tint.
  for (bool unshaded : {false, true}) {
    auto* mark = root->add_child<Sprite2D>(unshaded ? "Halo" : "Stone");
    mark->set_texture(Texture::create_from_image(Image(20, 20, 0xffffffffu), TextureFilter::Nearest));
    mark->set_position({unshaded ? 700.0f : 740.0f, 300});
    mark->set_z_index(4);
    mark->set_unshaded(unshaded);
  }

  // The trail sits above the world, untinted and unlit.
  auto* fx = root->add_child<CanvasLayer>("Fx");
  fx->set_layer(1);
  auto* trail = fx->add_child<Ribbon2D>("Trail");
  std::vector<Vector2> pts;
  for (int i = 0; i <= 20; ++i) pts.push_back({100.0f + 50.0f * float(i), 120.0f + 40.0f * std::sin(float(i) * 0.45f)});
  trail->set_points(pts);
  trail->set_width(36);
  trail->set_width_curve(Curve({{0, 0.3f}, {1, 1}}));
  trail->set_gradient(Gradient({{0.0f, Color(1, 0.1f, 0.1f, 1)}, {0.5f, Color(1, 0.5f, 0.1f, 1)}, {0.8f, Color(1, 0.95f, 0.2f, 1)}},
                               Gradient::Mode::Stepped));

  auto* cam = root->add_child<Camera2D>("Cam");
  cam->set_position({640, 360});
  cam->make_current();
  tree.step(0);
  for (int i = 0; i < 18; ++i) tree.step(1.0 / 60.0);  // the burst is 0.3 s old
  ASSERT_GT(burst->get_alive_count(), 0);
  shot.viewport().update_camera(&tree, 0);

  Image img;
  const std::string path = test::OffscreenShot::output_dir() + "/engine_world.png";
  ASSERT_TRUE(shot.capture(root, img, path));
  ASSERT_EQ(img.width(), 640);

  // The lamp lights the middle; the tint keeps the corners dark.
  int centre = brightness(img, 300, 160, 40);
  for (auto [x, y] : {std::pair{4, 300}, std::pair{596, 4}, std::pair{596, 316}, std::pair{4, 200}}) {
    SCOPED_TRACE(::testing::Message() << "corner " << x << "," << y);
    EXPECT_GT(centre, brightness(img, x, y, 40) * 2);
  }
  // A dark corner is still grass under the tint: green leads, all dim.
  uint32_t corner = img.get_pixel(10, 340);
  EXPECT_GT(channel(corner, 16), channel(corner, 24));
  EXPECT_LT(channel(corner, 16), 0x60);

  uint32_t halo = img.get_pixel(350, 150), stone = img.get_pixel(370, 150);
  EXPECT_NEAR(channel(halo, 24), 56, 3) << "white x tint";
  EXPECT_NEAR(channel(halo, 16), 61, 3);
  EXPECT_NEAR(channel(halo, 8), 107, 3);
  EXPECT_GT(channel(stone, 24), channel(halo, 24) + 100) << "the lamp lights the shaded one";

  // The second tile layer's water lies over the grass.
  uint32_t pond = img.get_pixel(100, 270);
  EXPECT_GT(channel(pond, 8), channel(pond, 16) * 2);

  // Ribbon ends (world x 100 and 1100 at half scale), exact: its layer has
  // neither tint nor light.
  uint32_t start = img.get_pixel(50, 60);
  uint32_t end = img.get_pixel(549, int(std::lround((120 + 40 * std::sin(20 * 0.45f)) * 0.5f)));
  EXPECT_NEAR(channel(start, 24), 255, 2);
  EXPECT_NEAR(channel(start, 16), 26, 3);
  EXPECT_NEAR(channel(end, 24), 255, 2);
  EXPECT_NEAR(channel(end, 16), 242, 3);

  // Blue (y 380) stands in front of green (y 330), red (y 420) in front of
  // blue: where they overlap the lower feet win.
  uint32_t blue_over_green = img.get_pixel(312, 150);
  EXPECT_GT(channel(blue_over_green, 8), channel(blue_over_green, 16));
  uint32_t red_over_blue = img.get_pixel(290, 175);
  EXPECT_GT(channel(red_over_blue, 24), channel(red_over_blue, 8));
}
