// The client's start-up as the program's own main() runs it (window, data,
// open art, start-up, the login scene), frame after frame until the first
// one that shows the login screen is drawn and swapped: a frame with a
// pixel brighter than DARK in some channel, read back before its swap (the
// screen fades in; its first frames are all but black). Prints
// "first_login_ms <ms>", the time from main() to that swap's return
// (against the bare window's first swap, see bare_first_swap.cpp), the
// frames it took and "first_swap_dark_ms", the first swap whatever it
// showed; then the launch and memory lines of launch_clock.h (the launch to
// the lit swap, the memory as the login shows) and where the time went
// ("phases_ms": the window and context, the data, start-up, the scene, the
// frames to the first swap, those to the lit one); then quits.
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
#include "engine/io/image.h"
#include "engine/os/command_line.h"
#include "engine/render/renderer.h"

namespace {
constexpr const char* FIRST_SCENE = "scenes/hud/login_screen";
// A start-up that draws nothing for this long is reported as such.
constexpr int MAX_FRAMES = 600;
// No channel of a frame still fading in from black is brighter.
constexpr int DARK = 24;

bool lit(const engine::Image& img) {
  const uint8_t* p = img.data();
  for (size_t i = 0, n = size_t(img.width()) * size_t(img.height()); i < n; ++i, p += 4)
    if (p[0] > DARK || p[1] > DARK || p[2] > DARK) return true;
  return false;
}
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
  double dark_ms = -1, frames_ms = -1;
  app.first_frame_shown.connect([&] {
    frames_ms = lap();
    dark_ms = std::chrono::duration<double, std::milli>(last - start).count();
  });
  // Read before the swap, as the frame's last drawing.
  bool shown = false;
  engine::Image picture;
  app.on_draw = [&](int, int) {
    if (engine::Renderer* r = app.renderer(); r && r->read_pixels(picture)) shown = lit(picture);
  };
  int frames = 0;
  while (!shown && frames < MAX_FRAMES) {
    app.run_frame(1.0 / 60);
    ++frames;
  }
  app.on_draw = nullptr;
  const double launch_ms = shown ? first_frame::ms_since_launch() : -1;
  const double lit_ms = lap();
  const double ms = shown ? std::chrono::duration<double, std::milli>(last - start).count() : -1;
  std::printf("first_login_ms %.1f frames %d drawn %d\n", ms, frames, int(app.frames_drawn()));
  std::printf("first_swap_dark_ms %.1f\n", dark_ms);
  std::printf("phases_ms window %.1f data %.1f start %.1f scene %.1f frames %.1f lit %.1f\n", init_ms, data_ms,
              start_ms, scene_ms, frames_ms, lit_ms);
  first_frame::print_launch_and_memory(launch_ms);
  std::fflush(stdout);
  app.tree().get_root()->free_children();
  engine::vfs::deinit();
  return shown ? 0 : 1;
}
