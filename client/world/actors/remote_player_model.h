#pragma once
// How another player's received positions become a smooth path: the
// snapshot buffer (client receive times, never the server's clock), the
// render delay that adapts to the arrival gaps, interpolation inside the
// buffer, capped extrapolation past it and the idle turn of a silent walker.
// Widget-free; the entity feeds it and applies what it answers.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/math.h"

namespace client {

namespace remote_player {
inline constexpr double INTERP_DELAY_MS = 75.0;
inline constexpr double DELAY_MIN_MS = 60.0;
inline constexpr double DELAY_MAX_MS = 250.0;
inline constexpr double EXTRAP_MAX_MS = 80.0;
inline constexpr float SNAP_PX = 320.0f;
inline constexpr size_t MAX_SNAPS = 24;
inline constexpr uint64_t STALE_MS = 250;
inline constexpr double GAP_MEAN_START = 60.0;
inline constexpr double GAP_LIMIT_MS = 1000.0;
inline constexpr double GAP_WEIGHT = 0.1;
inline constexpr double DELAY_GROW = 0.3;
inline constexpr double DELAY_SHRINK = 0.03;
inline constexpr float MAX_SPEED_PX_MS = 0.25f;
inline constexpr float EASE_JUMP_PX = 48.0f;
inline constexpr float EASE_FACTOR = 0.35f;
inline constexpr float MOVING_PX = 0.5f;
inline constexpr uint64_t MOVING_FRESH_MS = 200;
}  // namespace remote_player

struct RemoteSnapshot {
  uint64_t t = 0;  // ms of the client's monotonic clock
  engine::Vector2 pos;
  std::string anim = "idle";
  std::string dir = "down";
};

class RemoteMotion {
 public:
  // One received position at `now`. True when it replaced the buffer (the
  // first one, or a teleport beyond SNAP_PX): the entity jumps there.
  bool receive_position(uint64_t now, engine::Vector2 p);
  // The animation and direction of the same message.
  void receive_anim(uint64_t now, const std::string& anim, const std::string& dir);
  // The buffer becomes one snapshot; the delay statistics stay.
  void reset(uint64_t now, engine::Vector2 p, const std::string& anim, const std::string& dir);

  // The frame's render time: now less the delay in whole ms.
  int64_t render_time(uint64_t now) const;
  // The snapshot whose animation shows at `rt`: the newest not later than
  // it, else the oldest; null on an empty buffer.
  const RemoteSnapshot* snapshot_at(int64_t rt) const;
  // Where the entity stands this frame, from where it stood (`current`):
  // interpolated inside the buffer (older snapshots dropped), else eased
  // onto the newest point, extrapolated for a walker (`walking`).
  engine::Vector2 advance(int64_t rt, engine::Vector2 current, bool walking);
  // A walker silent past STALE_MS gets one idle snapshot; true when added.
  bool stale_idle(uint64_t now);

  // At least two snapshots, the last two apart and the newest fresh.
  bool moving(uint64_t now) const;

  const std::deque<RemoteSnapshot>& snapshots() const { return _snaps; }
  double delay() const { return _delay; }
  double gap_mean() const { return _mean; }
  double gap_deviation() const { return _dev; }
  uint64_t last_update() const { return _last_update; }
  const std::string& received_anim() const { return _anim; }
  const std::string& received_dir() const { return _dir; }

 private:
  std::deque<RemoteSnapshot> _snaps;
  double _delay = remote_player::INTERP_DELAY_MS;
  double _mean = remote_player::GAP_MEAN_START;
  double _dev = 0.0;
  uint64_t _last_update = 0;
  std::string _anim = "idle", _dir = "down";
};

// The key of an applied animation: "anim|dir".
std::string anim_key(const std::string& anim, const std::string& dir);

}  // namespace client
