// The client's start-up as the program's own main() runs it (window, data,
// open art, start-up, the login scene), frame after frame until the first
// one is drawn and swapped. Prints "first_frame_ms <ms>", the time from
// main() to that swap's return (against the bare window's first swap, see
// bare_first_swap.cpp; what the app leaves until after it does not count),
// and the frames it took; then the launch and memory lines of
// launch_clock.h (the launch to the same swap, the memory as the login
// first shows) and where the time went ("phases_ms": the window and
// context, the data, start-up, the scene, the frames to the swap, what
// followed it in that frame); then quits.
#include <chrono>
#include <cstdio>

#include "bench/first_frame/launch_clock.h"
#include "client/app/open_art.h"
#include "client/app/startup.h"
#include "client/util/data_check.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"

namespace {
constexpr const char* FIRST_SCENE = "scenes/hud/login_screen";
// A start-up that draws nothing for this long is reported as such.
constexpr int MAX_FRAMES = 600;
}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  // Milliseconds since the previous call.
  auto lap = [&last] {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    return ms;
  };
  engine::set_command_line(engine::CommandLine(argc, argv));
  engine::AppConfig config;
  engine::App app(config);
  if (!app.init()) return 1;
  const double init_ms = lap();
  if (!engine::vfs::init()) engine::log_warning("[first frame] pasta de dados não encontrada; seguindo sem ela");
  client::check_installed_data();
  client::mount_open_art();
  const double data_ms = lap();
  client::start(app);
  const double start_ms = lap();
  if (engine::SceneRegistry::global().has(FIRST_SCENE)) app.tree().change_scene(FIRST_SCENE);
  const double scene_ms = lap();
  double ms = -1, frames_ms = -1, launch_ms = -1;
  app.first_frame_shown.connect([&] {
    frames_ms = lap();
    ms = std::chrono::duration<double, std::milli>(last - start).count();
    launch_ms = first_frame::ms_since_launch();
  });
  int frames = 0;
  while (app.frames_drawn() == 0 && frames < MAX_FRAMES) {
    app.run_frame(1.0 / 60);
    ++frames;
  }
  const double after_ms = lap();
  std::printf("first_frame_ms %.1f frames %d drawn %d\n", ms, frames, int(app.frames_drawn()));
  std::printf("phases_ms window %.1f data %.1f start %.1f scene %.1f frames %.1f after %.1f\n", init_ms, data_ms,
              start_ms, scene_ms, frames_ms, after_ms);
  first_frame::print_launch_and_memory(launch_ms);
  std::fflush(stdout);
  app.tree().get_root()->free_children();
  engine::vfs::deinit();
  return app.frames_drawn() > 0 ? 0 : 1;
}
