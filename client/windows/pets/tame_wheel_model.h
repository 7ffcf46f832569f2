#pragma once
// The taming wheel's motion and outcome without widgets: eight wedges,
// even ones green and odd ones red, spun by an ease-out cubic and stopped
// with the middle of a wedge of the outcome's colour under the pointer.
#include <numbers>
#include <string>

#include "engine/core/dict_value.h"

namespace engine {
class Rng;
}

namespace client {

class TameWheelModel {
 public:
  static constexpr int SEG = 8;
  static constexpr double TOP = -std::numbers::pi / 2;
  static constexpr double WEDGE = 2 * std::numbers::pi / SEG;
  static constexpr int TURNS = 3;
  static constexpr double SPIN_SEC = 1.3, HOLD_SEC = 1.5;
  static constexpr float R = 86, WEDGE_R = 62;

  void start();
  // The outcome's wedge comes from `rng`.
  void finish(const engine::Dict& result, engine::Rng& rng);
  void abort(const std::string& reason);
  // One frame; true when the picture changed.
  bool advance(double dt);

  bool shown() const { return _shown; }
  bool spinning() const { return _spinning; }
  bool has_result() const { return _has_result; }
  bool success() const { return _success; }
  const std::string& text() const { return _text; }
  double angle() const { return _angle; }
  // The text stands once the spin has ended and a result is set.
  bool text_shown() const { return _shown && !_spinning && _has_result && !_text.empty(); }

  // The angle that brings the middle of wedge k under the pointer, at
  // least TURNS whole turns beyond `from`.
  static double target_angle(int k, double from);
  // The wedge under the pointer at `angle`.
  static int wedge_at_pointer(double angle);
  static double ease_out_cubic(double t);

 private:
  void _spin_to(double target);

  bool _shown = false, _spinning = false, _has_result = false, _success = false;
  std::string _text;
  double _angle = 0, _a0 = 0, _a1 = 0, _t = 0, _hold_left = 0;
};

}  // namespace client
