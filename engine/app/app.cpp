#include "engine/app/app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/change_trace.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/input/sdl_input.h"
#include "engine/net/io_service.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/platform.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/frame_key.h"
#include "engine/render/renderer.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/viewport.h"
#include "engine/text/font_cache.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/gui.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/sdl_cursor.h"
#include "engine/ui/theme.h"

namespace engine {
namespace {
std::atomic<bool> g_signal_quit{false};
App* g_current = nullptr;

extern "C" void on_quit_signal(int) { g_signal_quit.store(true); }

// Longest frame the tree is asked to step; a stall (debugger, suspend) must
// not turn into a burst of catch-up.
constexpr double MAX_FRAME_DELTA = 0.25;
}  // namespace

App::App(AppConfig config)
    : _config(std::move(config)),
      _tree(std::make_unique<SceneTree>()),
      _translator(std::make_unique<SdlInputTranslator>()),
      _viewport(std::make_unique<Viewport>()),
      _frame(std::make_unique<CanvasFrame>()),
      _frame_key(std::make_unique<FrameKey>()) {
  g_current = this;
  _viewport->set_window_size({_config.width, _config.height});
  _pacer.set_max_fps(_config.max_fps);
  if (const char* every = std::getenv("QUINTARRA_FRAME_STATS"))
    _stats_every_usec = uint64_t(std::max(0.0, std::atof(every)) * 1e6);
  if (const char* every = std::getenv("QUINTARRA_CHANGE_TRACE")) {
    _trace_every_usec = uint64_t(std::max(0.0, std::atof(every)) * 1e6);
    if (_trace_every_usec) _change_trace = std::make_unique<ChangeTrace>();
  }
  // The interface's own actions (Tab between fields, Enter, Escape) exist
  // in every app; the player's bindings are added on top.
  if (!input_map().has_action("ui_accept")) input_map().add_ui_defaults();
  Gui& gui = Gui::of(*_tree);
  gui.set_viewport_size(_viewport->get_visible_size());
  if (!_config.headless) gui.cursor_changed = apply_sdl_cursor;
  // Textures and fonts come from the shipped data and mounted packs.
  texture_cache().set_file_reader([](std::string_view path) { return vfs::read(std::string(path)); });
  text::font_cache().set_file_reader([](const std::string& path) { return vfs::read(path); });
  text::font_cache().set_disk_locator([](const std::string& path) { return vfs::real_path(path); });
  // The engine's bare test font draws every letter as a box: in a real
  // window, controls outside any theme get the system face instead.
  if (!_config.headless) {
    _bare_font = Theme::engine_default()->default_font();
    Theme::engine_default()->set_default_font(text::font_cache().fallback(16));
  }
  // Markup images resolve through the file system, which refuses paths that
  // leave the data folder.
  RichTextLabel::set_image_loader([](const std::string& path) { return texture_cache().get(path); });
  // World picking reads pointers through the camera's view.
  PhysicsWorld::set_pointer_to_world(
      [vp = _viewport.get()](Vector2 p) { return vp->get_canvas_transform().affine_inverse().xform(p); });
}

App::~App() {
  _take_gl();
  AnimationStep::set_due(true);
  // Nodes may own GL objects: free the tree while the context still exists,
  // and GL objects before their context.
  _tree.reset();
  PhysicsWorld::set_pointer_to_world(nullptr);
  _audio.reset();
  if (_renderer) _renderer->shutdown();
  _renderer.reset();
  _text.reset();
  if (_gl_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_gl_context));
  if (_window) SDL_DestroyWindow(_window);
  if (_sdl_started) SDL_Quit();
  if (g_current == this) g_current = nullptr;
  if (_bare_font) Theme::engine_default()->set_default_font(std::move(_bare_font));
  // The window's theme goes with its window: a window opened after this one
  // starts from the bare default, not from a theme a screen of this one set.
  Theme::set_project_default(nullptr);
}

App* App::current() { return g_current; }

void limit_software_raster_threads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  setenv("LP_NUM_THREADS", std::to_string(SOFTWARE_RASTER_THREADS).c_str(), 0);
}

bool App::init() {
  std::signal(SIGINT, on_quit_signal);
  std::signal(SIGTERM, on_quit_signal);
  Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!_config.headless) {
    // Game controllers start once the first frame is shown (_after_first_frame).
    systems |= SDL_INIT_VIDEO;
    limit_software_raster_threads();  // read when the GL driver loads
  }
  if (SDL_Init(systems) != 0) {
    log_error(std::string("[App] SDL did not start: ") + SDL_GetError());
    return false;
  }
  _sdl_started = true;
  platform().set_headless(_config.headless);
  {
    // A desktop run standing in for a phone: cut-outs, touch, keyboard.
    std::vector<std::pair<std::string, std::string>> switches;
    for (const CommandLine::Switch& sw : command_line().switches()) switches.emplace_back(sw.name, sw.value);
    platform().apply_switches(switches);
  }
  if (_config.headless) {
    _audio = open_audio_output(AudioMixer::shared(), true);
    log_line("[App] headless mode");
    return true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  Vector2i size{_config.width, _config.height};
  if (_config.fit_to_display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      const Vector2i fitted = fit_window_to_display(size, {usable.w, usable.h}, platform().is_phone());
      if (!(fitted == size))
        log_line("[App] janela de " + std::to_string(fitted.x) + "x" + std::to_string(fitted.y) + " na tela (" +
                 std::to_string(usable.w) + "x" + std::to_string(usable.h) + ")");
      size = fitted;
    }
  }
  _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             flags);
  if (!_window) {
    log_error(std::string("[App] could not create the window: ") + SDL_GetError());
    return false;
  }
  _gl_context = SDL_GL_CreateContext(_window);
  if (!_gl_context) {
    // Some drivers only offer OpenGL ES 3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _gl_context = SDL_GL_CreateContext(_window);
  }
  if (!_gl_context) {
    log_error(std::string("[App] no OpenGL context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_gl_context));
  set_vsync(_config.vsync);
  int w, h;
  window_size(w, h);
  _translator->set_window_size(w, h);
  _viewport->set_window_size({w, h});
  SDL_StartTextInput();

  _renderer = std::make_unique<Renderer>();
  // Linked programs from the last run skip the shader compiler's start.
  _renderer->set_program_cache_folder(user_dir::path(PROGRAM_CACHE_DIR));
  std::string error;
  if (!_renderer->init(&error)) {
    log_error("[App] no renderer: " + error);
    _renderer.reset();
    return false;
  }
  _renderer->probe_back_buffer();
  platform().set_gpu_adapter_name(_renderer->gl_renderer_name());
  _text = std::make_unique<text::TextRasterizer>();
  _text->install();
  _renderer->set_glyph_rasterizer(_text.get());
  log_line("[App] OpenGL " + _renderer->gl_version() + " em " + _renderer->gl_renderer_name());
  // The driver's work on the first frame's states runs while the game starts.
  _lend_gl();
  return true;
}

void App::_lend_gl() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  auto bind = [window = _window, context = static_cast<SDL_GLContext>(_gl_context)](bool current) {
    return SDL_GL_MakeCurrent(window, current ? context : nullptr) == 0;
  };
  // The first frame draws the whole window: the warm-up clears it first.
  auto warm_up = [renderer = _renderer.get(), screen = Vector2i{w, h}] { renderer->warm_up(screen); };
  // SDL keeps per-thread state (the current context, its error text) that
  // it frees only for its own threads.
  _gl_loan.lend(std::move(bind), std::move(warm_up), [] { SDL_TLSCleanup(); });
}

void App::_take_gl() {
  if (!_gl_loan.lent()) return;
  _gl_loan.take_back();
  if (_vsync_waiting) {
    _vsync_waiting = false;
    set_vsync(_config.vsync);
  }
}

void App::_after_first_frame() {
  first_frame_shown.emit();
  // Opening a device can take longer than drawing the first frame (a sound
  // server's answer, a missing card's retries): the window shows first.
  // What plays before then waits in the mixer.
  if (!_audio) _audio = open_audio_output(AudioMixer::shared(), false);
  // Scanning for controllers takes a millisecond or two before the window
  // could show; controllers already plugged in arrive as added devices.
  if (_window && !SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log_warning(std::string("[App] game controllers unavailable: ") + SDL_GetError());
}

void App::window_size(int& w, int& h) const {
  if (_window) {
    SDL_GetWindowSize(_window, &w, &h);
  } else {
    w = _config.width;
    h = _config.height;
  }
}

bool App::set_window_size(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  if (_window) {
    SDL_SetWindowSize(_window, w, h);
    return true;
  }
  _config.width = w;
  _config.height = h;
  if (_viewport) _viewport->set_window_size({w, h});
  window_resized.emit(w, h);
  return true;
}

void App::set_max_fps(int fps) {
  _config.max_fps = fps < 0 ? 0 : fps;
  _pacer.set_max_fps(_config.max_fps);
}

void App::set_vsync(bool on) {
  _config.vsync = on;
  if (!_window || !_gl_context) return;
  // The swap interval is the context's: a lent one takes it when it is back.
  if (_gl_loan.lent()) {
    _vsync_waiting = true;
    return;
  }
  // A driver that refuses outright is paced like one that ignores it.
  const bool accepted = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  _pacer.set_refresh_hz(_refresh_hz());
  _pacer.set_vsync(on);
  if (on && !accepted) {
    log_line("[App] vsync recusado pelo driver; quadros no ritmo da tela");
    for (int i = 0; i < FramePacer::SAMPLE_FRAMES + 3; ++i) _pacer.frame_took(0);
  }
}

int App::_refresh_hz() const {
  SDL_DisplayMode mode{};
  const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return FramePacer::DEFAULT_REFRESH_HZ;
}

void App::request_quit(int code) {
  _quit = true;
  _exit_code = code;
}

void App::inject(const InputEvent& e) {
  InputEvent copy = e;
  copy.synthetic = true;
  _injected.push_back(std::move(copy));
}

void App::_poll_events() {
  _events.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: request_quit(0); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          _translator->set_window_size(e.window.data1, e.window.data2);
          _viewport->set_window_size({e.window.data1, e.window.data2});
          window_resized.emit(e.window.data1, e.window.data2);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input_map().release_all();
          focus_changed.emit(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focus_changed.emit(true);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          _redraw_forced = true;  // the window system lost the picture
        }
        break;
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      default: _translator->translate(e, _events); break;
    }
  }
  for (auto& e : _injected) _events.push_back(std::move(e));
  _injected.clear();
}

// Pointer events leave the window in pixels; the interface lays out in
// canvas units, which the content scale stretches onto the window.
void App::_to_canvas_units(InputEvent& e) const {
  if (!e.is_pointer()) return;
  float s = _viewport->get_final_scale();
  if (s <= 0) return;
  e.x /= s;
  e.y /= s;
  e.rel_x /= s;
  e.rel_y /= s;
}

namespace {
// A picture left on screen is drawn again at least this often (a window
// system that lost it, a driver that wants a swap now and then).
constexpr int MAX_FRAMES_KEPT = 60;
// A picture whose shaders read the clock (water, flames) changes every frame,
// and animations step on their own clocks (AnimationStep); they are drawn
// at this pace, which the eye takes as smooth, rather than at every frame
// the loop runs.
constexpr uint64_t ANIMATED_FRAME_USEC = 1'000'000 / 15;
// Frames never last exactly their slot: a step a little early is taken now
// rather than a whole frame late.
constexpr double STEP_SLACK_S = 0.004;
}  // namespace

void App::_draw() {
  _drew = false;
  if (!_window || !_renderer) return;
  // While the context is still lent (the first frame), the frame is
  // gathered and built before it is taken back, beside the driver's work.
  if (SubViewport::any()) _take_gl();
  int w, h;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  _viewport->set_window_size({w, h});
  // Programs that read the clock (water, flames) move at the animation
  // pace: between its steps the time holds, so a frame drawn for a walker
  // leaves the water as it was and draws only where the walker went.
  if (AnimationStep::due()) _renderer->set_time(static_cast<float>(clock().ticks_usec() / 1e6));
  const int offscreen = SubViewport::render_all(_tree->get_root(), *_renderer);
  _viewport->gather(_tree->get_root(), *_frame);
  // An unchanged frame is not drawn again: on software GL drawing is what
  // costs, and an idle screen changes nothing for seconds.
  bool changed = _frame_key->changed(*_frame, {w, h});
  // Marked, yet every item draws as it did (redrawn the same, moved and
  // moved back): no pixel to draw.
  if (changed && _frame_key->damage().empty()) changed = false;
  // An animation's step waits for the animation pace, with the others
  // made meanwhile; any other change is drawn at once and takes them along.
  if (changed && _frame_key->paced()) {
    _steps_waiting = true;
    changed = false;
  }
  const uint64_t now = clock().ticks_usec();
  const bool animation_due = (_renderer->last_frame_animated() || _steps_waiting) &&
                             (AnimationStep::due() || now - _drawn_at_usec >= ANIMATED_FRAME_USEC);
  const bool same = !changed && offscreen == 0 && !animation_due && _screenshot_path.empty() &&
                    !on_draw && !_redraw_forced && _frames_kept < MAX_FRAMES_KEPT;
  if (_change_trace) _trace_changes(!same, !changed);
  if (same) {
    ++_frames_kept;
    return;
  }
  // What the damage cannot see (offscreen pictures drawn this frame, an
  // overlay drawn by hand, a picture the window system lost, the periodic
  // whole redraw) takes the whole frame.
  const bool whole = offscreen != 0 || on_draw || _redraw_forced || _frames_kept >= MAX_FRAMES_KEPT;
  if (_gl_loan.lent()) {
    _renderer->build_ahead(*_frame, {w, h});
    _take_gl();
  }
  _frames_kept = 0;
  _steps_waiting = false;
  _drawn_at_usec = now;
  _redraw_forced = false;
  _drew = true;
  ++_frames_drawn;
  if (whole) {
    FrameDamage all;
    all.full = true;
    _renderer->render_kept(*_frame, {w, h}, all);
  } else {
    _renderer->render_kept(*_frame, {w, h}, _frame_key->damage());
  }
  _frame_key->clear_damage();
  if (on_draw) on_draw(w, h);
  if (!_screenshot_path.empty()) {
    if (_renderer->save_screenshot(_screenshot_path))
      log_line("[App] capture saved to " + _screenshot_path);
    else
      log_warning("[App] capture failed: " + _screenshot_path);
    _screenshot_path.clear();
  }
  _renderer->before_swap();
  SDL_GL_SwapWindow(_window);
  _renderer->after_swap();
  if (_frames_drawn == 1) _after_first_frame();
}

void App::run_frame(double delta) {
  // Animations step at their pace; a frame to be shot or drawn by hand sees
  // them as they are now.
  _since_step += delta;
  const bool step_due = _since_step >= ANIMATED_FRAME_USEC / 1e6 - STEP_SLACK_S || !_screenshot_path.empty() || on_draw;
  if (step_due) _since_step = 0;
  AnimationStep::set_due(step_due);
  input_map().begin_frame();
  _poll_events();
  for (auto& e : _events) {
    _to_canvas_units(e);
    input_router().dispatch(*_tree, e);
  }
  net::poll();
  _tree->step(delta);
  if (_audio) _audio->pump(delta);
  // Controls anchor to the logical canvas, which the content scale and the
  // window size decide.
  Gui::of(*_tree).set_viewport_size(_viewport->get_visible_size());
  _viewport->update_camera(_tree.get(), delta);
  _draw();
  _tree->frame_post_draw.emit();
  ++_loops;
  if (_stats_every_usec) _log_frame_stats();
}

void App::_trace_changes(bool drawn, bool paced) {
  using D = ChangeTrace::Drawn;
  _change_trace->frame(*_tree->get_root(), !drawn ? D::Kept : paced ? D::ForSteps : D::ForChange);
  const uint64_t now = clock().ticks_usec();
  if (now - _trace_at_usec < _trace_every_usec) return;
  _trace_at_usec = now;
  const ChangeTrace::Row seen = _change_trace->frames_seen();
  std::string out = "[App] mudanças em " + std::to_string(seen.frames()) + " quadros (desenhados já " +
                    std::to_string(seen.for_change) + ", no passo " + std::to_string(seen.for_steps) + ", guardados " +
                    std::to_string(seen.kept) + "):";
  for (const ChangeTrace::Row& r : _change_trace->take(16))
    out += "\n  " + std::to_string(r.for_change) + " " + std::to_string(r.for_steps) + " " + std::to_string(r.kept) +
           " " + r.path;
  log_line(out);
}

// Counts since the start, so that a reader takes the difference over any
// stretch: frames run, drawn, drawn whole and by damage, the pixels those
// redrew, and the vertex and index bytes sent (by changed ranges or whole).
void App::_log_frame_stats() {
  const uint64_t now = clock().ticks_usec();
  if (now - _stats_at_usec < _stats_every_usec) return;
  _stats_at_usec = now;
  const Renderer::KeptCounts k = _renderer ? _renderer->kept_counts() : Renderer::KeptCounts{};
  log_line("[App] quadros: laços=" + std::to_string(_loops) + " desenhados=" + std::to_string(_frames_drawn) +
           " inteiros=" + std::to_string(k.whole) + " por_dano=" + std::to_string(k.by_damage) +
           " pixels_dano=" + std::to_string(k.damage_pixels) + " enviados=" + std::to_string(k.upload_bytes) +
           " por_trechos=" + std::to_string(k.range_uploads) + " envios_inteiros=" + std::to_string(k.whole_uploads) +
           " t_us=" + std::to_string(now));
}

void App::_wait_for_frame_slot(uint64_t frame_start_usec) {
  const uint64_t spent = clock().ticks_usec() - frame_start_usec;
  // Only drawn frames swapped: they alone tell whether the swap waits.
  if (_drew) _pacer.frame_took(spent);
  uint64_t slot = _pacer.frame_slot_usec();
  // A frame kept on screen had no swap to wait on: one refresh interval.
  if (slot == 0 && _window && !_drew) slot = 1'000'000ull / uint64_t(_pacer.refresh_hz());
  // Headless has no vsync to pace it: never spin faster than 60 frames.
  if (slot == 0 && !_window) slot = 1'000'000ull / 60;
  if (spent < slot) std::this_thread::sleep_for(std::chrono::microseconds(slot - spent));
}

int App::run() { return _loop(0); }

int App::run_for(double seconds) {
  return _loop(clock().ticks_usec() + static_cast<uint64_t>(std::max(0.0, seconds) * 1e6));
}

int App::_loop(uint64_t until_usec) {
  uint64_t last = clock().ticks_usec();
  while (!_quit && (until_usec == 0 || clock().ticks_usec() < until_usec)) {
    if (g_signal_quit.load()) {
      log_line("[App] termination signal received");
      request_quit(0);
      break;
    }
    if (platform().quit_requested()) {
      request_quit(platform().exit_code());
      break;
    }
    uint64_t start = clock().ticks_usec();
    double delta = static_cast<double>(start - last) / 1e6;
    last = start;
    if (delta > MAX_FRAME_DELTA) delta = MAX_FRAME_DELTA;
    run_frame(delta);
    _wait_for_frame_slot(start);
  }
  return _exit_code;
}

bool App::is_fullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool App::set_fullscreen(bool on, std::string* why) {
  if (!_window) return false;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  if (why) *why = SDL_GetError();
  return false;
}

}  // namespace engine
