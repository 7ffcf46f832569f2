/*
 * Runs the wheel through a spin, a hold and hiding, with advance as its clock. A start spins
 * onward from the current angle; finish aims again from wherever the wheel then stands, so the
 * picture does not jump. An abort skips the spin and goes straight to the hold.
 */
#include "client/windows/pets/tame_wheel_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"

namespace client {

namespace {
constexpr double TURN = 2 * std::numbers::pi;
}

double TameWheelModel::ease_out_cubic(double t) {
  const double u = 1 - std::clamp(t, 0.0, 1.0);
  return 1 - u * u * u;
}

double TameWheelModel::target_angle(int k, double from) {
  double target = TOP - (k * WEDGE + WEDGE / 2);
  const double least = from + TURNS * TURN;
  // Whole turns are added so the wedge stays the same. For k = 0 from 0°, the target is -112.5°
  // and the least 1080°; four turns give 1327.5°.
  if (target < least) target += std::ceil((least - target) / TURN) * TURN;
  return target;
}

int TameWheelModel::wedge_at_pointer(double angle) {
  // Wedge i spans [i·WEDGE + angle, (i+1)·WEDGE + angle); the pointer is at TOP.
  double rel = std::fmod(TOP - angle, TURN);
  // fmod keeps the sign of its first argument, so a negative remainder is moved into the range
  // from 0 to TURN.
  if (rel < 0) rel += TURN;
  return std::clamp(int(rel / WEDGE), 0, SEG - 1);
}

void TameWheelModel::_spin_to(double target) {
  _a0 = _angle;
  _a1 = target;
  _t = 0;
  _spinning = true;
}

void TameWheelModel::start() {
  _shown = true;
  _has_result = _success = false;
  _text.clear();
  _spin_to(_angle + TURNS * TURN);
}

void TameWheelModel::finish(const engine::Dict& result, engine::Rng& rng) {
  _has_result = true;
  _success = engine::get_bool(result, "success");
  // Doubling keeps the wedge even for success, and adding 1 makes it odd for failure: a draw of 2
  // gives 4 or 5.
  const int k = int(rng.randi_bounded(4)) * 2 + (_success ? 0 : 1);
  _spin_to(target_angle(k, _angle));
  if (_success)
    _text = engine::format("Domou %s!", {engine::get_str(engine::get_dict(result, "pet"), "name")});
  else
    _text = engine::get_str(result, "reason", "O animal fugiu");
}

void TameWheelModel::abort(const std::string& reason) {
  _spinning = false;
  _has_result = true;
  _success = false;
  _text = reason;
  _hold_left = HOLD_SEC;
}

bool TameWheelModel::advance(double dt) {
  if (!_shown) return false;
  if (_spinning) {
    _t += dt;
    _angle = _a0 + (_a1 - _a0) * ease_out_cubic(_t / SPIN_SEC);
    if (_t >= SPIN_SEC) {
      _angle = _a1;
      _spinning = false;
      _hold_left = HOLD_SEC;
    }
    return true;
  }
  // With no result yet, the wheel stays visible and still until finish or abort.
  if (!_has_result) return false;
  _hold_left -= dt;
  if (_hold_left > 0) return false;
  _shown = false;
  return true;
}

}  // namespace client
