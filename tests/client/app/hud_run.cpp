#include "hud_run.h"

#include "client/app/open_art.h"
#include "still_flames.h"

#include <cmath>
#include <iostream>

#include "client/app/startup.h"
#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/loading/loading_screen.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/ui/router/ui_router.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "support/wait_until.h"

namespace client::test {

bool HudRun::frames_until(const std::function<bool()>& done, double seconds) {
  return engine::test::step_until(done, [this] { screen->frames(1); }, seconds);
}

// Steers afresh every frame from the distance still left, so the hero may turn on the way. An axis
// is pressed only while it is off by more than half of reach: with reach 20 and 30 right, 8 down
// to go, only move_right is held. Once both axes are within half, the distance is at most about
// 0.71 of reach, so the walk has ended and cannot stall with no key held. Needs the world to be
// open.
bool HudRun::walk_to(engine::Vector2 goal, float reach) {
  Player* hero = world()->player();
  const bool there = frames_until([&] {
    const engine::Vector2 d = goal - hero->get_global_position();
    // Drops the last frame's direction first; otherwise move_right would stay held after the goal
    // had passed to the left.
    engine::input_map().release_all();
    if (d.length() <= reach) return true;
    if (std::abs(d.x) > reach / 2) engine::input_map().action_press(d.x > 0 ? "move_right" : "move_left", 1.0f, "test");
    if (std::abs(d.y) > reach / 2) engine::input_map().action_press(d.y > 0 ? "move_down" : "move_up", 1.0f, "test");
    return false;
  });
  // Needed for a timeout too, where the last pressed direction would still be held.
  engine::input_map().release_all();
  return there;
}

// False without a recorded failure means the run cannot take place here, and why tells the reason.
// Later steps record a failure before returning false, so the caller's GTEST_SKIP does not hide
// it: a test with a failure counts as failed.
bool HudRun::enter_world(engine::Vector2i size, std::string* why) {
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  engine::clear_deferred();
  if (!engine::vfs::init()) {
    if (why) *why = "no data folder";
    return false;
  }
  game = std::make_unique<engine::test::StandinGame>();
  if (before_entry) before_entry(*game);
  // Comes before the server list, which is built from this server's port.
  EXPECT_TRUE(game->start());
  // One login server, the stand-in: the hero list follows the login.
  const std::string servers =
      R"({"login":{"host":"127.0.0.1","port":)" + std::to_string(game->server.port()) + "}}";
  if (!tmp.put("over/data/servers.json", servers) || !engine::vfs::mount_pack(tmp.path() + "/over")) {
    ADD_FAILURE() << "could not lay the server list over the data";
    return false;
  }
  screen = std::make_unique<engine::test::ScreenTest>();
  if (!screen->open(size, why, {1280, 720})) return false;
  engine::SceneTree& tree = screen->tree();
  if (drawn_art && !client::mount_drawn_art()) ADD_FAILURE() << "the drawn sheets did not mount";
  if (open_art && !client::mount_open_art()) ADD_FAILURE() << "the fetched set did not mount";
  client::start(screen->app());
  UIRouter* router = engine::services::get<UIRouter>();
  // Remembered so the flag can be put back just before the play button is clicked: the entry
  // screens see false, the world the router's own setting.
  const bool new_hud = router && router->new_mobile_hud;
  if (desktop_entry && router) router->new_mobile_hud = false;
  // Every notice of the run, as the hub's log lines have them.
  if (HUDManager* h = hub())
    h->log_line.connect(h, [this](const std::string&, const std::string& text, const engine::Color&) {
      notices.push_back(text);
    });
  const auto no_probe = [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); };
  auto& scenes = engine::SceneRegistry::global();
  // Registered before change_scene, which builds the login screen by its scene name; the probe
  // factory hands both screens a null transport.
  scenes.add(LoginScreen::SCENE, [no_probe] { return std::make_unique<LoginScreen>(no_probe); });
  scenes.add(WorldSelectScreen::SCENE, [no_probe] { return std::make_unique<WorldSelectScreen>(no_probe); });
  tree.change_scene(LoginScreen::SCENE);
  settle();

  EXPECT_TRUE(frames_until([&] { return net() && net()->is_connected_to_server(); })) << "no link to the stand-in";
  auto* login = dynamic_cast<LoginScreen*>(tree.current_scene());
  if (!login) {
    ADD_FAILURE() << "not on the login screen: " << scene_path();
    return false;
  }
  settle(5);
  screen->click(*login->username_edit());
  screen->type(user);
  screen->tab();
  screen->type("s3nh4-forte");
  screen->enter();
  if (!frames_until([&] { return dynamic_cast<CharSelectScreen*>(tree.current_scene()) != nullptr; })) {
    ADD_FAILURE() << "the hero list did not come: " << scene_path();
    return false;
  }
  settle();
  auto* heroes = dynamic_cast<CharSelectScreen*>(tree.current_scene());
  if (desktop_entry && router) router->new_mobile_hud = new_hud;
  screen->click(*heroes->play_button());
  // The world loads its ground on the workers; the overlay lifts at the end.
  const bool in = frames_until(
      [&] {
        LoadingScreen* loading = LoadingScreen::find(tree);
        // No loading overlay at all counts as lifted.
        return world() && (!loading || !loading->is_visible());
      },
      60);
  if (!in) {
    ADD_FAILURE() << "the world did not open: " << scene_path();
    return false;
  }
  settle(60);
  return true;
}

void HudRun::TearDown() {
  // Nodes go while the tree and the services still stand, then the deferred calls they may have
  // left, then the window; the server stops only after its client is gone. The user folder
  // override, set first, is lifted last.
  if (screen) screen->tree().get_root()->free_children();  // the registry goes with the tree
  engine::clear_deferred();
  screen.reset();
  if (game) game->server.stop();
  game.reset();
  engine::vfs::deinit();
  user_dir.reset();
}

std::string HudRun::scene_path() const { return screen->tree().current_scene_path(); }
// Null while any other scene is current, which is how enter_world tells that the world has opened.
WorldScene* HudRun::world() const { return dynamic_cast<WorldScene*>(screen->tree().current_scene()); }
HUD* HudRun::hud() const { return world() ? world()->hud_layer() : nullptr; }
HudExtras* HudRun::extras() const {
  return world() ? dynamic_cast<HudExtras*>(world()->get_node_or_null(HudExtras::NODE_NAME)) : nullptr;
}
HUDManager* HudRun::hub() const { return engine::services::get<HUDManager>(); }
NetworkClient* HudRun::net() const { return engine::services::get<NetworkClient>(); }
AuthManager* HudRun::auth() const { return engine::services::get<AuthManager>(); }

int HudRun::received(const std::string& type) const {
  int n = 0;
  for (const auto& t : game->server.received_types()) n += t == type;
  return n;
}

engine::Image HudRun::shot_and_compare(const std::string& name) {
  // Flames are stilled before the shot, since a moving flame would differ from the reference from
  // run to run.
  still_flames(screen->tree());
  engine::Image img = screen->shot(name);
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/" + name + ".png", &message))
      << message;
  // Printed even when the comparison passes, if it left a message.
  if (!message.empty()) std::cout << message << "\n";
  return img;
}

}  // namespace client::test
