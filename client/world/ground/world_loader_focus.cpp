// The world loader's movement gate: whether the chunks around a point are
// built, how far the view is, the veil while the hero waits and the long
// teleports that open the loading screen.
#include "client/hud/loading/loading_screen.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"

namespace client {

using world::ChunkKey;

// Chunks outside the world count as ready, or the map's edge would block for good. A built chunk
// waits two more physics frames: stamped at frame 100, it is ready from frame 102.
bool WorldLoader::chunk_ready(ChunkKey k) const {
  if (!world::key_in_world(k)) return true;
  auto it = _loaded.find(k);
  if (it == _loaded.end() || !it->second || !it->second->has_meta(world::META_BUILT)) return false;
  const int64_t built = engine::as_int64(it->second->get_meta(world::META_BUILT));
  return int64_t(_physics_frames()) >= built + 2;
}

// Checks the chunks touched by a square reaching m to either side of p, so a point near a border
// also needs the neighbour.
bool WorldLoader::area_ready(engine::Vector2 p, float m) const {
  const ChunkKey a = world::chunk_of(p - engine::Vector2{m, m}), b = world::chunk_of(p + engine::Vector2{m, m});
  for (int y = a.y; y <= b.y; ++y)
    for (int x = a.x; x <= b.x; ++x)
      if (!chunk_ready({x, y})) return false;
  return true;
}

// Built chunks fill the first 95 percent: 9 of 12 give 0.7125. With all of them ready it stays at
// 0.97 until the decor queue is empty.
double WorldLoader::view_progress(engine::Vector2 h) const {
  if (!_tiles_on) return 0.0;
  const engine::Vector2 f = _focus_pos();
  const ChunkKey a = world::chunk_of(f - h), b = world::chunk_of(f + h);
  int total = 0, ready = 0;
  for (int y = a.y; y <= b.y; ++y)
    for (int x = a.x; x <= b.x; ++x) {
      ++total;
      ready += chunk_ready({x, y});
    }
  if (ready < total) return double(ready) / double(total) * 0.95;
  return _decor_queue.empty() ? 1.0 : 0.97;
}

// The share is judged from six chunk reads on, so a few early misses prove nothing. Of 6 reads, 4
// missing report true and 3 do not.
bool WorldLoader::map_data_missing() const {
  if (tiles_enabled && (!_ready_masks || !_tiles_on)) return true;
  return _chunk_expected >= 6 && _chunk_missing * 2 > _chunk_expected;
}

// Times how long the focus has waited for its ground. focus_ready fires on the first call that
// finds it ready and on later changes from waiting to ready. Comparing the time before and after
// adding delta makes the timeout warn once per wait.
void WorldLoader::_track_focus(double delta) {
  const bool first = !_tracked_once;
  _tracked_once = true;
  _prev_focus = _focus_pos();
  const bool ok = streaming_suspended || !_tiles_on || area_ready(_prev_focus, 96.0f);
  if (ok) {
    _blocked = 0.0;
    if (!_focus_ok || first) focus_ready.emit();
  } else {
    const double before = _blocked;
    _blocked += delta;
    if (before <= GATE_FAILOPEN_S && _blocked > GATE_FAILOPEN_S) {
      ++_gate_timeouts;
      engine::log_warning(engine::format(
          "[WorldLoaderTiles] gate de movimento aberto por timeout (chunk do jogador não montou em %.0f s)",
          {GATE_FAILOPEN_S}));
    }
  }
  _focus_ok = ok;
  _set_veil(!ok && gate_enabled && _blocked > VEIL_AFTER_S && _blocked <= GATE_FAILOPEN_S);
}

void WorldLoader::_set_veil(bool on) {
  if (on == _veil_on) return;
  _veil_on = on;
  if (get_tree()) LoadingScreen::veil(*get_tree(), on);
}

// Past the timeout walking is allowed even without ground, so a chunk that never builds cannot
// hold the hero forever.
bool WorldLoader::can_walk_world(engine::Vector2 p) {
  if (LoadingScreen::blocking()) return false;
  if (!gate_enabled || streaming_suspended || !_tiles_on || _blocked > GATE_FAILOPEN_S) return true;
  if (!area_ready(p, 64.0f)) {
    _tick = TICK;  // plan at the next frame
    return false;
  }
  return true;
}

void WorldLoader::notify_teleport(engine::Vector2 p) {
  if (_tiles_on && !streaming_suspended && p.x > -8000.0f && (p - _prev_focus).length() > LoadingScreen::LONG_TELEPORT_PX &&
      get_tree())
    LoadingScreen::begin(*get_tree(), "teleport");
  // Dropping the old focus state restarts the timeout and lets focus_ready fire again at the
  // destination. This happens even while streaming is suspended; the atlas requests below do not.
  _plan.force();
  _blocked = 0.0;
  _focus_ok = false;
  if (streaming_suspended || !_tiles_on) return;
  const ChunkKey k = world::chunk_of(p);
  for (auto& b : _biomes)
    if (b.chunks.count(k)) _biome_request(b, true);
  _update_streaming();
}

}  // namespace client
