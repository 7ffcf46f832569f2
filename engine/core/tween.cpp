#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {

bool Tween::is_valid() const {
  if (_killed || _finished) return false;
  return !_has_bound || _bound.is_valid();
}

bool Tween::_can_run_now() const {
  if (!_tree) return false;
  switch (_pause_mode) {
    case PauseMode::Process: return true;
    case PauseMode::Stop: return !_tree->is_paused();
    case PauseMode::Bound: {
      Node* n = _bound.get();
      if (!n) return !_has_bound && !_tree->is_paused();
      // A bound node outside the tree holds its tweens.
      return n->can_process();
    }
  }
  return false;
}

void Tween::_reset_steps() {
  for (auto& st : _steps)
    for (auto& tw : st) {
      tw->_elapsed = 0;
      tw->_done = false;
      tw->_restart();
    }
  _current = 0;
  _loop_time = 0;
}

bool Tween::custom_step(double delta) {
  if (!is_valid()) return false;
  delta *= _speed;
  if (delta < 0) delta = 0;
  _total_elapsed += delta;
  Ref<Tween> self(this);
  // Callbacks may kill us, free the bound node or add tracks: re-check after each.
  auto alive = [&] { return self.is_valid() && is_valid(); };
  while (true) {
    if (_current >= _steps.size()) {
      ++_loops_done;
      if (!_steps.empty()) {
        loop_finished.emit(_loops_done);
        if (!alive()) return false;
      }
      const bool again = !_steps.empty() && (_loops == 0 || _loops_done < _loops);
      if (again && _loops == 0 && _loop_time <= 0) {
        log_warning("[Tween] an endless loop takes no time; stopped");
      } else if (again) {
        _reset_steps();
        continue;
      }
      _finished = true;
      finished.emit();
      return false;
    }
    auto& st = _steps[_current];
    double need = 0;
    for (auto& tw : st) need = std::max(need, tw->_total() - tw->_elapsed);
    const double use = std::min(delta, need);
    const bool completes = delta >= need;
    // Index loop: a callback may add tracks to this very step.
    for (size_t i = 0; i < _steps[_current].size(); ++i) {
      Tweener& tw = *_steps[_current][i];
      if (tw._done) continue;
      const double left = tw._total() - tw._elapsed;
      if (use >= left) {
        tw._elapsed = tw._total();
        tw._done = true;
      } else {
        tw._elapsed += use;
      }
      tw._update(tw._elapsed);
      if (!alive()) return false;
    }
    _loop_time += use;
    if (!completes) return true;
    bool all_done = true;
    for (auto& tw : _steps[_current]) all_done = all_done && tw->_done;
    delta -= use;
    if (!all_done) continue;  // tracks added mid-step: run them from here
    step_finished.emit(static_cast<int>(_current));
    if (!alive()) return false;
    ++_current;
  }
}

}  // namespace engine
