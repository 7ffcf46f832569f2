/*
 * Turns raw input into a facing and a velocity, and decides step by step whether a pose is worth a
 * message. The free functions hold no state: the input vector is cleaned, eased towards a target
 * velocity and cut down to what the ground allows. PositionSender compares the present pose with
 * the last one it reported, while CorrectionSmoother hands out a stored offset in shrinking parts.
 */
#include "client/player/player_motion.h"

#include <algorithm>

namespace client::player {

using engine::Vector2;

std::string facing(Vector2 v) {
  if (std::abs(v.x) >= std::abs(v.y)) return v.x > 0 ? "right" : "left";
  return v.y > 0 ? "down" : "up";
}

std::string leap_facing(Vector2 d) {
  if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? "right" : "left";
  return d.y > 0 ? "down" : "up";
}

Vector2 dir_to_vector(const std::string& dir) {
  if (dir == "up") return {0, -1};
  if (dir == "left") return {-1, 0};
  if (dir == "right") return {1, 0};
  return {0, 1};
}

Vector2 deadzoned(Vector2 raw) {
  // The finiteness tests are needed because a NaN length compares false with the dead zone and
  // would pass through as input.
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y) || raw.length() <= MOVE_DEADZONE) return {};
  return raw;
}

Vector2 steer(Vector2 velocity, Vector2 target, double dt) {
  // SPEED as the floor lets a zero target still brake: at dt 0.01 the step is 120 / 0.07 × 0.01,
  // about 17 px/s.
  const float max_step = std::max(target.length(), SPEED) / ACCEL_TIME * static_cast<float>(dt);
  const Vector2 d = target - velocity;
  const float len = d.length();
  if (len <= max_step || len == 0.0f) return target;
  return velocity + d * (max_step / len);
}

Vector2 gate(Vector2 pos, Vector2 velocity, double dt, const std::function<bool(Vector2)>& can_walk) {
  if (!can_walk) return velocity;
  const float t = static_cast<float>(dt);
  if (can_walk(pos + velocity * t)) return velocity;
  const Vector2 h{velocity.x, 0};
  if (h.x != 0.0f && can_walk(pos + h * t)) return h;
  const Vector2 v{0, velocity.y};
  if (v.y != 0.0f && can_walk(pos + v * t)) return v;
  return {};
}

Vector2 to_server_frame(Vector2 position, Frame frame) {
  return frame == Frame::InsideServer ? position - INTERIOR_ORIGIN : position;
}

std::optional<Move> PositionSender::_send(Vector2 at, const std::string& anim, const std::string& dir,
                                          uint64_t now_usec) {
  _timer = POS_SEND_INTERVAL;
  _last_send_usec = now_usec;
  _last_pos = at;
  _last_anim = anim;
  _last_dir = dir;
  return Move{at, anim, dir};
}

void PositionSender::mark_sent(const Move& m, uint64_t now_usec) { _send(m.at, m.anim, m.dir, now_usec); }

std::optional<Move> PositionSender::step(double dt, Frame frame, Vector2 position, const std::string& anim,
                                         const std::string& dir, uint64_t now_usec) {
  const bool changed = anim != _last_anim || dir != _last_dir;
  if (frame == Frame::InsideLocal) {
    if (_was_inside) return std::nullopt;
    _was_inside = true;
    // Going in is reported once, as idle at the last outdoor place; before any outdoor step there
    // is no place to give.
    if (is_infinite(_last_world_pos)) return std::nullopt;
    _last_anim = "idle";
    _last_dir = dir;
    return Move{_last_world_pos, "idle", dir};
  }
  Vector2 at = to_server_frame(position, frame);
  if (frame == Frame::Outside) {
    if (_was_inside) {
      _was_inside = false;
      // Forgetting the reported place keeps the distance test below from holding back the first
      // move outdoors.
      _last_pos = infinite_point();
    }
    _last_world_pos = position;
  }
  _timer -= dt;
  if (!changed) {
    if (_timer > 0) return std::nullopt;
    constexpr auto INTERVAL_USEC = static_cast<uint64_t>(POS_SEND_INTERVAL * 1e6);
    if (_last_send_usec && now_usec < *_last_send_usec + INTERVAL_USEC) return std::nullopt;
    // Returning here leaves the timer run out, so a hero who stood still reports the first shift
    // above 0.5 px without a new wait.
    if (!is_infinite(_last_pos) && (at - _last_pos).length() <= SEND_MIN_PX) return std::nullopt;
  }
  return _send(at, anim, dir, now_usec);
}

// With the animation emptied, the next step that has one counts as changed and skips the timer,
// clock and distance tests.
void PositionSender::clear() {
  _timer = 0;
  _last_pos = infinite_point();
  _last_anim.clear();
  _last_dir.clear();
}

void PositionSender::rejoined(std::optional<Vector2> server_at, Vector2 here) {
  if (server_at && (*server_at - here).length() <= SEND_MIN_PX && !_last_anim.empty()) {
    _last_pos = *server_at;
    return;
  }
  clear();
}

Vector2 CorrectionSmoother::advance(double dt) {
  if (_left.x == 0.0f && _left.y == 0.0f) return {};
  // The exponential share makes the pace independent of the step length: 10 px left at dt 1/60
  // gives about 2.1 px. Below 1 px the whole rest goes at once, so the tail does not drag on.
  Vector2 part = _left.length() < 1.0f ? _left : _left * static_cast<float>(1.0 - std::exp(-CORRECT_RATE * dt));
  _left = _left - part;
  if (_left.length() < 0.01f) _left = {};
  return part;
}

}  // namespace client::player
