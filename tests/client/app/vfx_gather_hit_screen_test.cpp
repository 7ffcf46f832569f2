// An ore node near the capital struck with a perfect minigame hit through
// the stand-in's gathering answers: the node plays its hit sheet and the
// perfect-hit star through the app's effect sprites. Held against a
// reviewed reference.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "client/app/app_effect_sprites.h"
#include "client/net/network_client.h"
#include "client/world/actors/gather_node_layer.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/net_wait.h"
#include "support/screen_test.h"
#include "support/standin_game.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Vector2;

TEST(VfxGatherHit, PerfectHitOnAnOreNode) {
  ASSERT_TRUE(engine::vfs::init());
  engine::test::StandinGame game;
  ASSERT_TRUE(game.start());
  auto screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  if (!screen->open({640, 360}, &why, {640, 360})) {
    game.server.stop();
    engine::vfs::deinit();
    GTEST_SKIP() << why;
  }
  screen->app().viewport().set_base_size({640, 360});
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  auto until = [&](const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [&] {
      net.tick(0.0);
      screen->frames(1, 0.0);
    });
  };
  net.connect_to_server(game.server.endpoint(), game.server.port());
  ASSERT_TRUE(until([&] { return net.is_connected_to_server(); }));
  net.send_login("bia", "segredo");
  net.send_select_character(0);
  ASSERT_TRUE(until([&] { return game.selected == 0; }));

  auto scene = std::make_unique<engine::Node2D>("World");
  engine::Node2D* world = scene.get();
  auto* ground = world->add_child<engine::ColorRect>("Ground");
  ground->set_color(engine::Color::hex(0x4a6a3aff));
  ground->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* hero = world->add_child<test::BareHero>();
  hero->set_position({float(engine::get_float(game.hero(), "x")), float(engine::get_float(game.hero(), "y"))});
  auto* layer = world->add_child<GatherNodeLayer>();
  auto* cam = world->add_child<engine::Camera2D>("Camera");
  cam->set_zoom({2, 2});
  auto* sprites = world->add_child<AppEffectSprites>();
  engine::services::Scoped<EffectSprites> fx_guard{sprites};
  screen->tree().change_scene_to_node(std::move(scene));
  screen->frames(1);
  cam->make_current();
  ASSERT_TRUE(until([&] { return !layer->_nodes().empty(); }));
  const gather::Node* ore = nullptr;
  for (const auto& n : layer->_nodes())
    if (n.id == "ore-1") ore = &n;
  ASSERT_NE(ore, nullptr);
  const Vector2 at = layer->node_world_pos(*ore);
  hero->set_position(at + Vector2(20, 0));
  cam->set_position(at + Vector2(0, -20));
  ground->set_position(at - Vector2(400, 300));
  ground->set_size({800, 600});
  screen->frames(1);
  // The click lands on the node's place on screen: the camera centres it 20 px low, at zoom 2.
  const Vector2 on_screen = (at - cam->get_position()) * 2.0f + Vector2(320, 180);
  auto click = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, on_screen.x, on_screen.y);
  layer->_unhandled_input(click);
  ASSERT_TRUE(click.handled);
  // A perfect attempt of a minigame run on the vein (a click gathers; the
  // run is what strikes).
  net._send(engine::Dict{{"type", "gather_minigame_begin"}, {"nodeId", "ore-1"}});
  ASSERT_TRUE(until([&] { return layer->running() == "ore-1"; }));
  net._send(engine::Dict{{"type", "gather_minigame_attempt"}, {"sessionId", "mg-1"}, {"attempt", 1}, {"elapsedMs", 720}});
  ASSERT_TRUE(until([&] { return layer->particle_count() == 10; })) << "the perfect hit's reaction";
  screen->frames(10);  // a third of the way into both sheets
  EXPECT_EQ(world->find_children("VfxSprite*", false).size(), 2u) << "the hit sheet and the star";
  const engine::Image img = screen->shot("vfx_gather_hit");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/vfx_gather_hit.png", &message))
      << message;
  if (!message.empty()) std::cout << message << "\n";
  screen->tree().get_root()->free_children();
  screen.reset();
  engine::clear_deferred();
  game.server.stop();
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
