/*
 * Checks how audio players turn scene state into what the mixer plays. The first test calls the
 * gain function directly with a source, a listener and falloff settings. The others build a small
 * world whose mixer is installed globally, attach players to the scene tree, and alternate tree
 * steps, which refresh positional gains, with rendered stretches of sound. The order matters:
 * gains are read after a step, and levels are measured only after the opening frames of a render,
 * where a change may still be gliding.
 */
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include "audio_test_util.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"

namespace engine {
namespace {

using namespace audio_test;

TEST(AudioPlayerTest, PositionalGainsAreFullAtTheListenerAndSilentAtTheMaximumDistance) {
  // 1100 px, exponent 1.6, pan strength 0.6 (the world's positional voices).
  struct Case {
    const char* name;
    Vector2 source;
    float left, right;
  };
  // Half of 1100 px leaves 0.5, and 0.5 to the power 1.6 is about 0.33. Panning takes 0.6 × 550 /
  // 1100 = 0.3 off the far ear, hence the factor 0.7 below.
  const float half = std::pow(0.5f, 1.6f);
  const Case cases[] = {
      {"at the listener", {0, 0}, 1, 1},
      {"at the maximum distance", {1100, 0}, 0, 0},
      {"beyond it", {0, -5000}, 0, 0},
      {"half way straight below: centred", {0, 550}, half, half},
      {"half way to the right", {550, 0}, half * 0.7f, half},
      {"half way to the left", {-550, 0}, half, half * 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanGains g = positional_gains(c.source, {0, 0}, 1100, 1.6f, 0.6f);
    EXPECT_NEAR(g.left, c.left, 1e-4);
    EXPECT_NEAR(g.right, c.right, 1e-4);
  }
  // Just inside the maximum distance at the far right: (1 − 0.6) in the left ear.
  PanGains edge = positional_gains({1099.9f, 0}, {0, 0}, 1100, 0.0001f, 0.6f);
  // Dividing one ear by the other cancels the distance falloff they share, so only the panning is
  // left to compare.
  EXPECT_NEAR(edge.left / edge.right, 0.4f, 1e-3);
}

struct PlayerWorld {
  AudioMixer mixer;
  SceneTree tree;
  Viewport viewport;
  // The destructor body runs before the members go, so the global pointer is cleared first; then
  // the tree is destroyed while the mixer, declared before it, still exists.
  PlayerWorld() { set_audio_mixer(&mixer); }
  ~PlayerWorld() { set_audio_mixer(nullptr); }
  Camera2D* camera_at(Vector2 p) {
    auto* cam = tree.get_root()->add_child<Camera2D>("Cam");
    cam->set_position(p);
    cam->make_current();
    viewport.update_camera(&tree, 0);
    return cam;
  }
};

TEST(AudioPlayerTest, PositionalPlayerIsHeardFromTheCurrentCamerasCentre) {
  PlayerWorld w;
  auto* host = w.tree.get_root()->add_child<Node2D>("Host");
  auto* p = host->add_child<AudioPlayer2D>("Voice");
  p->set_max_distance(1100);
  p->set_attenuation(1.6f);
  p->set_panning_strength(0.6f);
  p->set_stream(sine(300, 2.0)->looped(0, 0));
  host->set_position({550, 0});
  // No camera: full level, centred.
  p->play();
  EXPECT_EQ(p->get_gains().left, 1);
  EXPECT_EQ(p->get_gains().right, 1);
  w.camera_at({0, 0});
  w.tree.step(1.0 / 60);
  // This adds a second camera at the same spot and makes it current, so the expected gains come
  // from the centre that the next step should use.
  PanGains expect = positional_gains({550, 0}, w.camera_at({0, 0})->get_screen_center_position(), 1100, 1.6f, 0.6f);
  w.tree.step(1.0 / 60);
  EXPECT_NEAR(p->get_gains().left, expect.left, 1e-4);
  EXPECT_LT(p->get_gains().left, p->get_gains().right);
  // The voice follows its host.
  host->set_position({5000, 0});
  w.tree.step(1.0 / 60);
  EXPECT_EQ(p->get_gains().left, 0);
  auto out = render(w.mixer, 0.2);
  EXPECT_LT(peak(out, 0, 4800), 1e-3);
  EXPECT_TRUE(p->is_playing());
}

TEST(AudioPlayerTest, PlayerKeepsItsSettingsAndStopsWhenItLeaves) {
  PlayerWorld w;
  w.mixer.add_bus("SFX");
  auto* p = w.tree.get_root()->add_child<AudioPlayer>("Ui");
  p->set_bus("SFX");
  p->set_volume_db(-6);
  p->set_pitch_scale(2);
  p->play();  // no stream: nothing
  EXPECT_FALSE(p->is_playing());
  p->set_stream(sine(441, 1.0));
  p->play(0.25);
  EXPECT_TRUE(p->is_playing());
  EXPECT_NEAR(p->get_playback_position(), 0.25, 1e-9);
  auto out = render(w.mixer, 0.1);
  EXPECT_NEAR(peak(out, 0, 480), 0.5f * db_to_linear(-6), 2e-3);
  EXPECT_NEAR(crossings(out, 0), 88, 2);  // pitch 2 over 0.1 s
  // Pitch 2 uses up source time twice as fast: 0.25 + 0.1 × 2 = 0.45 s.
  EXPECT_NEAR(p->get_playback_position(), 0.45, 0.005);
  std::unique_ptr<Node> gone = w.tree.get_root()->remove_child(p);
  EXPECT_FALSE(static_cast<AudioPlayer*>(gone.get())->is_playing());
  // The voice number is read while the player still exists, so the mixer can be asked about it
  // after the node is destroyed.
  int voice = static_cast<AudioPlayer*>(gone.get())->voice();
  gone.reset();
  EXPECT_FALSE(w.mixer.voice_is_playing(voice));
}

}  // namespace
}  // namespace engine
