#pragma once
// The hero's movement rules without a node: facing, steering, the
// walkability gate with its axis fallback, what goes into a position
// message and when, and how a server correction is applied. The `Player`
// node runs them in its physics step; tests run them as tables.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace client::player {

inline constexpr float SPEED = 120.0f;
inline constexpr float MOVE_DEADZONE = 0.08f;
inline constexpr float ACCEL_TIME = 0.07f;
inline constexpr double POS_SEND_INTERVAL = 0.05;
inline constexpr float CORRECT_SNAP_PX = 96.0f;
inline constexpr double CORRECT_RATE = 14.0;
inline constexpr float ATTACK_MOVE_FACTOR = 0.85f;
inline constexpr float HURT_DECAY = 600.0f;      // px/s² while staggered
inline constexpr double WALK_GRACE_S = 0.1;      // walk keeps playing after input stops
inline constexpr double FOOTSTEP_S = 0.35;
inline constexpr float SEND_MIN_PX = 0.5f;
inline constexpr float FACE_DEADZONE_PX = 4.0f;
// Interiors are built far from the overworld; the server speaks
// interior-local coordinates from this origin.
inline constexpr engine::Vector2 INTERIOR_ORIGIN{-16384.0f, -16384.0f};

// The point that stands for "none" (no target, nothing sent yet).
inline engine::Vector2 infinite_point() {
  const float inf = std::numeric_limits<float>::infinity();
  return {inf, inf};
}
inline bool is_infinite(engine::Vector2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }

// Movement facing: ties go to the horizontal directions.
std::string facing(engine::Vector2 v);
// Leap facing: ties go to the vertical directions.
std::string leap_facing(engine::Vector2 d);
// "up" (0,-1), "down" (0,1), "left" (-1,0), "right" (1,0), else (0,1).
engine::Vector2 dir_to_vector(const std::string& dir);

// The input vector, or zero when its length is at most the dead zone.
engine::Vector2 deadzoned(engine::Vector2 raw);
// Velocity towards `target` by at most max(|target|, SPEED) / ACCEL_TIME × dt.
engine::Vector2 steer(engine::Vector2 velocity, engine::Vector2 target, double dt);

// The velocity the gate lets through: the whole move when walkable, else
// the horizontal part, else the vertical part, else zero. At most three
// questions.
engine::Vector2 gate(engine::Vector2 pos, engine::Vector2 velocity, double dt,
                     const std::function<bool(engine::Vector2)>& can_walk);

// Where the hero stands as the server counts it, and whether messages go
// out at all there.
enum class Frame { Outside, InsideServer, InsideLocal };

struct Move {
  engine::Vector2 at;
  std::string anim, dir;
};

// The sending memory and its rules, one call per physics step. Movement
// keeps its interval on the wall clock (`now_usec`) too: the catch-up steps
// of one long frame share one moment, so they send one move, not several a
// few milliseconds apart.
class PositionSender {
 public:
  // What to send this step, if anything.
  std::optional<Move> step(double dt, Frame frame, engine::Vector2 position, const std::string& anim,
                           const std::string& dir, uint64_t now_usec);
  // The position counts as reported (a snap, a landing).
  void mark_sent_position(engine::Vector2 frame_pos) { _last_pos = frame_pos; }
  // A pose sent outside the steps (an attack, a turn): remembered whole, so
  // the next step does not send it again.
  void mark_sent(const Move& m, uint64_t now_usec);
  // Forget everything sent: the next step reports where the hero stands.
  void clear();
  // After a rejoin: the server's record says where it holds the hero. Where
  // that is where the hero stands (`here`, server frame) nothing needs
  // saying; otherwise the next step reports the hero's place.
  void rejoined(std::optional<engine::Vector2> server_at, engine::Vector2 here);
  engine::Vector2 last_sent_pos() const { return _last_pos; }
  const std::string& last_sent_anim() const { return _last_anim; }
  double timer() const { return _timer; }

 private:
  std::optional<Move> _send(engine::Vector2 at, const std::string& anim, const std::string& dir, uint64_t now_usec);
  double _timer = 0;
  std::optional<uint64_t> _last_send_usec;
  engine::Vector2 _last_pos{-99999.0f, -99999.0f};
  std::string _last_anim, _last_dir;
  engine::Vector2 _last_world_pos = infinite_point();
  bool _was_inside = false;
};

// The position in the server's frame: interior-local inside in server mode.
engine::Vector2 to_server_frame(engine::Vector2 position, Frame frame);

// A smoothed correction's remainder.
class CorrectionSmoother {
 public:
  // Replaces any remainder.
  void set(engine::Vector2 offset) { _left = offset; }
  void clear() { _left = {}; }
  // The shift for this step (the remainder shrinks by as much).
  engine::Vector2 advance(double dt);
  engine::Vector2 left() const { return _left; }

 private:
  engine::Vector2 _left;
};

// Should a correction to `target` snap (true) or be smoothed (false)?
inline bool correction_snaps(engine::Vector2 position, engine::Vector2 target) {
  return (target - position).length() > CORRECT_SNAP_PX;
}

}  // namespace client::player
