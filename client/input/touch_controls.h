#pragma once
// The on-screen controls for touch play over the world: a joystick on one
// half of the screen pressing the four move actions with strengths, and
// round buttons on the other (attack, skills with two pages, targeting,
// interact) that go to the shared actions. Shown only on touch devices
// (or when forced); its rules are TouchControlsModel's.
#include <string>

#include "client/faces/touch_controls_view.h"
#include "client/input/touch_controls_model.h"
#include "client/util/touch_layout_target.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Control;
class DrawList;
}  // namespace engine

namespace client {

class TouchControls : public engine::CanvasLayer, public TouchLayoutTarget, public TouchControlsView {
 public:
  static constexpr const char* NODE_NAME = TouchControlsView::NODE_NAME;
  static constexpr int LAYER = 90;
  static constexpr const char* WINDOW_GROUP = "hud_window";
  static constexpr const char* CHAT_WINDOW = "ChatWindow";

  TouchControls();
  std::string_view get_class() const override { return "TouchControls"; }

  static bool is_touch_device();

  bool force_visible = false;
  bool joy_hidden() const { return _joy_hidden; }
  void set_joy_hidden(bool on);
  bool mirror_layout() const override { return _model.mirror_layout; }
  double ui_scale() const { return _model.ui_scale; }
  void set_ui_scale(double scale) override;
  void set_mirror_layout(bool on) override;
  void set_active(bool on);
  bool controls_visible() const override { return is_visible(); }

  float joy_r() const { return _model.joystick().r; }
  float knob_r() const { return _model.joystick().knob; }
  engine::Vector2 joy_rest() const { return _model.joystick().rest; }
  float hotbar_left() const override { return _model.hotbar_left(); }
  float buttons_left() const override { return _model.buttons_left(); }
  void set_skill_cooldown(int slot, float ratio);
  void set_skill_label(int slot, const std::string& text);
  engine::Vector2 move_vector() const { return _model.move_vector(); }
  const TouchControlsModel& model() const { return _model; }
  bool modal() const { return _modal; }

  // attack_style_pressed (a long press on the attack button) is the view's.
  engine::Signal<engine::Vector2> move_vector_changed;

  void _enter_tree() override;
  void _input(engine::InputEvent& event) override;
  void _process(double delta) override;

  // The view's size as laid out (the tree's GUI viewport).
  engine::Vector2 viewport_size() const;
  void _relayout();

 private:
  void _touch_down(int finger, engine::Vector2 p, engine::InputEvent& event);
  void _touch_drag(int finger, engine::Vector2 p);
  void _touch_up(int finger, engine::Vector2 p);
  void _press(TouchButton& b);
  void _release(TouchButton& b);
  void _apply_moves();
  void _release_joystick();
  void _let_go_attack();
  void _sync_hotbar();
  bool _over_window(engine::Vector2 p) const;
  void _draw(engine::DrawList& list);
  int64_t _now() const;

  TouchControlsModel _model;
  engine::Control* _surface = nullptr;
  bool _joy_hidden = false;
  bool _modal = false;
  bool _ghost = true;
  bool _started = false;
  bool _active = true;
};

}  // namespace client
