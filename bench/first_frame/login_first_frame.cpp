// The client's start-up as the program's own main() runs it (window, data,
// open art, start-up, the login scene), frame after frame until the first
// one that shows the login screen is drawn and swapped: a frame with a
// pixel brighter than DARK in some channel, read back before its swap (the
// screen fades in; a frame drawn before its first step is all but black).
// Prints "first_login_ms <ms>", the time from main() to that swap's return
// (against the bare window's first swap, see bare_first_swap.cpp), the
// frames it took and "first_swap_dark_ms", the first swap whatever it
// showed; then the launch and memory lines of launch_clock.h (the launch to
// the lit swap, the memory as the login shows) and where the time went
// ("phases_ms": the window and context, the data, start-up, the scene, the
// frames to the first swap, those to the lit one), and the first frame's
// draws in states the warm-up did not draw ("cold_states": each makes that
// frame wait for the driver to build its code); then quits.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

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
#include "engine/render/draw_states.h"
#include "engine/render/renderer.h"

namespace {
constexpr const char* FIRST_SCENE = "scenes/hud/login_screen";
// A start-up that draws nothing for this long is reported as such.
constexpr int MAX_FRAMES = 600;
// No channel of a frame still fading in from black is brighter.
constexpr int DARK = 24;

// Rows read back at a time.
constexpr int BAND = 32;

// Whether the frame drawn into the default framebuffer (w x h) has a lit
// pixel. It is read back band by band from the middle out, where the login's
// panel sits, and the reading stops at the first lit pixel: the bare window
// reads nothing back, so the reading should cost as little as it can. A
// dark frame is read whole.
bool frame_lit(int w, int h, std::vector<uint8_t>& band) {
  if (w <= 0 || h <= 0) return false;
  band.resize(size_t(w) * BAND * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const int bands = (h + BAND - 1) / BAND, mid = bands / 2;
  // mid, mid - 1, mid + 1, mid - 2, ...: every band once.
  for (int i = 0; i < 2 * bands; ++i) {
    const int b = mid + (i % 2 ? -(i + 1) / 2 : i / 2);
    if (b < 0 || b >= bands) continue;
    const int y = b * BAND, rows = std::min(BAND, h - y);
    glReadPixels(0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    const uint8_t* p = band.data();
    for (size_t k = 0, n = size_t(w) * size_t(rows); k < n; ++k, p += 4)
      if (p[0] > DARK || p[1] > DARK || p[2] > DARK) return true;
  }
  return false;
}

// The last frame's batches whose state the warm-up did not draw: those
// under the plain program in another state, and those with a program of
// their own (a material, white pixel art), each named on its own line.
int cold_states(engine::Renderer& renderer) {
  int cold = 0;
  for (const engine::Batch& b : renderer.builder().batches()) {
    if (b.index_count == 0) continue;
    const std::optional<engine::DrawState> s = engine::plain_draw_state(b);
    if (s && std::find(std::begin(engine::FIRST_FRAME_STATES), std::end(engine::FIRST_FRAME_STATES), *s) !=
                 std::end(engine::FIRST_FRAME_STATES))
      continue;
    ++cold;
    std::printf("cold_state %s format %d nearest %d sides of two's powers %d %d blend %d texture %s\n",
                b.material ? "material" : s ? "plain" : "own program", s ? int(s->format) : -1,
                s ? int(s->nearest) : -1, s ? int(s->pot_width) : -1, s ? int(s->pot_height) : -1, int(b.blend),
                b.texture ? b.texture->root()->identity().c_str() : "none");
  }
  return cold;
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
  client::mount_drawn_art();
  client::mount_open_art();
  const double data_ms = lap();
  client::start(app);
  const double start_ms = lap();
  if (engine::SceneRegistry::global().has(FIRST_SCENE)) app.tree().change_scene(FIRST_SCENE);
  const double scene_ms = lap();
  // Read before the swap, as the frame's last drawing.
  bool shown = false;
  std::vector<uint8_t> band;
  app.on_draw = [&](int w, int h) { shown = frame_lit(w, h, band); };
  // Right after the first swap returns, before what the app starts then.
  double dark_ms = -1, frames_ms = -1, launch_ms = -1;
  bool first_lit = false;
  int cold = -1;
  app.first_frame_shown.connect([&] {
    frames_ms = lap();
    dark_ms = std::chrono::duration<double, std::milli>(last - start).count();
    first_lit = shown;
    if (shown) launch_ms = first_frame::ms_since_launch();
    if (app.renderer()) cold = cold_states(*app.renderer());
  });
  int frames = 0;
  while (!shown && frames < MAX_FRAMES) {
    app.run_frame(1.0 / 60);
    ++frames;
  }
  app.on_draw = nullptr;
  // A later lit frame is timed as its run_frame returns: only the first
  // swap has work after it.
  if (shown && !first_lit) launch_ms = first_frame::ms_since_launch();
  const double lit_ms = first_lit ? 0 : lap();
  const double ms = !shown ? -1 : first_lit ? dark_ms : std::chrono::duration<double, std::milli>(last - start).count();
  std::printf("first_login_ms %.1f frames %d drawn %d\n", ms, frames, int(app.frames_drawn()));
  std::printf("first_swap_dark_ms %.1f\n", dark_ms);
  std::printf("cold_states %d\n", cold);
  std::printf("phases_ms window %.1f data %.1f start %.1f scene %.1f frames %.1f lit %.1f\n", init_ms, data_ms,
              start_ms, scene_ms, frames_ms, lit_ms);
  first_frame::print_launch_and_memory(launch_ms);
  std::fflush(stdout);
  app.tree().get_root()->free_children();
  engine::vfs::deinit();
  return shown ? 0 : 1;
}
