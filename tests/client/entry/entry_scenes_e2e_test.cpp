// The entry road through the real screens over a loopback socket against the
// stand-in server: type and log in, pick a world, pick a hero, enter; and a
// link the server cuts on the hero list, told by the overlay and resumed.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "client/session/auth_manager.h"
#include "client/entry/char_select_screen.h"
#include "client/hud/loading/connection_lost.h"
#include "client/entry/entry_scenes.h"
#include "client/entry/login_screen.h"
#include "client/net/network_client.h"
#include "client/entry/world_select_screen.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/net/io_service.h"
#include "engine/net/transport.h"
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

// Runs the real network client, session and screens against a local server. Game time comes from a
// fake clock that moves only in frame(), while the socket needs real time, so the helpers wait on
// conditions instead of a fixed number of frames. The guards declared first put the global clock,
// log, random numbers and platform under the test's control.
class EntryScenesE2E : public ::testing::Test {
 protected:
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::RngOverride rng_guard{1234};
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride platform_guard{platform};
  engine::CommandLineOverride args{std::vector<std::string>{}};
  engine::test::ScopedTempDir tmp;
  // Held by pointer because it can be made only once the temporary folder is in use; the
  // environment override likewise waits for the server's port.
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
  StandinServer server;
  std::unique_ptr<engine::EnvironmentOverride> env;
  // Declared before the tree, which keeps a plain pointer to it and so must be destroyed first.
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;

  // Files come first, then the file system that reads them, then the client and the tree, and last
  // the session that needs both.
  void SetUp() override {
    // The deferred queue is global, so calls left by an earlier test could otherwise run in this
    // one.
    engine::clear_deferred();
    if (!engine::input_map().has_action("ui_accept")) engine::input_map().add_ui_defaults();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(tmp.put("data/servers.json", R"({"worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    env = std::make_unique<engine::EnvironmentOverride>(true);
    // Points the client at the local server, whose port is known only after start().
    env->set("MMORPG_SERVER", server.host() + ":" + std::to_string(server.port()));
    register_entry_scenes(scenes);
    // The factory returns no transport, so the world screen opens no connections of its own and
    // the server's count of accepted links stays exact.
    scenes.add(WorldSelectScreen::SCENE, [] {
      return std::make_unique<WorldSelectScreen>(
          [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); });
    });
    // A bare node is enough for the world, since the tests check only that its path is reached.
    scenes.add(CharSelectScreen::WORLD_SCENE, [] { return std::make_unique<engine::Node>("World"); });
    net = std::make_unique<NetworkClient>(NetConfig{});
    tree = std::make_unique<engine::SceneTree>();  // a fresh services registry
    // Must follow the creation of the tree, which brings a new services registry; installed
    // earlier, the client would be missing from it.
    engine::services::install<NetworkClient>(net.get());
    tree->set_scene_registry(&scenes);
    auth = engine::services::add(*tree, std::make_unique<AuthManager>(net.get()));
  }
  void TearDown() override {
    // The tree goes first because the session in it holds a plain pointer to the client, and the
    // client goes before the server it is connected to.
    tree.reset();
    net.reset();
    server.stop();
    engine::vfs::deinit();
    engine::clear_deferred();
  }
  // One frame of `s` seconds of game time.
  void frame(double s = 0.0) {
    // The clock moves first so that the whole frame sees the new time; then the socket is polled,
    // the client handles what came in, and the screens are stepped last and see the result.
    clock.advance_sec(s);
    engine::net::poll();
    net->tick(s);
    tree->step(s);
  }
  // The limit runs on the wall clock, while frame_s sets how much game time each pass takes. With
  // the default of 0 the game's timers stand still during the wait.
  bool frames_until(const std::function<bool()>& done, int timeout_ms = 5000, double frame_s = 0.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame(frame_s);
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
  }
  // Frames of 0.1 s until `seconds` of game time have passed.
  void play_for(double seconds) {
    // The added half rounds to the nearest frame, so 1.8 s gives 18 frames even if the product
    // falls slightly short.
    for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) frame(0.1);
  }
  // Prepares the server's replies up to the hero list. It has to be called before the login, since
  // a request without a prepared reply would leave the screens waiting.
  void answer_the_road() {
    server.on("login", StandinServer::lines({R"({"type":"login_response","success":true,"username":"bob","token":"TOK"})"}));
    server.on("world_list",
              StandinServer::lines({R"({"type":"world_list","worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})"}));
    // One request is answered with two messages, the accepted world and then its heroes, which is
    // how the list reaches the next screen.
    server.on("world_select", StandinServer::lines({R"({"type":"world_selected","success":true,"worldId":"w1","token":"TOK-W1"})",
                                     R"({"type":"character_list","characters":[{"name":"Bobo","level":3}]})"}));
  }
  // Types and logs in, enters the first world; the hero list with its hero selected.
  CharSelectScreen* log_in_and_pick_world() {
    // ASSERT macros work only in functions returning void, so a failed step returns nullptr here
    // and the caller asserts on it.
    EXPECT_TRUE(tree->change_scene(LoginScreen::SCENE));
    frame();
    auto* login = scene<LoginScreen>();
    if (!login) return nullptr;
    // Waits for the login button to be enabled, so that Return below is not pressed on a form that
    // cannot be sent yet.
    if (!frames_until([&] { return !login->login_button()->is_disabled(); })) return nullptr;
    type_into(login->username_edit(), "bob");
    type_into(login->password_edit(), "s3nh4-forte");
    enter_in(login->password_edit());
    if (!frames_until([&] { return scene<WorldSelectScreen>() != nullptr; })) return nullptr;
    auto* worlds = scene<WorldSelectScreen>();
    if (!frames_until([&] { return worlds->cards().size() == 2; })) return nullptr;
    // No card is clicked: the world already chosen is entered, and the prepared reply is for w1,
    // Aurora.
    worlds->enter_button()->press();
    if (!frames_until([&] { return scene<CharSelectScreen>() != nullptr; })) return nullptr;
    auto* chars = scene<CharSelectScreen>();
    if (!frames_until([&] { return chars->model().has_selection(); })) return nullptr;
    return chars;
  }
  // Goes through the input router to the focused field, the way real typing does, and does not set
  // the text directly.
  void type_into(engine::LineEdit* edit, const std::string& text) {
    edit->grab_focus();
    auto e = engine::InputEvent::text_input(text);
    engine::input_router().dispatch(*tree, e);
  }
  void enter_in(engine::LineEdit* edit) {
    edit->grab_focus();
    for (bool down : {true, false}) {
      auto e = engine::InputEvent::key(SDLK_RETURN, down);
      engine::input_router().dispatch(*tree, e);
    }
  }
  // Gives nullptr while another kind of screen is current, which lets the waits above use it as
  // the sign that a scene change is done.
  template <class T>
  T* scene() {
    return dynamic_cast<T*>(tree->current_scene());
  }
};

TEST_F(EntryScenesE2E, LoginPickWorldPickHeroEnter) {
  answer_the_road();
  server.on("select_character", StandinServer::lines({R"({"type":"select_character_response","success":true,)"
                                       R"("character":{"name":"Bobo","class":"mage"}})"}));

  auto* chars = log_in_and_pick_world();
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(chars->welcome_label()->get_text(), "Bem-vindo, bob  ·  Aurora");
  chars->play_button()->press();
  // Reaching the world means that the server's answer has arrived, so both requests can be looked
  // up right after it.
  ASSERT_TRUE(frames_until([&] { return tree->current_scene_path() == CharSelectScreen::WORLD_SCENE; }));
  const auto sel = server.expect("select_character", 0);
  ASSERT_TRUE(sel);
  // The default of -1 matters because 0 is the expected index: a missing field must not look like
  // the first hero.
  EXPECT_EQ(engine::get_int(*sel, "index", -1), 0);
  const auto login_req = server.expect("login", 0);
  ASSERT_TRUE(login_req);
  EXPECT_EQ(engine::get_str(*login_req, "username"), "bob");
}


// The server cuts the link on the hero list and stays unreachable for a
// while: the overlay keeps quiet for its grace, then tells the loss and the
// automatic attempts; when the server answers again the client resumes its
// session with its token (no second login) and the panel goes away.
TEST_F(EntryScenesE2E, CutLinkShowsTheOverlayAfterItsGraceAndTheSessionResumes) {
  answer_the_road();
  server.on("ping", StandinServer::lines({R"({"type":"pong"})"}));
  // The resumed session gets a different token, so the check further down can tell that this reply
  // was processed.
  server.on("session_resume",
            StandinServer::lines({R"({"type":"login_response","success":true,"username":"bob","token":"TOK-RESUMED"})"}));
  // While the server is away every connect goes to a port nobody listens on.
  StandinServer gone;
  // Started and stopped just to obtain a port that was free a moment ago and now refuses
  // connections.
  ASSERT_TRUE(gone.start());
  const int gone_port = gone.port();
  gone.stop();
  // Shared with the factory by value, because the factory stays in the client after the test body
  // has ended.
  auto away = std::make_shared<bool>(false);
  net->set_transport_factory([away, gone_port](const std::string& host, int port) {
    return engine::net::make_transport(host, *away ? gone_port : port);
  });

  auto* chars = log_in_and_pick_world();
  ASSERT_NE(chars, nullptr);
  auto* overlay = chars->get_node_or_null<ConnectionLost>(ConnectionLost::NODE_NAME);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->in_game);
  const std::string token = net->session_token;
  ASSERT_FALSE(token.empty());
  // The baseline for the two counts below: unchanged while the server is away, and exactly one
  // more after the reconnection.
  const size_t accepted = server.accepted();

  *away = true;
  // The flag is set before the cut, so even an immediate new attempt goes to the dead port.
  server.close_client();
  // These frames take no game time, so the grace has not begun to run out when play_for starts.
  ASSERT_TRUE(frames_until([&] { return !net->is_connected_to_server(); }));
  play_for(1.8);
  EXPECT_EQ(overlay->panel(), nullptr) << "a drop is not told within its grace";
  // Brings the total to 2.2 s. With no panel at 1.8 s and one now, the grace must end between the
  // two.
  play_for(0.4);
  ASSERT_NE(overlay->panel(), nullptr);
  EXPECT_EQ(overlay->title_label()->get_text(), "Conexão perdida");
  EXPECT_EQ(overlay->reason_label()->get_text(), "Conexão com o servidor perdida.");
  ASSERT_NE(overlay->status_label(), nullptr);
  // Only the beginning is compared, because the seconds until the next attempt follow in the text.
  EXPECT_TRUE(overlay->status_label()->get_text().starts_with("Reconectando… tentativa 1\n(se falhar, nova tentativa em "))
      << overlay->status_label()->get_text();
  ASSERT_NE(overlay->first_button(), nullptr);
  EXPECT_EQ(overlay->first_button()->get_text(), "Tentar de novo");
  EXPECT_EQ(overlay->login_button()->get_text(), "Voltar ao login");
  EXPECT_EQ(server.accepted(), accepted) << "nothing reached the server while it was away";

  *away = false;
  // Here the frames take 0.1 s each, since the wait before the next attempt runs on game time and
  // would never end with frames of 0 s.
  ASSERT_TRUE(frames_until([&] { return net->is_connected_to_server(); }, 5000, 0.1));
  EXPECT_EQ(overlay->panel(), nullptr) << "the reconnection removes the loss panel";
  const auto resume = server.expect("session_resume");
  ASSERT_TRUE(resume);
  // The token sent must be the one from before the cut, saved before a new one replaced it.
  EXPECT_EQ(engine::get_str(*resume, "token"), token);
  ASSERT_TRUE(frames_until([&] { return net->session_token == "TOK-RESUMED"; }));
  EXPECT_EQ(server.accepted(), accepted + 1);
  int logins = 0;
  // Each comparison adds 1 or 0, so the sum is the number of login messages over the whole test.
  for (const auto& t : server.received_types()) logins += t == "login";
  EXPECT_EQ(logins, 1) << "resumed with the token, not logged in again";
  EXPECT_EQ(tree->current_scene_path(), CharSelectScreen::SCENE);
  EXPECT_EQ(auth->get_current_user(), "bob");
  // Longer than the 2.2 s after which the panel was up before, so a timer left over from the drop
  // would show itself.
  play_for(3.0);
  EXPECT_EQ(overlay->panel(), nullptr) << "no late panel from the healed drop";
}

}  // namespace
}  // namespace client::test
