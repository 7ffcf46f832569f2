#pragma once
// The hero stage's rules without widgets: the four facings in turning
// order, the whole-number scale a box allows, where the scaled frame sits,
// and the sideways drag that turns the hero once every DRAG_STEP units.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace client {

class StageGeometry {
 public:
  static constexpr std::array<std::string_view, 4> DIRS = {"down", "left", "up", "right"};
  static constexpr float FRAME = 64.0f;
  static constexpr engine::Vector2 BODY_CENTER{32, 40};
  static constexpr float DRAG_STEP = 24.0f;
  static constexpr int SCALE_MAX = 6;

  // None for a box of no width: nothing is placed.
  static std::optional<int> scale_for(engine::Vector2 box);
  // The character's position in the box at scale k, whole units.
  static engine::Vector2 place(engine::Vector2 box, int k);
  // The facing index after turning by `step`, never negative.
  static int turn(int index, int step);

  // A press notes where it began; each DRAG_STEP sideways turns once (+1
  // dragged left, -1 right) and starts the count again from there.
  class Drag {
   public:
    void press(float x) { _start = x; }
    void release() { _start.reset(); }
    bool held() const { return _start.has_value(); }
    // The turn this movement makes, 0 for none.
    int move(float x);

   private:
    std::optional<float> _start;
  };
};

}  // namespace client
