#pragma once
// Three small stars circling over a stunned unit's head for the stun's
// length; one ring per host, a new stun replaces it.
#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace client {

class StunIcon : public engine::Node2D {
 public:
  static constexpr const char* NODE_NAME = "StunIcon";
  static constexpr int DRAW_ORDER = 50;
  static constexpr engine::Vector2 OFFSET{0, -34};
  static constexpr double MIN_LIFE = 0.3;
  static constexpr double FADE_S = 0.25;
  static constexpr double SPIN = 5.0;  // rad/s
  static constexpr float RX = 11, RY = 3.5f;
  static constexpr engine::Color FAR = engine::Color::hex(0xffe36aff);
  static constexpr engine::Color NEAR = engine::Color::hex(0xfff8c8ff);

  struct Star {
    engine::Vector2 at;
    bool near;
    float arm;
    engine::Color color;  // opacity included
  };

  // Nothing without a host.
  static StunIcon* attach(engine::Node* host, int ms);

  explicit StunIcon(double life);
  std::string_view get_class() const override { return "StunIcon"; }
  double life() const { return _life; }
  double age() const { return _age; }
  static std::array<Star, 3> stars(double age, double life);

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  double _life;
  double _age = 0;
};

}  // namespace client
