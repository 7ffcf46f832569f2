/*
 * Turns a source's place relative to the current camera into left and right gains for its mixer
 * voice. A playing AudioPlayer2D recomputes them from _process, and play() does so just before the
 * voice starts, so the first block is already panned. The listener lookup is cached in a global
 * that players share, so several players in one frame cost one search.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"

namespace engine {
namespace {

AudioMixer* g_mixer = nullptr;

// The current camera, found once per frame per tree.
struct ListenerCache {
  SceneTree* tree = nullptr;
  Ref<Node> root;
  uint64_t frame = ~0ull;
  Ref<Camera2D> camera;
};
ListenerCache g_listener;

}  // namespace

AudioMixer& audio_mixer() { return g_mixer ? *g_mixer : AudioMixer::shared(); }
void set_audio_mixer(AudioMixer* mixer) { g_mixer = mixer; }

PanGains positional_gains(Vector2 source, Vector2 listener, float max_distance, float exponent, float pan_strength) {
  PanGains g;
  // Written negated so that NaN fails it too; the default gains of 1 are returned instead of
  // dividing by zero.
  if (!(max_distance > 0)) return g;
  float d = source.distance_to(listener);
  if (!std::isfinite(d) || d >= max_distance) return {0, 0};
  float att = std::pow(1.0f - d / max_distance, exponent);
  float pan = std::clamp((source.x - listener.x) / max_distance, -1.0f, 1.0f) * std::clamp(pan_strength, 0.0f, 1.0f);
  // A source 500 to the right with a range of 2000, exponent 1 and strength 1 gives att 0.75 and
  // pan 0.25, so left 0.5625 and right 0.75.
  g.left = att * std::min(1.0f, 1.0f - pan);
  g.right = att * std::min(1.0f, 1.0f + pan);
  return g;
}

bool audio_listener(SceneTree& tree, Vector2& out) {
  ListenerCache& c = g_listener;
  if (c.tree != &tree || c.root.get() != tree.get_root() || c.frame != tree.process_frames()) {
    c.tree = &tree;
    c.root = Ref<Node>(tree.get_root());
    c.frame = tree.process_frames();
    // Finding no camera is cached as well, so the answer stays false until the next frame.
    c.camera = nullptr;
    for (Node* n : tree.get_nodes_in_group(Camera2D::GROUP))
      if (auto* cam = dynamic_cast<Camera2D*>(n); cam && cam->is_current()) {
        c.camera = Ref<Camera2D>(cam);
        break;
      }
  }
  Camera2D* cam = c.camera.get();
  if (!cam) return false;
  out = cam->get_screen_center_position();
  return true;
}

void AudioPlayer2D::_update_gains() {
  PanGains g;
  Vector2 listener;
  if (get_tree() && audio_listener(*get_tree(), listener))
    g = positional_gains(get_global_position(), listener, _max_distance, _exponent, _pan);
  _gains = g;
  if (_voice >= 0) _mixer->voice_set_pan_gains(_voice, g.left, g.right);
}

void AudioPlayer2D::_process(double) {
  if (is_playing()) _update_gains();
}

}  // namespace engine
