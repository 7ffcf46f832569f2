// The streamed demo terrain drawn by the real renderer on software GL at
// 1280 × 720, held against reviewed references and checked for the colours
// each picture must show.
#include <gtest/gtest.h>

#include "client/hud/loading/loading_screen.h"
#include "client/ui_kit/hud_theme.h"
#include "client/util/settings_store.h"
#include "client/world/places/city_services.h"
#include "client/world/places/craft_stations.h"
#include "client/world/places/town_signs.h"
#include "client/world/places/village_places.h"
#include "client/world/ground/world_loader.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/label.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/offscreen_shot.h"
#include "tests/client/world/ground/world_fixture.h"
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
    // The theme and the kit's pictures are kept for the whole process: built
    // by an earlier case over other files, they would draw this one's bars.
    HudTheme::reset();
    engine::texture_cache().clear();
    if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
    // The water look is drawn whatever this machine's automatic quality is.
    quality_before = SettingsStore::get_string("video", "quality");
    SettingsStore::set_value("video", "quality", "high");
    shot.viewport().set_base_size({1280, 720});
  }
  // The world as the current scene, as the overlay expects of its veil.
  void enter(bool debug, float zoom) {
    auto world = std::make_unique<engine::Node2D>("World");
    world->set_y_sort_enabled(true);  // the objects sort with the hero
    player = world->add_child<engine::Node2D>("Player");
    cam = player->add_child<engine::Camera2D>("Camera");
    cam->make_current();
    cam->set_zoom({zoom, zoom});
    loader = world->add_child<WorldLoader>();
    loader->hero = player;
    loader->make_places = add_village_places;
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
    HudTheme::reset();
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
  // The program on the water tiles alone draws the same picture.
  EXPECT_FALSE(world::has_water_texels(*src, {0, 0}, 0));
  EXPECT_TRUE(world::has_water_texels(*src, {5, 0}, 0));
  layer->set_material(nullptr);
  layer->set_tile_material(materials.for_biome("primavera"), world::has_water_texels);
  engine::Image by_tile;
  ASSERT_TRUE(shot.capture(tree.get_root(), by_tile));
  EXPECT_EQ(engine::test::differ_outside(shimmer, by_tile, engine::Rect2i(), nullptr, 0), 0);
  (void)grass;
}

// The dressed capital at 1280 × 720: houses, stalls, lamps, trees, the
// flower bed, the statue; at the mailbox, at the forge and by the square's
// sign, each with its prompt or label.
TEST_F(WorldLoaderScreenshot, TheDressedCapitalWithItsPromptsAndSignLabel) {
  enter(false, 1.0f);
  const auto tile = [](int tx, int ty) { return engine::Vector2(float(tx * 32 + 16), float(ty * 32 + 16)); };
  struct Shot {
    const char* name;
    engine::Vector2 at;
    const char* showing;  // "mail", "station", "sign"
  } shots[] = {
      {"world_capital_mailbox_prompt", tile(1027, 1023), "mail"},
      {"world_capital_workbench_prompt", tile(1017, 1032), "station"},
      {"world_capital_sign_label", {1030 * 32 + 16, 1026 * 32 + 68}, "sign"},
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    player->set_position(s.at);
    settle();
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);  // the places' ticks
    auto* mail = dynamic_cast<CityServices*>(loader->get_node_or_null("CityServices"));
    auto* stations = dynamic_cast<CraftStations*>(loader->get_node_or_null("CraftStations"));
    auto* signs = dynamic_cast<TownSigns*>(loader->get_node_or_null("TownSigns"));
    ASSERT_TRUE(mail && stations && signs);
    EXPECT_EQ(mail->prompt() && mail->prompt()->is_visible(), std::string(s.showing) == "mail");
    EXPECT_EQ(stations->prompt() && stations->prompt()->is_visible(), std::string(s.showing) == "station");
    if (std::string(s.showing) == "sign") {
      ASSERT_NE(signs->name_label(), nullptr);
      EXPECT_TRUE(signs->name_label()->is_visible());
      EXPECT_EQ(signs->name_label()->get_text(), "Praça da Capital");
    }
    const engine::Image img = capture(s.name);
    EXPECT_GT(count_near(img, 0x2e7a2eff, 8) + count_near(img, 0x2a6a2aff, 8), 1000) << "trees";
    EXPECT_GT(count_near(img, 0xd8d0b8ff, 8), 300) << "the statue";
    EXPECT_GT(count_near(img, 0xc8a060ff, 8), 300) << "the stalls";
  }
}

// A stand-in hero, a magenta figure standing on its feet, behind a stall
// (feet above its sort point) and in front of it.
TEST_F(WorldLoaderScreenshot, SortingByFeetBehindAndInFrontOfAStall) {
  enter(false, 2.0f);
  auto* figure = player->add_child<engine::Sprite2D>("Figure");
  figure->set_texture(engine::Texture::create_from_image(engine::Image(20, 40, 0xff00ffff), engine::TextureFilter::Nearest));
  figure->set_centered(false);
  figure->set_offset({-10, -40});
  // stall.4 stands on tiles (1022..1024, 1028..1030): bottom 32992, sort point 64 above.
  struct Shot {
    const char* name;
    float feet_y;
    bool figure_over_stall;
  } shots[] = {{"world_sort_behind_stall", 32915, false}, {"world_sort_in_front_of_stall", 33000, true}};
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    player->set_position({1023 * 32 + 16, s.feet_y});
    settle();
    const engine::Image img = capture(s.name);
    // Just above the feet, where figure and stall overlap (the centre of the
    // screen is the hero; zoom 2).
    const uint32_t p = img.get_pixel(640, 360 - 8);
    EXPECT_EQ(p == 0xff00ffffu, s.figure_over_stall) << std::hex << p;
  }
}

}  // namespace
}  // namespace client
