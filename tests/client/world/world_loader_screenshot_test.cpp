// The streamed demo terrain drawn by the real renderer on software GL at
// 1280 × 720, held against reviewed references and checked for the colours
// each picture must show.
#include <gtest/gtest.h>

#include "client/hud/loading_screen.h"
#include "client/util/settings_store.h"
#include "client/world/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/offscreen_shot.h"
#include "tests/client/world/world_fixture.h"
#include "tests/support/screen_test.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

// Pixels close to a colour (the tiles have spots, so a count, not one pixel).
int count_near(const engine::Image& img, uint32_t rgba, int tolerance = 24) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      bool near = true;
      for (int s = 8; s <= 24; s += 8) near &= std::abs(int((p >> s) & 0xff) - int((rgba >> s) & 0xff)) <= tolerance;
      n += near;
    }
  return n;
}

class WorldLoaderScreenshot : public test::WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    engine::vfs::init(tmp.path());
    if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
    // The water look is drawn whatever this machine's automatic quality is.
    quality_before = SettingsStore::get_string("video", "quality");
    SettingsStore::set_value("video", "quality", "high");
    shot.viewport().set_base_size({1280, 720});
  }
  // The world as the current scene, as the overlay expects of its veil.
  void enter(bool debug, float zoom) {
    auto world = std::make_unique<engine::Node2D>("World");
    player = world->add_child<engine::Node2D>("Player");
    cam = player->add_child<engine::Camera2D>("Camera");
    cam->make_current();
    cam->set_zoom({zoom, zoom});
    loader = world->add_child<WorldLoader>();
    loader->player_path = "../Player";
    loader->adaptive_view = false;
    loader->debug_overlay = loader->show_markers = debug;
    tree.change_scene_to_node(std::move(world));
    tree.step(1.0 / 60);
  }
  // Every chunk of the plan built with all its steps, so the picture is the
  // same however the frames fell.
  void settle() {
    engine::test::step_until(
        [&] {
          return loader->view_progress({1280, 720}) >= 1.0 && loader->planner().queue().empty() &&
                 loader->step_runner().jobs().empty();
        },
        [&] { tree.step(1.0 / 60); });
    ASSERT_EQ(loader->view_progress({1280, 720}), 1.0);
    ASSERT_TRUE(loader->step_runner().jobs().empty());
    for (int i = 0; i < 3; ++i) tree.step(1.0 / 60);
  }
  // Animated tiles at their first frame, so the picture does not depend on
  // how many frames the build took.
  void still_water() {
    for (const auto& [k, body] : loader->loaded())
      for (engine::Node* c : body->get_children())
        if (auto* layer = dynamic_cast<engine::TileLayer*>(c)) layer->set_animation_time(0);
  }
  engine::Image capture(const std::string& name) {
    still_water();
    shot.viewport().update_camera(&tree, 1.0);
    engine::Image img;
    EXPECT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + name + ".png"));
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/world/references/" + name + ".png", &message))
        << message;
    return img;
  }

  void TearDown() override {
    if (!quality_before.empty()) SettingsStore::set_value("video", "quality", quality_before.c_str());
    WorldDataFixture::TearDown();
  }

  engine::test::OffscreenShot shot;
  std::string why, quality_before;
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
  engine::Camera2D* cam = nullptr;
  WorldLoader* loader = nullptr;
};

TEST_F(WorldLoaderScreenshot, CapitalBorderBridgeAndFlatChunks) {
  enter(false, 0.5f);
  struct Shot {
    const char* name;
    engine::Vector2 focus;
    uint32_t must_show[3];
  } shots[] = {
      // The biome border (spring grass left, autumn right), the road and its
      // bridge over the river, the water tiles.
      {"world_capital_border_bridge", {34800, 33300}, {0x5aa04aff, 0xc08a3cff, 0x3a78c8ff}},
      // Listed chunks end at column 18: beyond, the flat mask colours.
      {"world_flat_beyond_listed", {38912, 33300}, {0xc08a3cff, 0, 0}},
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    player->set_position(s.focus);
    settle();
    const engine::Image img = capture(s.name);
    for (uint32_t c : s.must_show) {
      if (!c) continue;
      SCOPED_TRACE(testing::Message() << std::hex << c);
      EXPECT_GT(count_near(img, c), 2000);
    }
  }
}

TEST_F(WorldLoaderScreenshot, DebugLabelAndMapMarkers) {
  enter(true, 0.25f);
  settle();
  for (int i = 0; i < 13; ++i) tree.step(1.0 / 60);  // the label's 0.2 s tick
  const engine::Image img = capture("world_debug_markers");
  // The capital's translucent gold disc over the grass, and the label's white text.
  EXPECT_GT(count_near(img, 0x86a43fff, 30), 500);
  EXPECT_GT(count_near(img, 0xffffffff, 10), 200);
}

TEST_F(WorldLoaderScreenshot, ColliderOverlayOverTheLakeAndTheWell) {
  enter(false, 0.35f);
  player->set_position({31900, 33700});
  settle();
  loader->set_debug_colliders(true);
  const engine::Image img = capture("world_debug_colliders");
  // The lake's merged rectangle tints the water red.
  EXPECT_GT(count_near(img, 0x5a6cb4ff, 30), 2000);
}

TEST_F(WorldLoaderScreenshot, VeilWhileTheFocusChunkIsNotBuilt) {
  enter(false, 0.5f);
  settle();
  // Step past the built chunks with building held off: the hero waits.
  loader->max_builds_per_frame = 0;
  player->set_position({19 * 2048 + 400.0f, 33300});
  for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
  ASSERT_TRUE(loader->veil_wanted());
  LoadingScreen* screen = LoadingScreen::find(tree);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->veil_view() && screen->veil_view()->is_visible());
  const engine::Image img = capture("world_veil_focus_unbuilt");
  EXPECT_FALSE(loader->can_walk_world(player->get_position()));
  (void)img;
}

// The water program brightens and darkens water texels only: a water tile
// and a grass tile drawn with and without it.
TEST_F(WorldLoaderScreenshot, WaterShimmerTouchesOnlyWaterTexels) {
  auto bytes = engine::vfs::read("data/world/tiles/primavera/atlas.png");
  ASSERT_TRUE(bytes);
  auto atlas = engine::Image::decode(*bytes, "atlas.png");
  ASSERT_TRUE(atlas);
  auto set = std::make_shared<engine::TileSet>(engine::Vector2i{16, 16});
  auto src = std::make_shared<engine::TileAtlasSource>(
      engine::Texture::create_from_image(*atlas, engine::TextureFilter::Nearest), engine::Vector2i{16, 16});
  src->create_tile({0, 0});  // grass
  src->create_tile({5, 0});  // water, first frame
  const int sid = set->add_source(src, 0);
  auto* layer = tree.get_root()->add_child<engine::TileLayer>("Water");
  layer->set_tile_set(set);
  layer->set_scale({16, 16});  // one atlas pixel = 16 screen pixels
  layer->set_cell({0, 0}, sid, {0, 0});
  layer->set_cell({1, 0}, sid, {5, 0});
  engine::Image plain, shimmer;
  ASSERT_TRUE(shot.capture(tree.get_root(), plain));
  world::WaterMaterials materials;
  layer->set_material(materials.for_biome("primavera"));
  ASSERT_TRUE(shot.capture(tree.get_root(), shimmer, engine::test::OffscreenShot::output_dir() + "/world_water_shimmer.png"));
  const engine::Rect2i grass{0, 0, 256, 256}, water{256, 0, 256, 256};
  EXPECT_EQ(engine::test::differ_outside(plain, shimmer, water), 0) << "grass and the field stay as they are";
  int changed = 0;
  for (int y = water.position.y; y < water.end().y; ++y)
    for (int x = water.position.x; x < water.end().x; ++x) changed += plain.get_pixel(x, y) != shimmer.get_pixel(x, y);
  EXPECT_GT(changed, 256 * 256 / 4) << "the ripples cover much of the water";
  (void)grass;
}

}  // namespace
}  // namespace client
