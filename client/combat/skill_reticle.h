#pragma once
// The ground-target reticle of an aimed skill: a pulsing area under the
// mouse or the finger, the skill's range around the caster and a dashed line
// between them, red when the point lies well out of range. A left click
// confirms, a right click or Escape cancels; a finger moves it for good.
#include <functional>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace client {

namespace reticle_rules {
inline constexpr float DEFAULT_RANGE = 280, DEFAULT_RADIUS = 100;
inline constexpr engine::Color DEFAULT_COLOR{1.0f, 0.83f, 0.29f};
inline constexpr engine::Color OUT_COLOR{1.0f, 0.25f, 0.2f};
inline constexpr float SHOWN_SLACK = 48;  // display only
inline constexpr float SQUASH = 0.62f;
inline constexpr int DRAW_ORDER = 45;
inline constexpr float BELOW_CASTER = 40;
inline constexpr int KEY_ESCAPE = 27;
// Drawn red.
bool out_of_range(float dist, float range);
// The confirmation's test, with the effect data's margin.
bool confirm_in_range(float dist, float range, float margin);
double pulse(double t);
// Points of an ellipse squashed to 0.62 of its height, `n` segments.
std::vector<engine::Vector2> ellipse(engine::Vector2 centre, float r, int n);
}  // namespace reticle_rules

class SkillReticle : public engine::Node2D {
 public:
  SkillReticle();
  std::string_view get_class() const override { return "SkillReticle"; }
  void setup(engine::Node2D* caster, float range_px, float radius_px, engine::Color color);
  // A finger's point in canvas units: touch mode from now on.
  void set_screen_pos(engine::Vector2 screen);

  engine::Signal<engine::Vector2> confirmed;
  engine::Signal<> cancelled;

  // Where the mouse points in the world; the running app's by default.
  std::function<std::optional<engine::Vector2>()> mouse_world;
  // Canvas units to world; the running app's canvas by default.
  std::function<engine::Vector2(engine::Vector2)> canvas_to_world;

  float range_px = reticle_rules::DEFAULT_RANGE;
  float radius_px = reticle_rules::DEFAULT_RADIUS;
  engine::Color color = reticle_rules::DEFAULT_COLOR;
  bool out_of_range = false;
  bool touch_mode = false;
  engine::Node2D* caster() const { return _caster.get(); }

 protected:
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;
  void _draw(engine::DrawList& list) override;

 private:
  engine::Ref<engine::Node2D> _caster;
  double _t = 0;
  std::optional<engine::Vector2> _touch_world;
  std::optional<engine::Vector2> _mouse_screen;
};

}  // namespace client
