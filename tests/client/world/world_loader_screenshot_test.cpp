// The streamed demo terrain drawn by the real renderer on software GL at
// 1280 × 720, written to the screenshots folder for people to look at; each
// picture is checked for the colours it must show.
#include <gtest/gtest.h>

#include "client/world/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "support/offscreen_shot.h"
#include "tests/client/world/world_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

class WorldLoaderScreenshot : public test::WorldDataFixture {};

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

TEST_F(WorldLoaderScreenshot, CapitalBorderBridgeAndFlatChunks) {
  ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
  engine::vfs::init(tmp.path());
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({1280, 720});
  engine::SceneTree tree;
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  auto* player = world->add_child<engine::Node2D>("Player");
  auto* cam = player->add_child<engine::Camera2D>("Camera");
  cam->make_current();
  cam->set_zoom({0.5f, 0.5f});
  auto* loader = world->add_child<WorldLoader>();
  loader->player_path = "../Player";
  loader->adaptive_view = false;
  tree.step(1.0 / 60);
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
    engine::test::step_until([&] { return loader->view_progress({1280, 720}) >= 1.0; }, [&] { tree.step(1.0 / 60); });
    ASSERT_EQ(loader->view_progress({1280, 720}), 1.0);
    shot.viewport().update_camera(&tree, 1.0);
    engine::Image img;
    ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + s.name + ".png"));
    for (uint32_t c : s.must_show) {
      if (!c) continue;
      SCOPED_TRACE(testing::Message() << std::hex << c);
      EXPECT_GT(count_near(img, c), 2000);
    }
  }
}

}  // namespace
}  // namespace client
