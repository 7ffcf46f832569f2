// How much of a core the client takes standing still in the world: the real
// app loop, its real window on software GL (offscreen, no vsync that holds:
// the loop paces itself), logged in against the stand-in game server over
// loopback and entered with the first hero, then left alone for 10 s.
// Reported as "core_share" (process CPU seconds per wall second; 0.25 is a
// quarter of a core), with the frames drawn per second and whether vsync
// held. The stand-in's own wanderers are not stepped: nothing the server
// sends moves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core_share.h"
#include "client/app/startup.h"
#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/hud/loading/loading_screen.h"
#include "client/net/network_client.h"
#include "client/world/world_scene.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/random.h"
#include "engine/io/vfs.h"
#include "engine/net/transport.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "support/run_guards.h"
#include "support/standin_game.h"

namespace {

// The paced loop in short slices until `done`, at most `seconds` of wall time.
bool run_until(engine::App& app, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    app.run_for(0.05);
  }
  return true;
}

void BM_StillWorldCoreShare(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The same wanders of the patrolling guard every run.
  engine::RngOverride same_wanders(7);
  client::test::AppRunGuards guards;
  guards.user_dir = std::make_unique<engine::user_dir::ScopedOverride>(guards.tmp.path() + "/user");
  engine::clear_deferred();
  if (!engine::vfs::init()) {
    state.SkipWithError("no data folder");
    return;
  }
  auto game = std::make_unique<engine::test::StandinGame>();
  const std::string servers =
      R"({"login":{"host":"127.0.0.1","port":)" + std::to_string(game->start() ? game->server.port() : 0) + "}}";
  if (!guards.tmp.put("over/data/servers.json", servers) || !engine::vfs::mount_pack(guards.tmp.path() + "/over")) {
    state.SkipWithError("could not lay the server list over the data");
    return;
  }
  engine::AppConfig config;
  config.fit_to_display = false;  // 1280 x 720 even on the offscreen display
  auto app = std::make_unique<engine::App>(config);
  if (!app->init()) {
    state.SkipWithError("no window or GL here");
    return;
  }
  engine::SceneTree& tree = app->tree();
  client::start(*app);
  const auto no_probe = [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); };
  auto& scenes = engine::SceneRegistry::global();
  using client::LoginScreen;
  scenes.add(LoginScreen::SCENE, [no_probe] { return std::make_unique<LoginScreen>(no_probe); });
  scenes.add(client::WorldSelectScreen::SCENE, [no_probe] { return std::make_unique<client::WorldSelectScreen>(no_probe); });
  tree.change_scene(LoginScreen::SCENE);

  const auto net = [] { return engine::services::get<client::NetworkClient>(); };
  const auto world = [&tree] { return dynamic_cast<client::WorldScene*>(tree.current_scene()); };
  auto fail = [&](const char* why) {
    state.SkipWithError(why);
    tree.get_root()->free_children();
    app.reset();
    game->server.stop();
    engine::vfs::deinit();
  };
  if (!run_until(*app, [&] { return net() && net()->is_connected_to_server() && dynamic_cast<LoginScreen*>(tree.current_scene()); }, 20))
    return fail("no link to the stand-in");
  auto* login = dynamic_cast<LoginScreen*>(tree.current_scene());
  login->username_edit()->set_text("bia");
  login->password_edit()->set_text("s3nh4-forte");
  login->login_button()->press();
  if (!run_until(*app, [&] { return dynamic_cast<client::CharSelectScreen*>(tree.current_scene()) != nullptr; }, 20))
    return fail("the hero list did not come");
  app->run_for(0.5);
  dynamic_cast<client::CharSelectScreen*>(tree.current_scene())->play_button()->press();
  const bool in = run_until(
      *app,
      [&] {
        client::LoadingScreen* loading = client::LoadingScreen::find(tree);
        return world() && (!loading || !loading->is_visible());
      },
      60);
  if (!in) return fail("the world did not open");
  app->run_for(3.0);  // chunks, atlases and glyphs in; pacing judged

  bench::measure_core_share(state, *app, 10.0);
  tree.get_root()->free_children();
  engine::clear_deferred();
  app.reset();
  game->server.stop();
  game.reset();
  engine::vfs::deinit();
}
BENCHMARK(BM_StillWorldCoreShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
