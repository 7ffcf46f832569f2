// How much of a core the client takes sitting at the login screen, in the
// real app loop with its real window on software GL (no display, no vsync
// that holds: the loop must pace itself). Reported as the counter
// "core_share": process CPU seconds per wall second (0.15 = 15 % of a core),
// with the process's resident memory there ("rss_mib", "rss_peak_mib": run
// this benchmark alone for the login's own figure).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "core_share.h"
#include "client/entry/entry_scenes.h"
#include "client/entry/login_screen.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/app/startup.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/net/transport.h"

namespace {

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB; 0 elsewhere.
double status_mib(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
  return 0;
}

void BM_IdleLoginScreenCoreShare(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::AppConfig config;
  config.fit_to_display = false;  // 1280 x 720 even on the offscreen display
  auto app = std::make_unique<engine::App>(config);
  if (!app->init()) {
    state.SkipWithError("no window or GL here");
    return;
  }
  engine::vfs::init();
  engine::SceneTree& tree = app->tree();
  // No server: every socket fails to start, as with the server down.
  auto net = std::make_unique<client::NetworkClient>(client::NetConfig{});
  net->set_transport_factory([](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); });
  engine::services::add(tree, std::move(net));
  client::start(*app);
  tree.change_scene(client::LoginScreen::SCENE);
  app->run_for(1.5);  // opened, intro played, pacing judged

  bench::measure_core_share(state, *app, 1.0);
  state.counters["rss_mib"] = status_mib("VmRSS");
  state.counters["rss_peak_mib"] = status_mib("VmHWM");
  tree.get_root()->free_children();
  app.reset();
  engine::vfs::deinit();
}
BENCHMARK(BM_IdleLoginScreenCoreShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
