// The shop of the demo world drawn by the real renderer on software GL: its
// generated atlas, the vendors with their names and shop marks; and the door
// prompt over the house door outside. Held against reviewed references.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/net/network_client.h"
#include "client/world/places/door_prompt.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/interior_manager.h"
#include "client/world/places/npc_actor.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "support/offscreen_shot.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/bare_hero.h"
#include "tests/support/placeholder_sheets.h"
#include "tests/support/screen_test.h"
#include "tests/support/world_writer.h"

namespace client::test {
namespace {

class ShotHost : public engine::Node2D, public PlaceHost, public InteriorRelay {
 public:
  ShotHost() : Node2D("WorldLoader") {}
  engine::Node2D* get_player() const override { return player; }
  engine::Node* interiors_node() const override { return get_node_or_null("Interiors"); }
  void _add_holder(std::unique_ptr<engine::Node2D>) override {}
  engine::Node2D* player = nullptr;
};

class InteriorShot : public WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
    shot.viewport().set_base_size({1280, 720});
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    engine::test::draw_placeholder_human_warrior(tmp);
    const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
    namespace fs = std::filesystem;
    for (const char* dir : {"assets/fonts", "resources/lpc", "assets/lpc/palettes"}) {
      fs::create_directories(tmp.file(dir));
      fs::copy(fs::path(src ? src : ".") / dir, tmp.file(dir), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    engine::vfs::init(tmp.path());
    auto world = std::make_unique<engine::Node2D>("World");
    hero = world->add_child<test::BareHeroOf<engine::CharacterBody2D>>();
    auto* feet = hero->add_child<engine::CollisionShape2D>("Feet");
    feet->set_position({0, 8});
    feet->set_rect_size({16, 8});
    cam = hero->add_child<engine::Camera2D>("Camera");
    cam->make_current();
    cam->set_zoom({3, 3});
    host = world->add_child<ShotHost>();
    host->player = hero;
    mgr = host->add_child<InteriorManager>();
    mgr->setup(host);
    bridge = world->add_child<InteriorBridge>();
    prompt = world->add_child<DoorPrompt>();
    auto* w = world.get();
    tree.change_scene_to_node(std::move(world));
    tree.step(1.0 / 60);
    bridge->start(w->get_node("WorldLoader"));
    tree.step(1.0 / 60);
  }
  // Frames drawn as the game draws them, so what reads the screen (the
  // people's labels) sees the camera's transform.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      tree.step(1.0 / 60);
      clock.advance_msec(16);
      shot.viewport().update_camera(&tree, 1.0);
      engine::Image scratch;
      shot.capture(tree.get_root(), scratch);
    }
  }
  engine::Image capture(const std::string& name) {
    shot.viewport().update_camera(&tree, 1.0);
    engine::Image img;
    EXPECT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + name + ".png"));
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/world/references/" + name + ".png", &message))
        << message;
    return img;
  }
  engine::RngOverride rng{3};  // the greetings' pick
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::test::OffscreenShot shot;
  std::string why;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  engine::SceneTree tree;
  engine::CharacterBody2D* hero = nullptr;
  engine::Camera2D* cam = nullptr;
  ShotHost* host = nullptr;
  InteriorManager* mgr = nullptr;
  InteriorBridge* bridge = nullptr;
  DoorPrompt* prompt = nullptr;
};

TEST_F(InteriorShot, TheShopWithItsVendorsAndTheHouseDoorPrompt) {
  // Outside, at the house door: the prompt names the house.
  hero->set_global_position({32656, 32990});
  frames(12);
  ASSERT_TRUE(prompt->door());
  EXPECT_EQ(prompt->label()->get_text(), "[F] Entrar  Casa da Praça");
  capture("interior_door_prompt");

  // The server lets the hero into the shop; its two vendors are shops.
  bridge->on_state(engine::Dict::parse(R"({"interior":"loja_capital","x":144,"y":104,
      "npcs":[{"cell":[4,1],"id":"loja_vendedora","shop":true},{"cell":[1,3],"id":"loja_mercador","shop":true}]})"));
  frames(30);
  ASSERT_TRUE(mgr->is_inside());
  ASSERT_EQ(mgr->get_npcs().size(), 2u);
  EXPECT_TRUE(mgr->get_npcs()[0]->get_node_or_null("ShopIcon"));
  EXPECT_FALSE(prompt->label()->is_visible()) << "no door prompt inside";
  // Beside the merchant: his greeting, his prompt and his name.
  hero->set_global_position(mgr->place_in_cell({2, 4}));
  frames(40);
  const engine::Image img = capture("interior_shop_floor");
  // The hearth's flame and the wood floor are on screen.
  int flame = 0, wood = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      flame += p == 0xe05a20ffu || p == 0xffb030ffu;
      wood += p == 0x9a6a3affu;
    }
  EXPECT_GT(flame, 100);
  EXPECT_GT(wood, 10000);
}

// The first cave level: stone floor and rock walls, its two chests, the
// stairs and the hole with their markers, the hero standing by a chest.
TEST_F(InteriorShot, TheDungeonWithItsChestsAndLinkMarkers) {
  bridge->on_state(engine::Dict::parse(R"({"interior":"gruta_norte_1","x":144,"y":248,"dungeon":true,"npcs":[],
      "chests":[{"cell":[4,7],"table":"gruta_comum"},{"cell":[10,3],"table":"gruta_rara"}]})"));
  frames(20);
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_EQ(mgr->current_floor(), "gruta_norte_1");
  ASSERT_EQ(mgr->chests().size(), 2u);
  cam->set_zoom({2, 2});  // the whole level
  hero->set_global_position(mgr->place_in_cell({7, 5}));
  frames(20);
  const engine::Image img = capture("interior_dungeon");
  // Stone floor and cave rock, no wood.
  int stone = 0, rock = 0, wood = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      stone += p == 0x6e6e74ffu;
      rock += p == 0x3a3230ffu;
      wood += p == 0x9a6a3affu;
    }
  EXPECT_GT(stone, 20000);
  EXPECT_GT(rock, 2000);
  EXPECT_EQ(wood, 0);
}

}  // namespace
}  // namespace client::test
