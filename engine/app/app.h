#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame_pacing.h"
#include "engine/app/gl_context_loan.h"
#include "engine/core/input_event.h"
#include "engine/core/signal.h"

struct SDL_Window;

namespace engine {

class SceneTree;
class SdlInputTranslator;
class Renderer;
class Viewport;
class CanvasFrame;
class FrameKey;
class ChangeTrace;
class AudioOutput;
namespace text {
class Font;
class TextRasterizer;
}

// Where, in the user folder, the renderer keeps linked programs between runs.
inline constexpr const char* PROGRAM_CACHE_DIR = "cache/programs";

struct AppConfig {
  std::string title = "Quintarra";
  int width = 1280;
  int height = 720;
  bool headless = false;  // no window, no GPU: the same loop, nothing drawn
  bool resizable = true;
  int max_fps = 0;        // 0 = uncapped (a window waits for vsync, or paces to the refresh rate)
  bool vsync = true;
  // Shrinks the first window to the usable display area where that is
  // smaller than the asked size (off for offscreen captures).
  bool fit_to_display = true;
};

// Software GL splits each frame among its rasteriser threads, one per core
// by default, and every one of them wakes for every frame drawn however
// little it holds: a 2D frame is drawn as fast by a few, for less of the
// machine. Sets LP_NUM_THREADS to this many unless it is set already (the
// player's choice stands); drivers on hardware never read it.
inline constexpr int SOFTWARE_RASTER_THREADS = 4;
void limit_software_raster_threads();

// The program's frame loop over SDL2. Each frame: events become input and
// go through the tree's stages, the network is polled, the tree steps, and
// the frame is drawn. Window close, SIGINT and SIGTERM end the loop cleanly.
class App {
 public:
  explicit App(AppConfig config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens the window and the GL context (or nothing, headless). False with
  // a log line when the window cannot be made.
  bool init();
  // Runs until a quit is requested; returns the exit code.
  int run();
  // The same loop, paced the same way, ending after `seconds` of wall time
  // at the latest (measures, tools).
  int run_for(double seconds);
  // One frame of `delta` seconds (tests, tools).
  void run_frame(double delta);

  void request_quit(int code = 0);
  bool quit_requested() const { return _quit; }

  SceneTree& tree() { return *_tree; }
  const AppConfig& config() const { return _config; }
  bool headless() const { return _config.headless; }
  SDL_Window* window() const { return _window; }
  void window_size(int& w, int& h) const;
  // Asks for a window of w × h pixels; the window system's answer comes as
  // a resize (window_resized). Headless, the configured size. False for a
  // size that is not positive.
  bool set_window_size(int w, int h);
  void set_max_fps(int fps);
  // The window's mode: fullscreen is the desktop mode (no video-mode
  // switch). False when there is no window; false with the platform's
  // reason in `why` when it refused.
  bool is_fullscreen() const;
  bool set_fullscreen(bool on, std::string* why = nullptr);
  // Asks the driver for vsync (or for none); where it is asked but not
  // honoured, frames are paced to the display's refresh rate.
  void set_vsync(bool on);
  const FramePacer& pacer() const { return _pacer; }
  // Frames drawn and swapped so far; a frame that would show what the last
  // one showed is left on screen instead.
  uint64_t frames_drawn() const { return _frames_drawn; }
  // Input injected by code (tests, tools) joins the next frame's events.
  void inject(const InputEvent& e);

  // The canvas: content scaling and screen <-> world. Exists headless too,
  // so layout sees the configured size.
  Viewport& viewport() { return *_viewport; }
  // Null headless or when GL could not start.
  Renderer* renderer() {
    _take_gl();
    return _renderer.get();
  }
  // Where the shared mixer plays (silent headless or without a device);
  // with a window, null until the first frame is shown.
  AudioOutput* audio_output() { return _audio.get(); }
  // Draws the next frame and writes it as a PNG (no-op headless).
  void request_screenshot(std::string disk_path) { _screenshot_path = std::move(disk_path); }

  // Called once a frame after the tree was drawn, with the GL context
  // current (never headless).
  std::function<void(int width, int height)> on_draw;
  Signal<int, int> window_resized;
  Signal<bool> focus_changed;
  // The first frame's swap has returned: it is on screen (never headless).
  Signal<> first_frame_shown;

  static App* current();

 private:
  void _poll_events();
  void _to_canvas_units(InputEvent& e) const;
  void _draw();
  void _wait_for_frame_slot(uint64_t frame_start_usec);
  int _refresh_hz() const;
  // What the start-up leaves until the first frame is on screen.
  void _after_first_frame();
  // The context is lent to a thread drawing the first frame's states
  // (Renderer::warm_up) from init until anything here needs it.
  void _lend_gl();
  void _take_gl();
  int _loop(uint64_t until_usec);

  AppConfig _config;
  std::unique_ptr<SceneTree> _tree;
  std::unique_ptr<SdlInputTranslator> _translator;
  std::unique_ptr<Viewport> _viewport;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<text::TextRasterizer> _text;
  std::shared_ptr<text::Font> _bare_font;  // the engine theme's font before this app
  std::unique_ptr<CanvasFrame> _frame;
  std::unique_ptr<FrameKey> _frame_key;  // of the frame last gathered
  std::unique_ptr<AudioOutput> _audio;
  std::string _screenshot_path;
  std::vector<InputEvent> _events;
  std::vector<InputEvent> _injected;
  FramePacer _pacer;
  int _frames_kept = 0;          // frames in a row left undrawn
  bool _drew = false;            // the last frame was drawn and swapped
  bool _redraw_forced = false;
  uint64_t _frames_drawn = 0;
  uint64_t _drawn_at_usec = 0;  // when the last frame was drawn
  bool _steps_waiting = false;  // animation steps gathered, not yet drawn
  double _since_step = 1e9;     // seconds since the last frame that took steps
  SDL_Window* _window = nullptr;
  void* _gl_context = nullptr;
  GlContextLoan _gl_loan;
  bool _vsync_waiting = false;  // set while the context was lent
  // QUINTARRA_FRAME_STATS=<seconds>: the frame counts logged that often.
  uint64_t _stats_every_usec = 0, _stats_at_usec = 0, _loops = 0;
  void _log_frame_stats();
  // QUINTARRA_CHANGE_TRACE=<seconds>: the items changed on most frames, logged that often.
  std::unique_ptr<ChangeTrace> _change_trace;
  uint64_t _trace_every_usec = 0, _trace_at_usec = 0;
  void _trace_changes(bool drawn, bool paced);
  bool _sdl_started = false;
  bool _quit = false;
  int _exit_code = 0;
};

}  // namespace engine
