#pragma once
// The trail of a leap: a ring round the landing point and a shadow under
// the hero's ground point while it flies, and fading puffs along the way.
// It draws in world coordinates, whatever its parent's transform, and frees
// itself a little after its leap ends. Other players' leaps use it too.
#include <utility>
#include <vector>

#include "engine/render/node_2d.h"

namespace client {

class LeapFx : public engine::Node2D {
 public:
  static constexpr float POINT_GAP_PX = 10.0f;
  static constexpr double POINT_LIFE_S = 0.35;
  static constexpr double LINGER_S = 0.4;
  static constexpr float RING_RADIUS = 26.0f;
  static constexpr int RING_SEGMENTS = 28;

  LeapFx() : engine::Node2D("LeapFx") {}
  std::string_view get_class() const override { return "LeapFx"; }

  // The duration is not used: the leap drives the progress.
  void setup(engine::Vector2 from, engine::Vector2 to, double duration);
  void update_t(float k);
  void finish() { _done = true; }

  bool done() const { return _done; }
  const std::vector<std::pair<engine::Vector2, double>>& trail() const { return _trail; }
  // The hero's ground point at the current progress.
  engine::Vector2 ground_point() const { return _from + (_to - _from) * _k; }

  void _process(double delta) override;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  engine::Vector2 _from, _to;
  float _k = 0;
  std::vector<std::pair<engine::Vector2, double>> _trail;
  bool _done = false;
  double _life = 0;
  bool _freed = false;
};

}  // namespace client
