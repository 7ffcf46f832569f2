#pragma once
// The textured fill of a health bar by health band: green above 0.5, yellow
// above 0.2, red below. The style changes only when the band does.
namespace engine {
class ProgressBar;
}

namespace client {

class HpFill {
 public:
  static constexpr double HIGH = 0.5;
  static constexpr double LOW = 0.2;
  // 'g', 'y' or 'r' for value / max(maximum, 1).
  static char band(double value, double maximum);
  static void apply(engine::ProgressBar* bar);
};

}  // namespace client
