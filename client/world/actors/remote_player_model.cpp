/*
 * Received positions are kept as timed snapshots and played back slightly late, so there is
 * usually a later point to move towards. receive_position and receive_anim fill the buffer; each
 * frame render_time gives the moment to show, which snapshot_at and advance turn into an animation
 * and a place.
 */
#include "client/world/actors/remote_player_model.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace rp = remote_player;
using engine::Vector2;

bool RemoteMotion::receive_position(uint64_t now, Vector2 p) {
  _last_update = now;
  if (_snaps.empty() || (p - _snaps.back().pos).length() > rp::SNAP_PX) {
    _snaps.clear();
    _snaps.push_back({now, p, _anim, _dir});
    return true;
  }
  const double gap = double(int64_t(now) - int64_t(_snaps.back().t));
  // A burst (0) or a pause (a second or more) says nothing of the link's rhythm.
  if (gap > 0 && gap < rp::GAP_LIMIT_MS) {
    // The deviation is measured against the old mean, so it goes first. From mean 60, deviation 0
    // and delay 75, a gap of 160 gives deviation 10, mean 70 and a wanted delay of 90; growing by
    // 0.3 of the difference makes it 79.5.
    _dev += rp::GAP_WEIGHT * (std::abs(gap - _mean) - _dev);
    _mean += rp::GAP_WEIGHT * (gap - _mean);
    const double wanted = std::clamp(_mean + 2.0 * _dev, rp::DELAY_MIN_MS, rp::DELAY_MAX_MS);
    // Grow fast so a late packet stops the stutter; shrink slowly so one
    // quick burst does not bring it back.
    _delay += (wanted - _delay) * (wanted > _delay ? rp::DELAY_GROW : rp::DELAY_SHRINK);
  }
  _snaps.push_back({now, p, _anim, _dir});
  while (_snaps.size() > rp::MAX_SNAPS) _snaps.pop_front();
  return false;
}

void RemoteMotion::receive_anim(uint64_t now, const std::string& anim, const std::string& dir) {
  _last_update = now;
  _anim = anim;
  _dir = dir;
  // Restamps the newest snapshot, so the position of the same message must be received first.
  if (!_snaps.empty()) {
    _snaps.back().anim = anim;
    _snaps.back().dir = dir;
  }
}

void RemoteMotion::reset(uint64_t now, Vector2 p, const std::string& anim, const std::string& dir) {
  _snaps.clear();
  _snaps.push_back({now, p, anim, dir});
}

// Signed, because the delay can exceed a small clock value: 50 less 75 must be -25, not wrap
// around.
int64_t RemoteMotion::render_time(uint64_t now) const { return int64_t(now) - int64_t(_delay); }

const RemoteSnapshot* RemoteMotion::snapshot_at(int64_t rt) const {
  if (_snaps.empty()) return nullptr;
  size_t i = _snaps.size() - 1;
  while (i > 0 && int64_t(_snaps[i].t) > rt) --i;
  return &_snaps[i];
}

Vector2 RemoteMotion::advance(int64_t rt, Vector2 current, bool walking) {
  if (_snaps.empty()) return current;
  const RemoteSnapshot& newest = _snaps.back();
  if (_snaps.size() == 1 || rt >= int64_t(newest.t)) {
    Vector2 target = newest.pos;
    if (_snaps.size() >= 2 && walking) {
      const RemoteSnapshot& prev = _snaps[_snaps.size() - 2];
      // At least 1 ms, so two snapshots with the same time do not divide by zero.
      const float dt = std::max(1.0f, float(int64_t(newest.t) - int64_t(prev.t)));
      Vector2 v = (newest.pos - prev.pos) / dt;
      const float speed = v.length();
      // The caps of 0.25 px/ms and 80 ms limit the guess to 20 px past the newest point.
      if (speed > rp::MAX_SPEED_PX_MS) v = v * (rp::MAX_SPEED_PX_MS / speed);
      const float ahead = float(std::min<double>(double(rt - int64_t(newest.t)), rp::EXTRAP_MAX_MS));
      target = newest.pos + v * std::max(0.0f, ahead);
    }
    if ((target - current).length() > rp::EASE_JUMP_PX) return target;
    return current + (target - current) * rp::EASE_FACTOR;
  }
  // Stops at the second-last snapshot so that `b` exists. With `a` at 100, `b` at 200 and `rt`
  // 125, `f` is 0.25.
  size_t i = 0;
  while (i + 2 < _snaps.size() && int64_t(_snaps[i + 1].t) <= rt) ++i;
  const RemoteSnapshot& a = _snaps[i];
  const RemoteSnapshot& b = _snaps[i + 1];
  const double span = std::max(1.0, double(int64_t(b.t) - int64_t(a.t)));
  const float f = float(std::clamp(double(rt - int64_t(a.t)) / span, 0.0, 1.0));
  const Vector2 pos = a.pos + (b.pos - a.pos) * f;
  // Comes after the position is computed, since erasing invalidates `a` and `b`; `a` itself stays
  // as the start of the next step.
  _snaps.erase(_snaps.begin(), _snaps.begin() + long(i));
  return pos;
}

bool RemoteMotion::stale_idle(uint64_t now) {
  if (_snaps.empty() || _snaps.back().anim != "walk") return false;
  if (int64_t(now) - int64_t(_last_update) <= int64_t(rp::STALE_MS)) return false;
  const RemoteSnapshot last = _snaps.back();
  // The newest animation is now idle, so later calls add nothing until a walk is received again.
  _snaps.push_back({now, last.pos, "idle", last.dir});
  while (_snaps.size() > rp::MAX_SNAPS) _snaps.pop_front();
  return true;
}

bool RemoteMotion::moving(uint64_t now) const {
  if (_snaps.size() < 2) return false;
  const RemoteSnapshot& b = _snaps.back();
  const RemoteSnapshot& a = _snaps[_snaps.size() - 2];
  return (b.pos - a.pos).length() > rp::MOVING_PX && int64_t(now) - int64_t(b.t) < int64_t(rp::MOVING_FRESH_MS);
}

std::string anim_key(const std::string& anim, const std::string& dir) { return anim + "|" + dir; }

}  // namespace client
