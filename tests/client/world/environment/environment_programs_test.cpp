// The wind's programs on software GL: the foliage's sway is the plain draw
// when the weather stills it and moves texels when the wind blows; the
// rift's overlay bends the frame near a rift and is gone far from one.
#include <gtest/gtest.h>

#include "client/world/environment/environment_programs.h"
#include "client/world/environment/weather_system.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/app/app.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::Vector2;

// One-texel vertical stripes, so a sideways move of one texel shows.
std::shared_ptr<engine::Texture> stripes(int w, int h) {
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set_pixel(x, y, x % 2 ? 0x204010ffu : 0x90e060ffu);
  return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
}

// The mean of green minus blue over a rectangle, 0..255.
double green_over_blue(const engine::Image& img, engine::Rect2i r) {
  double sum = 0;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) {
      const uint32_t p = img.get_pixel(x, y);
      sum += double((p >> 16) & 0xff) - double((p >> 8) & 0xff);
    }
  return sum / (r.size.x * r.size.y);
}

class WindPrograms : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Node2D* world = nullptr;
  engine::Camera2D* cam = nullptr;

  bool open() {
    EXPECT_TRUE(tmp.put("data/vfx/weather.json", R"({"biomes": {"spring": {"layers": []}}})"));
    EXPECT_TRUE(engine::vfs::init(tmp.path()));
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({320, 180}, &why, {320, 180})) return false;
    screen->app().viewport().set_base_size({320, 180});
    auto scene = std::make_unique<engine::Node2D>("World");
    world = scene.get();
    cam = world->add_child<engine::Camera2D>("Camera");
    cam->set_position({160, 90});
    auto* ground = world->add_child<engine::Sprite2D>("Ground");
    ground->set_texture(stripes(320, 180));
    ground->set_centered(false);
    screen->tree().change_scene_to_node(std::move(scene));
    screen->frames(1);
    cam->make_current();
    return true;
  }
  engine::Sprite2D* foliage(std::shared_ptr<engine::Material> m) {
    auto* s = world->add_child<engine::Sprite2D>("Bush");
    s->set_texture(stripes(40, 60));
    s->set_centered(false);
    s->set_position({100, 60});
    s->set_scale({2, 2});
    s->set_material(std::move(m));
    s->add_to_group("wind_foliage");
    return s;
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
  }
};

TEST_F(WindPrograms, FoliageSwaysOnlyWhenTheWindBlowsAndTheWeatherStillsIt) {
  if (!open()) GTEST_SKIP() << "no GL context";
  weather::register_environment_programs();
  auto* bush = foliage(nullptr);
  screen->frames(2);
  const engine::Image plain = screen->shot();

  auto m = engine::Material::make(weather::WIND_FOLIAGE_SHADER);
  m->set_uniform("wind_strength", 1.0f);
  m->set_uniform("wind_speed", 2.0f);
  m->set_uniform("wind_gust_strength", 0.6f);
  bush->set_material(m);
  screen->frames(2);
  const engine::Image blown = screen->shot();
  const engine::Rect2i bush_px{100, 60, 80, 120};
  EXPECT_GT(engine::test::differ_outside(blown, plain, {0, 0, 0, 0}), 200) << "rows of the bush moved a texel";
  EXPECT_EQ(engine::test::differ_outside(blown, plain, bush_px), 0) << "nothing moves outside the bush";

  // The weather sets the shared material's three strengths to 0.
  auto* w = world->add_child<WeatherSystem>();
  w->camera = cam;
  w->quality = [] { return 1; };
  w->setting_on = [] { return true; };
  screen->frames(2);
  EXPECT_EQ(std::get<float>(*m->uniform("wind_strength")), 0.0f);
  EXPECT_EQ(std::get<float>(*m->uniform("wind_gust_strength")), 0.0f);
  EXPECT_EQ(std::get<float>(*m->uniform("rift_distortion")), 0.0f);
  EXPECT_EQ(engine::test::differ_outside(screen->shot(), plain, {0, 0, 0, 0}, nullptr, 0), 0)
      << "stilled, the program draws as the plain sprite";
}

// Which frames a bush draws once it has settled, while nothing else moves:
// blown, every animation step (one frame in four) shows a new sway; stilled
// by the weather it draws as the plain sprite, so no step has anything of
// it to draw, and the picture stays what it was.
TEST_F(WindPrograms, AStilledBushIsDrawnOnNoAnimationStep) {
  if (!open()) GTEST_SKIP() << "no GL context";
  weather::register_environment_programs();
  struct Case {
    const char* name;
    bool weather;
    uint64_t drawn;  // of the 12 frames after settling: three steps
  };
  for (const Case& c : {Case{"blown", false, 3}, Case{"stilled by the weather", true, 0}}) {
    SCOPED_TRACE(c.name);
    auto m = engine::Material::make(weather::WIND_FOLIAGE_SHADER);
    m->set_uniform("wind_strength", 1.0f);
    m->set_uniform("wind_speed", 2.0f);
    m->set_uniform("wind_gust_strength", 0.6f);
    engine::Sprite2D* bush = foliage(m);
    WeatherSystem* w = nullptr;
    if (c.weather) {
      w = world->add_child<WeatherSystem>();
      w->camera = cam;
      w->quality = [] { return 1; };
      w->setting_on = [] { return true; };
    }
    screen->frames(8);
    const engine::Image settled = screen->shot();
    screen->frames(1);  // the shot's own whole frame passes
    const uint64_t before = screen->app().frames_drawn();
    screen->frames(12);
    EXPECT_EQ(screen->app().frames_drawn() - before, c.drawn);
    if (c.weather)
      EXPECT_EQ(engine::test::differ_outside(screen->shot(), settled, {0, 0, 0, 0}, nullptr, 0), 0)
          << "the stilled bush looks as it did";
    bush->queue_free();
    if (w) w->queue_free();
    screen->frames(2);
  }
}

TEST_F(WindPrograms, TheRiftOverlayBendsTheFrameNearARiftAndGoesFarFromOne) {
  if (!open()) GTEST_SKIP() << "no GL context";
  screen->frames(2);
  const engine::Image plain = screen->shot();
  struct Case {
    const char* name;
    Vector2 rift;
    int quality;
    bool shown;
  };
  for (const Case& c : {Case{"350 px away", {510, 90}, 1, true}, Case{"quality 0", {510, 90}, 0, false},
                        Case{"1000 px away", {1160, 90}, 1, false}}) {
    SCOPED_TRACE(c.name);
    auto* w = world->add_child<WeatherSystem>();
    w->camera = cam;
    w->quality = [&] { return c.quality; };
    w->setting_on = [] { return true; };
    w->rifts = [&] { return std::vector<Vector2>{c.rift}; };
    screen->frames(2);
    ASSERT_NE(w->overlay_layer(), nullptr);
    EXPECT_EQ(w->overlay_layer()->get_layer(), 35);
    EXPECT_EQ(w->overlay_layer()->is_visible(), c.shown);
    EXPECT_EQ(w->overlay()->get_mouse_filter(), engine::MouseFilter::Ignore) << "input goes through";
    const engine::Image img = screen->shot();
    const int moved = engine::test::differ_outside(img, plain, {0, 0, 0, 0});
    if (c.shown) {
      EXPECT_NEAR(std::get<float>(*w->overlay_material()->uniform("distortion_intensity")), 0.5f * 0.65f, 1e-5);
      EXPECT_GT(moved, 2000) << "bands of the frame are shifted";
      // The corners lean to violet: green falls toward blue there, the
      // middle keeps its colours.
      EXPECT_LT(green_over_blue(img, {0, 0, 24, 24}), green_over_blue(plain, {0, 0, 24, 24}) - 15);
      EXPECT_NEAR(green_over_blue(img, {140, 80, 40, 20}), green_over_blue(plain, {140, 80, 40, 20}), 6);
    } else {
      EXPECT_EQ(moved, 0);
    }
    w->queue_free();
    screen->frames(1);
  }
}

}  // namespace
}  // namespace client
