#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/image.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/gl_driver_allocs.h"
#include "engine/render/renderer.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace engine {
namespace {

struct KeyCatcher : Node {
  explicit KeyCatcher(std::string name) : Node(std::move(name)) { set_process_unhandled_input(true); }
  std::vector<int> keys;
  bool consume = false;
  void _unhandled_input(InputEvent& e) override {
    if (e.type != InputType::Key) return;
    keys.push_back(e.keycode);
    if (consume) e.accept();
  }
};

// A window of exactly this size, on software GL without a display unless
// the run chose a driver.
AppConfig small_window(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  AppConfig cfg;
  cfg.width = width;
  cfg.height = height;
  cfg.fit_to_display = false;
  return cfg;
}

TEST(App, HeadlessFrameRoutesInjectedInputTopmostFirstAndSteps) {
  AppConfig cfg;
  cfg.headless = true;
  App app(cfg);
  ASSERT_TRUE(app.init());
  auto* below = app.tree().get_root()->add_child<KeyCatcher>("Below");
  auto* above = app.tree().get_root()->add_child<KeyCatcher>("Above");
  above->consume = true;
  app.inject(InputEvent::key('x', true));
  uint64_t frames = app.tree().process_frames();
  app.run_frame(1.0 / 60);
  EXPECT_EQ(above->keys, std::vector<int>{'x'});
  EXPECT_TRUE(below->keys.empty());  // the topmost consumed it
  EXPECT_EQ(app.tree().process_frames(), frames + 1);
  app.request_quit(3);
  EXPECT_EQ(app.run(), 3);
}

// Headless, the asked size becomes the configured one and is announced
// like a resize; a size that is not positive changes nothing.
TEST(App, HeadlessWindowSizeIsSetAndAnnounced) {
  AppConfig cfg;
  cfg.headless = true;
  App app(cfg);
  ASSERT_TRUE(app.init());
  std::vector<std::pair<int, int>> heard;
  app.window_resized.connect([&](int w, int h) { heard.emplace_back(w, h); });
  EXPECT_TRUE(app.set_window_size(844, 390));
  EXPECT_FALSE(app.set_window_size(0, 390));
  EXPECT_FALSE(app.set_window_size(844, -1));
  int w = 0, h = 0;
  app.window_size(w, h);
  EXPECT_EQ(std::pair(w, h), std::pair(844, 390));
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{844, 390}}));
}

TEST(App, HeadlessRunMixesSilentlyAtThePaceOfFrames) {
  AppConfig cfg;
  cfg.headless = true;
  App app(cfg);
  ASSERT_TRUE(app.init());
  ASSERT_NE(app.audio_output(), nullptr);
  EXPECT_TRUE(app.audio_output()->is_silent());
  AudioMixer& m = AudioMixer::shared();
  int v = m.create_voice();
  m.voice_play(v, AudioStream::from_samples(std::vector<float>(m.rate(), 0.1f), 1, m.rate()));
  for (int i = 0; i < 30; ++i) app.run_frame(1.0 / 60);
  EXPECT_TRUE(m.voice_is_playing(v));
  EXPECT_NEAR(m.voice_position(v), 0.5, 0.01);
  for (int i = 0; i < 31; ++i) app.run_frame(1.0 / 60);
  EXPECT_FALSE(m.voice_is_playing(v));
  m.free_voice(v);
}

// A screen may set a theme on the whole window (Theme::set_project_default);
// it must not outlive the window, or every later window's controls would
// draw with it.
TEST(App, TheWindowsThemeEndsWithTheWindow) {
  auto window_theme = std::make_shared<Theme>();
  window_theme->set_font_size("font_size", "Label", 41);
  {
    AppConfig cfg;
    cfg.headless = true;
    App app(cfg);
    ASSERT_TRUE(app.init());
    Theme::set_project_default(window_theme);
    auto* label = app.tree().get_root()->add_child<Label>("Caption", "Olá");
    EXPECT_EQ(label->get_theme_font_size("font_size"), 41);
  }
  AppConfig cfg;
  cfg.headless = true;
  App next(cfg);
  ASSERT_TRUE(next.init());
  EXPECT_NE(Theme::project_default(), window_theme);
  auto* label = next.tree().get_root()->add_child<Label>("Caption", "Olá");
  EXPECT_NE(label->get_theme_font_size("font_size"), 41);
}

// With a window, the audio device and the game controllers are opened once
// the first frame is on screen, not before it; what was started meanwhile
// plays on.
TEST(App, AWindowOpensItsAudioOutputAndControllersOnceTheFirstFrameIsShown) {
  GL_DRIVER_ALLOCS_BEGIN;
  {
    App app(small_window(320, 180));
    if (!app.init() || !app.renderer()) {
      GL_DRIVER_ALLOCS_END;
      GTEST_SKIP() << "no window or GL here";
    }
    EXPECT_EQ(app.audio_output(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    AudioMixer& m = AudioMixer::shared();
    const int v = m.create_voice();
    m.voice_play(v, AudioStream::from_samples(std::vector<float>(m.rate() * 10, 0.1f), 1, m.rate()));
    app.run_frame(1.0 / 60);
    ASSERT_EQ(app.frames_drawn(), 1u);
    AudioOutput* out = app.audio_output();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    for (int i = 0; i < 3; ++i) app.run_frame(1.0 / 60);
    EXPECT_EQ(app.audio_output(), out) << "opened once";
    EXPECT_TRUE(m.voice_is_playing(v));
    m.free_voice(v);
  }
  GL_DRIVER_ALLOCS_END;
}

// From init until the first frame the context is lent to a thread that
// draws the first frame's states: whatever asks for it meanwhile gets it
// back, a swap interval asked for meanwhile holds once it is back, and
// those draws leave no pixel behind.
TEST(App, TheContextLentAtStartComesBackForWhatAsksAndLeavesNoMark) {
  GL_DRIVER_ALLOCS_BEGIN;
  {
    const AppConfig cfg = small_window(96, 64);
    App app(cfg);
    if (!app.init()) {
      GL_DRIVER_ALLOCS_END;
      GTEST_SKIP() << "no window or GL here";
    }
    app.set_vsync(false);
    Renderer* renderer = app.renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr) << "current here again";
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0) << "the interval asked for while it was lent";
    EXPECT_FALSE(app.pacer().vsync_asked());
    app.set_vsync(true);
    EXPECT_NE(SDL_GL_GetSwapInterval(), 0);

    renderer->set_clear_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
    renderer->render(CanvasFrame(), {cfg.width, cfg.height});
    Image before, after;
    ASSERT_TRUE(renderer->read_pixels(before));
    renderer->warm_up();
    ASSERT_TRUE(renderer->read_pixels(after));
    ASSERT_EQ(before.width(), after.width());
    ASSERT_EQ(before.height(), after.height());
    EXPECT_EQ(before.get_pixel(0, 0), 0x336699ffu);
    size_t differ = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        if (before.get_pixel(x, y) != after.get_pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0u);
    app.run_frame(1.0 / 60);
    EXPECT_EQ(app.frames_drawn(), 1u);
  }
  GL_DRIVER_ALLOCS_END;
}

struct FilledRect : Node2D {
  FilledRect(std::string name, Rect2 rect, Color color) : Node2D(std::move(name)), rect(rect), color(color) {}
  Rect2 rect;
  Color color;
  void _draw(DrawList& l) override { l.draw_rect(rect, color); }
};

struct ViewPicture : Node2D {
  ViewPicture(std::string name, SubViewport* view, Vector2 at) : Node2D(std::move(name)), view(view), at(at) {}
  SubViewport* view;
  Vector2 at;
  void _draw(DrawList& l) override { l.draw_texture(view->get_texture(), at); }
};

// The first frame is gathered and built while the context is still lent to
// the warm-up, and drawn once it is back: it shows the tree, and a
// sub-viewport's picture, which needs the context before the gathering.
TEST(App, TheFirstFrameBuiltWhileTheContextIsLentShowsTheTreeAndItsSubViewports) {
  GL_DRIVER_ALLOCS_BEGIN;
  {
    App app(small_window(96, 64));
    if (!app.init()) {
      GL_DRIVER_ALLOCS_END;
      GTEST_SKIP() << "no window or GL here";
    }
    app.viewport().set_base_size({96, 64});  // canvas units are the window's pixels
    Node* root = app.tree().get_root();
    root->add_child<FilledRect>("Red", Rect2(4, 4, 20, 20), Color(1, 0, 0, 1));
    auto* view = root->add_child<SubViewport>("View");
    view->set_size({16, 16});
    view->add_child<FilledRect>("Green", Rect2(0, 0, 16, 16), Color(0, 1, 0, 1));
    root->add_child<ViewPicture>("Shown", view, Vector2(60, 30));
    Image shot;
    bool read = false;
    app.on_draw = [&](int, int) { read = app.renderer() && app.renderer()->read_pixels(shot); };
    app.run_frame(1.0 / 60);
    app.on_draw = nullptr;
    ASSERT_EQ(app.frames_drawn(), 1u);
    ASSERT_TRUE(read);
    EXPECT_EQ(shot.get_pixel(10, 10), 0xff0000ffu);
    EXPECT_EQ(shot.get_pixel(66, 36), 0x00ff00ffu);
    EXPECT_NE(shot.get_pixel(40, 50), 0xff0000ffu);
  }
  GL_DRIVER_ALLOCS_END;
}

// The rasteriser's thread count is the player's when set, else a few.
TEST(App, SoftwareRasterThreadsAreCappedUnlessThePlayerChose) {
  const char* was = std::getenv("LP_NUM_THREADS");
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  struct Case {
    const char* what;
    const char* set;  // null: unset
    std::string expected;
  };
  const Case cases[] = {
      {"unset: capped", nullptr, std::to_string(SOFTWARE_RASTER_THREADS)},
      {"one thread chosen", "0", "0"},
      {"many chosen", "15", "15"},
      {"set empty: left to the driver", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.set)
      setenv("LP_NUM_THREADS", c.set, 1);
    else
      unsetenv("LP_NUM_THREADS");
    limit_software_raster_threads();
    const char* now = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now), c.expected);
  }
  if (saved)
    setenv("LP_NUM_THREADS", saved->c_str(), 1);
  else
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace engine
