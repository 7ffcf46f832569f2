// The entry road through the real screens over a loopback socket against the
// stand-in server: type and log in, pick a world, pick a hero, enter.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "client/hud/auth_manager.h"
#include "client/hud/char_select_screen.h"
#include "client/hud/entry_scenes.h"
#include "client/hud/login_screen.h"
#include "client/hud/network_client.h"
#include "client/hud/world_select_screen.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/net/io_service.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/scoped_temp_dir.h"
#include "support/standin_server.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::test::StandinServer;

// Builds a reply that sends all the given JSON lines, in order, for one request. The texts are
// captured by copy because the server calls the reply long after the arguments are gone.
StandinServer::Reply lines(std::vector<std::string> texts) {
  return [texts](const Dict&) {
    std::vector<Dict> out;
    for (const auto& t : texts) out.push_back(Dict::parse(t));
    return out;
  };
}

class EntryScenesE2E : public ::testing::Test {
 protected:
  // The members are ordered by need. The overrides for clock and platform follow the objects they
  // refer to and so are destroyed before them, and the scene registry is declared ahead of the
  // tree that keeps a pointer to it.
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride platform_guard{platform};
  engine::CommandLineOverride args{std::vector<std::string>{}};
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
  StandinServer server;
  std::unique_ptr<engine::EnvironmentOverride> env;
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;

  void SetUp() override {
    engine::clear_deferred();
    if (!engine::input_map().has_action("ui_accept")) engine::input_map().add_ui_defaults();
    // The server has to run before its host and port are read for the environment below.
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(tmp.put("data/servers.json", R"({"worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})"));
    // The world list must be on disk in the temporary directory before the file system is opened
    // on it.
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    env = std::make_unique<engine::EnvironmentOverride>(true);
    env->set("MMORPG_SERVER", server.host() + ":" + std::to_string(server.port()));
    register_entry_scenes(scenes);
    // Added after the entry scenes so that the world screen gets this factory for transports. It
    // returns an empty pointer, so the screen opens no connection of its own from it.
    scenes.add(WorldSelectScreen::SCENE, [] {
      return std::make_unique<WorldSelectScreen>(
          [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); });
    });
    // A bare node takes the place of the game world; the test ends when this scene is reached.
    scenes.add(CharSelectScreen::WORLD_SCENE, [] { return std::make_unique<engine::Node>("World"); });
    net = std::make_unique<NetworkClient>(NetConfig{});
    tree = std::make_unique<engine::SceneTree>();
    tree->set_scene_registry(&scenes);
    auth = engine::services::add(*tree, std::make_unique<AuthManager>(net.get()));
  }
  void TearDown() override {
    // The tree goes before the client, since AuthManager was added with the tree and holds a raw
    // pointer to the client. The server stops after its client is gone.
    tree.reset();
    net.reset();
    engine::services::reset();
    server.stop();
    engine::vfs::deinit();
    engine::clear_deferred();
  }
  // One turn of the client: socket work first, then the client's tick, then the tree, so that what
  // arrived can reach the screens in the same turn. The steps are 0 seconds long, so no game time
  // passes.
  void frame() {
    engine::net::poll();
    net->tick(0.0);
    tree->step(0.0);
  }
  // Waits in real time, because the fake clock does not move by itself and could never reach a
  // deadline. The condition is tested once more at the end, so it must be free of side effects.
  bool frames_until(const std::function<bool()>& done, int timeout_ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame();
    return done();
  }
  void type_into(engine::LineEdit* edit, const std::string& text) {
    // The router gets the tree and not the field, so the focus decides where the text lands.
    edit->grab_focus();
    auto e = engine::InputEvent::text_input(text);
    engine::input_router().dispatch(*tree, e);
  }
  void enter_in(engine::LineEdit* edit) {
    edit->grab_focus();
    // Press and release are both sent, as a real key gives them.
    for (bool down : {true, false}) {
      auto e = engine::InputEvent::key(SDLK_RETURN, down);
      engine::input_router().dispatch(*tree, e);
    }
  }
  // Null while another screen is current, which lets the test wait for a screen by its type. The
  // pointer is good until the next scene change.
  template <class T>
  T* scene() {
    return dynamic_cast<T*>(tree->current_scene());
  }
};

TEST_F(EntryScenesE2E, LoginPickWorldPickHeroEnter) {
  server.on("login", lines({R"({"type":"login_response","success":true,"username":"bob","token":"TOK"})"}));
  server.on("world_list",
            lines({R"({"type":"world_list","worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})"}));
  // One request brings two messages: the world's acceptance and then its character list.
  server.on("world_select", lines({R"({"type":"world_selected","success":true,"worldId":"w1","token":"TOK-W1"})",
                                   R"({"type":"character_list","characters":[{"name":"Bobo","level":3}]})"}));
  server.on("select_character", lines({R"({"type":"select_character_response","success":true,)"
                                       R"("character":{"name":"Bobo","class":"mage"}})"}));

  ASSERT_TRUE(tree->change_scene(LoginScreen::SCENE));
  frame();
  auto* login = scene<LoginScreen>();
  ASSERT_NE(login, nullptr);
  // Typing starts once the button is enabled, as a login sent earlier would not go through it.
  ASSERT_TRUE(frames_until([&] { return !login->login_button()->is_disabled(); }));
  type_into(login->username_edit(), "bob");
  type_into(login->password_edit(), "s3nh4-forte");
  enter_in(login->password_edit());
  ASSERT_TRUE(frames_until([&] { return scene<WorldSelectScreen>() != nullptr; }));
  auto* worlds = scene<WorldSelectScreen>();
  ASSERT_TRUE(frames_until([&] { return worlds->cards().size() == 2; }));
  // No card was clicked, so the screen must have chosen a world by itself.
  worlds->enter_button()->press();
  ASSERT_TRUE(frames_until([&] { return scene<CharSelectScreen>() != nullptr; }));
  auto* chars = scene<CharSelectScreen>();
  // The same holds for the hero: the model selects one when the list arrives.
  ASSERT_TRUE(frames_until([&] { return chars->model().has_selection(); }));
  // The name comes from the login reply and "Aurora" is the name of world w1.
  EXPECT_EQ(chars->welcome_label()->get_text(), "Bem-vindo, bob  ·  Aurora");
  chars->play_button()->press();
  ASSERT_TRUE(frames_until([&] { return tree->current_scene_path() == CharSelectScreen::WORLD_SCENE; }));
  const auto sel = server.expect("select_character", 0);
  ASSERT_TRUE(sel);
  // The default of -1 keeps a missing index from passing as the first hero.
  EXPECT_EQ(engine::get_int(*sel, "index", -1), 0);
  const auto login_req = server.expect("login", 0);
  ASSERT_TRUE(login_req);
  EXPECT_EQ(engine::get_str(*login_req, "username"), "bob");
}

}  // namespace
}  // namespace client::test
