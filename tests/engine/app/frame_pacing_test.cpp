#include "engine/app/frame_pacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/material.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"

namespace engine {
namespace {

TEST(FirstWindow, FitsTheUsableDisplayKeepingItsShape) {
  struct Case {
    const char* what;
    Vector2i asked, usable;
    bool phone;
    Vector2i expected;
  };
  const Case cases[] = {
      {"room to spare", {1280, 720}, {1920, 1040}, false, {1280, 720}},
      {"a 960 x 540 screen", {1280, 720}, {960, 540}, false, {864, 486}},
      {"a tall, narrow screen", {1280, 720}, {800, 1280}, false, {720, 405}},
      {"height is what is short", {1280, 720}, {1920, 600}, false, {960, 540}},
      {"display unknown", {1280, 720}, {0, 0}, false, {1280, 720}},
      // A phone's game is its whole screen, of another shape or not.
      {"a phone held sideways", {1280, 720}, {844, 390}, true, {844, 390}},
      {"a tablet larger than the ask", {1280, 720}, {2048, 1536}, true, {2048, 1536}},
      {"a phone's display unknown", {1280, 720}, {0, 0}, true, {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fit_window_to_display(c.asked, c.usable, c.phone), c.expected);
  }
}

TEST(FramePacer, PacesToTheRefreshRateOnlyWhereVsyncIsAskedButNotHonoured) {
  struct Case {
    const char* what;
    int max_fps;
    bool vsync;
    int refresh_hz;
    uint64_t frame_usec;  // what each frame took, swap included
    uint64_t slot_usec;   // the shortest frame decided
  };
  const Case cases[] = {
      {"vsync holds: the swap waited the interval out", 0, true, 60, 16'600, 16'666},
      {"vsync ignored: paced to 60 Hz", 0, true, 60, 900, 16'666},
      {"vsync ignored on a 144 Hz display", 0, true, 144, 900, 6'944},
      {"unknown refresh rate counts as 60", 0, true, 0, 900, 16'666},
      {"no vsync asked: free run", 0, false, 60, 900, 0},
      {"a cap wins over vsync", 30, true, 60, 900, 33'333},
      {"a cap wins where vsync holds", 200, true, 60, 16'600, 5'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p;
    p.set_max_fps(c.max_fps);
    p.set_refresh_hz(c.refresh_hz);
    p.set_vsync(c.vsync);
    for (int i = 0; i < FramePacer::SAMPLE_FRAMES + 10; ++i) p.frame_took(c.frame_usec);
    EXPECT_EQ(p.frame_slot_usec(), c.slot_usec);
  }
}

TEST(FramePacer, JudgesOnlyAfterItsSampleAndAnewWhenVsyncIsAskedAgain) {
  FramePacer p;
  p.set_vsync(true);
  for (int i = 0; i < FramePacer::SAMPLE_FRAMES; ++i) p.frame_took(500);
  EXPECT_TRUE(p.vsync_holds()) << "the first frames load; no judgement yet";
  for (int i = 0; i < 10; ++i) p.frame_took(500);
  EXPECT_FALSE(p.vsync_holds());
  p.set_vsync(true);
  EXPECT_TRUE(p.vsync_holds()) << "asked again, judged again";
  for (int i = 0; i < FramePacer::SAMPLE_FRAMES + 10; ++i) p.frame_took(17'000);
  EXPECT_TRUE(p.vsync_holds());
}

// Slow frames look like a held swap; the judgement goes on, so quick frames
// later show the swap never waited (and a real wait shows again).
TEST(FramePacer, JudgesAgainEachSample) {
  FramePacer p;
  p.set_refresh_hz(60);
  p.set_vsync(true);
  const auto run = [&](int frames, uint64_t usec) {
    for (int i = 0; i < frames; ++i) p.frame_took(usec);
  };
  run(3 + FramePacer::SAMPLE_FRAMES, 30'000);
  EXPECT_TRUE(p.vsync_holds()) << "slow software frames";
  run(FramePacer::SAMPLE_FRAMES, 2'000);
  EXPECT_FALSE(p.vsync_holds()) << "then quick ones";
  EXPECT_EQ(p.frame_slot_usec(), 16'666u);
  // Now and then a slow frame among quick ones: still not held.
  for (int i = 0; i < FramePacer::SAMPLE_FRAMES; ++i) p.frame_took(i % 3 == 0 ? 40'000 : 2'000);
  EXPECT_FALSE(p.vsync_holds());
  run(FramePacer::SAMPLE_FRAMES, 16'700);
  EXPECT_TRUE(p.vsync_holds()) << "a swap that waits again";
}

// The real window on the offscreen driver, whose display (1024 x 768) is
// smaller than the default window.
TEST(FirstWindow, OpensInsideASmallerDisplay) {
  test::ScreenTest screen;
  std::string why;
  if (!screen.open_with(AppConfig{}, &why, {0, 0})) GTEST_SKIP() << why;
  const Vector2i size = screen.window_size();
  EXPECT_LE(size.x, 1024);
  EXPECT_LE(size.y, 768);
  EXPECT_NEAR(double(size.x) / size.y, 1280.0 / 720.0, 0.01);
}

// An idle screen is drawn once and then left on screen; any change of what
// it shows (a redraw, a move, a colour) is drawn at the next frame.
TEST(FrameSkip, UnchangedFramesAreNotDrawnAgainAndChangesAre) {
  test::ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  auto* box = screen.tree().get_root()->add_child<ColorRect>("Box");
  box->set_color(Color(0.2f, 0.4f, 0.6f));
  box->set_size({40, 40});
  // Uniforms are read as a frame is drawn: any material's change may alter it.
  auto glow = Material::make("shaders/none.glsl");
  glow->set_uniform("strength", 0.5f);
  screen.frames(3);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, false},
      {"a new colour", [&] { box->set_color(Color(0.9f, 0.1f, 0.1f)); }, true},
      {"a move", [&] { box->set_position({60, 30}); }, true},
      {"hidden", [&] { box->hide(); }, true},
      {"still hidden", [] {}, false},
      {"a uniform set to the value it holds", [&] { glow->set_uniform("strength", 0.5f); }, false},
      {"a uniform's new value", [&] { glow->set_uniform("strength", 0.8f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t before = screen.app().frames_drawn();
    c.change();
    screen.frames(1);
    EXPECT_EQ(screen.app().frames_drawn() - before, c.drawn ? 1u : 0u);
    screen.frames(10);
    EXPECT_EQ(screen.app().frames_drawn() - before, c.drawn ? 1u : 0u) << "then left on screen";
  }
}

}  // namespace
}  // namespace engine
