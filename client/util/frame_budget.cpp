/*
 * Shares each frame's processing time among named askers. A claim first notices whether the frame
 * has changed and rolls the lists over, then compares the time charged with the limit; only
 * charging moves that time, so a granted claim has to be followed by a charge.
 */
#include "client/util/frame_budget.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

bool contains(const std::vector<std::string>& v, std::string_view who) {
  return std::find(v.begin(), v.end(), who) != v.end();
}

}  // namespace

int64_t FrameBudget::_frame_now() const {
  if (_frame_source) return static_cast<int64_t>(_frame_source());
  engine::SceneTree* tree = get_tree() ? get_tree() : engine::SceneTree::main();
  return tree ? static_cast<int64_t>(tree->process_frames()) : 0;
}

bool FrameBudget::try_start(std::string_view who) {
  const int64_t frame = _frame_now();
  if (frame != _frame) {
    _frame = frame;
    _used = 0;
    _previous.swap(_current);  // the lists keep their storage
    _current.clear();
    ++_turn;
  }
  if (!contains(_current, who)) _current.emplace_back(who);
  if (_used >= limit_usec()) return false;
  // Rotates the first grant among last frame's askers: with two names and turn 5, 5 % 2 = 1 picks
  // the second.
  if (!loading && _used == 0 && _previous.size() > 1 && contains(_previous, who)) {
    const auto n = static_cast<int64_t>(_previous.size());
    return _previous[static_cast<size_t>(_turn % n)] == who;
  }
  return true;
}

void FrameBudget::spend(uint64_t t0_usec) {
  const uint64_t now = engine::clock().ticks_usec();
  const int64_t elapsed = now > t0_usec ? static_cast<int64_t>(now - t0_usec) : 0;
  // At least 1, so that even an unmeasurably short unit ends the first-claim rotation.
  _used += std::max<int64_t>(elapsed, 1);
}

}  // namespace client
