// A hero's round through the demo world's places against the stand-in game
// over loopback: the capital's people, a house with stairs, the cave with a
// chest and a drop, and back out; the real network client carries it all.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/world/places/cave_chest.h"
#include "client/world/places/door_prompt.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/interior_manager.h"
#include "client/world/places/outdoor_npcs.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/net/io_service.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "support/net_wait.h"
#include "support/standin_game.h"
#include "tests/support/bare_hero.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::test::StandinGame;
using interior::Cell;

// The loader's part: the hero, and the outdoor world it hides.
class RunLoader : public engine::Node2D, public PlaceHost, public InteriorRelay {
 public:
  RunLoader() : Node2D("WorldLoader") {}
  engine::Node2D* get_player() const override { return player; }
  engine::Node* interiors_node() const override { return get_node_or_null("Interiors"); }
  void _add_holder(std::unique_ptr<engine::Node2D>) override {}
  engine::Node2D* player = nullptr;
  bool exterior = true;
};

class InteriorsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
    ASSERT_TRUE(engine::vfs::init(src ? src : "."));
    ASSERT_TRUE(game.start());
    net.connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net.is_connected_to_server(); }));
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    hero = world->add_child<test::BareHeroOf<engine::CharacterBody2D>>();
    hero->set_collision_layer(2);
    auto* feet = hero->add_child<engine::CollisionShape2D>("Feet");
    feet->set_position({0, 8});
    feet->set_rect_size({16, 8});
    cam = hero->add_child<engine::Camera2D>("Camera");
    cam->set_limit_left(0);
    cam->set_limit_right(65536);
    loader = world->add_child<RunLoader>();
    loader->player = hero;
    mgr = loader->add_child<InteriorManager>();
    mgr->exterior_visible = [this](bool on) { loader->exterior = on; };
    mgr->setup(loader);
    bridge = world->add_child<InteriorBridge>();
    bridge->start(loader);
    prompt = world->add_child<DoorPrompt>();
    npcs = world->add_child<OutdoorNpcs>();
    walk({32912, 32912});
  }
  void TearDown() override {
    tree.get_root()->get_node("World")->free();
    game.server.stop();
    engine::vfs::deinit();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] {
      net.tick(1.0 / 60);
      clock.advance_msec(16);
      tree.step(1.0 / 60);
    });
  }
  // The hero stands there and reports it, interior-local while inside as
  // the hero itself does.
  void walk(Vector2 to) {
    hero->set_global_position(to);
    const Vector2 sent = to - map_offset_current(tree);
    net.send_player_move(sent.x, sent.y, "walk", "down");
    const uint64_t steps = tree.physics_frames() + 3;
    until([&] { return tree.physics_frames() >= steps; });
  }
  void walk_cell(Cell c) { walk(mgr->place_in_cell(c)); }
  engine::FakeClock clock{50'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
  engine::SceneTree tree;
  engine::CharacterBody2D* hero = nullptr;
  engine::Camera2D* cam = nullptr;
  RunLoader* loader = nullptr;
  InteriorManager* mgr = nullptr;
  InteriorBridge* bridge = nullptr;
  DoorPrompt* prompt = nullptr;
  OutdoorNpcs* npcs = nullptr;
};

TEST_F(InteriorsRun, FromTheCapitalThroughAHouseAndTheCaveAndBack) {
  // The capital's people, the mailbox left to the village services.
  ASSERT_TRUE(until([&] { return npcs->is_settled() && npcs->placed().size() == 9; }));
  EXPECT_EQ(npcs->village(), "capital");

  // Across the chunk border at x 32768 to the house, in with F.
  walk({32700, 32990});
  walk({32672, 32990});
  prompt->refresh();
  ASSERT_TRUE(prompt->door());
  auto f = engine::InputEvent::key('f', true);
  prompt->_unhandled_input(f);
  EXPECT_TRUE(f.handled);
  ASSERT_TRUE(until([&] { return mgr->is_inside(); }));
  EXPECT_EQ(mgr->current_floor(), "casa_capital");
  EXPECT_EQ(mgr->instance_id(), "casa_capital#1");
  EXPECT_FALSE(loader->exterior);
  EXPECT_EQ(map_offset_current(tree), interior::INTERIOR_ORIGIN) << "server mode: actors land on the floor";
  EXPECT_EQ(mgr->current(), interior::INTERIOR_ORIGIN);
  EXPECT_EQ(hero->get_global_position(), mgr->place_in_cell({5, 6}));
  ASSERT_TRUE(until([&] { return !mgr->get_npcs().empty() && mgr->get_npcs()[0]->has_meta("npc_id"); }));

  // Up the stairs and back down.
  walk_cell({7, 2});
  walk_cell({8, 1});
  ASSERT_TRUE(until([&] { return mgr->current_floor() == "casa_capital_andar"; }));
  walk_cell({7, 3});
  walk_cell({8, 1});
  ASSERT_TRUE(until([&] { return mgr->current_floor() == "casa_capital"; }));

  // Out through the door: the facade's exit point and the saved limits.
  walk_cell({5, 5});
  walk_cell({5, 7});
  ASSERT_TRUE(until([&] { return !mgr->is_inside(); }));
  EXPECT_EQ(hero->get_global_position(), Vector2(32672, 1031 * 32 + 16));  // under the drawn door
  EXPECT_EQ(cam->get_limit_left(), 0);
  EXPECT_EQ(cam->get_limit_right(), 65536);
  EXPECT_TRUE(loader->exterior);

  // A refusal from the server: the cave mouth reached from too far.
  clock.advance_msec(3000);
  bridge->on_enter_request("casa_capital", {5, 6});
  ASSERT_TRUE(until([&] { return !bridge->enter_pending(); }));

  // The cave: in, a chest, a drop, sent out by the server.
  walk({33296, 32100});
  walk({33296, 32064});
  ASSERT_TRUE(until([&] { return mgr->is_inside(); }));
  EXPECT_EQ(mgr->current_floor(), "gruta_norte_1");
  const Vector2 cave_return = mgr->return_point();
  EXPECT_EQ(cave_return, Vector2(33296, 32064));
  ASSERT_EQ(mgr->chests().size(), 2u);
  CaveChest* chest = mgr->chests().at({4, 7}).get();
  walk_cell({4, 8});
  EXPECT_EQ(chest->click_at(chest->get_global_position() + Vector2(0, -4), hero), CaveChest::Click::Requested);
  ASSERT_TRUE(until([&] { return chest->opened(); }));
  EXPECT_EQ(chest->click_at(chest->get_global_position(), hero), CaveChest::Click::Ignored);
  mgr->chest_open_request.emit(Cell{4, 7});
  walk_cell({7, 6});
  ASSERT_TRUE(until([&] { return mgr->current_floor() == "gruta_norte_2"; }));
  EXPECT_EQ(mgr->chests().size(), 1u);
  walk_cell({2, 1});
  ASSERT_TRUE(until([&] { return !mgr->is_inside(); }));
  EXPECT_EQ(hero->get_global_position(), cave_return);
  walk({32912, 32912});
  EXPECT_TRUE(loader->exterior);
}

}  // namespace
}  // namespace client::test
