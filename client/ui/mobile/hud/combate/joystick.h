#pragma once
// The floating virtual joystick: it shows where the thumb landed and drives
// the four move actions with analogue strength. The combat area feeds it
// fingers; positions are in its parent's coordinates.
#include "client/ui/mobile/hud/combate/stick_model.h"
#include "engine/ui/control.h"

namespace client {

class MJoystick : public engine::Control {
 public:
  static constexpr const char* BASE_PATH = "assets/ui/mobile/hud/joy_base.png";
  static constexpr const char* KNOB_PATH = "assets/ui/mobile/hud/joy_knob.png";
  static constexpr const char* SOURCE = "MJoystick";

  MJoystick();
  std::string_view get_class() const override { return "MJoystick"; }

  // Lays itself over its zone of the safe rectangle.
  void fit(engine::Rect2 safe, bool mirror);
  bool in_zone(engine::Vector2 p) const { return _model.in_zone(p); }
  bool touch_down(int index, engine::Vector2 p);
  void touch_move(int index, engine::Vector2 p);
  bool touch_up(int index, engine::Vector2 p = {});
  void release();
  int touch() const { return _model.touch(); }
  float radius() const { return StickModel::RADIUS; }
  engine::Vector2 rest_center() const { return _model.rest_center(); }
  const StickModel& model() const { return _model; }

 protected:
  void _exit_tree() override;
  void _draw(engine::DrawList& list) override;

 private:
  class Keys : public StickInput {
   public:
    void press(const char* action, float strength) override;
    void release(const char* action) override;
  };
  Keys _keys;
  StickModel _model{_keys};
};

}  // namespace client
