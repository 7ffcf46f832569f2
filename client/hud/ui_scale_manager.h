#pragma once
// The global scaling service: fits the base canvas to the window in whole
// half steps, picks the compact or full layout, shows the rotate notice on a
// phone held upright, answers `typing` and `debug_keys`, gives every button
// its hover and press brightness, and applies the settings file at start.
#include <string>
#include <unordered_map>

#include "client/hud/ui_scale_state.h"
#include "client/util/touch_mode.h"
#include "client/util/ui_size_target.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/node.h"

namespace engine {
class BaseButton;
class CanvasLayer;
class Tween;
}  // namespace engine

namespace client {

// Serves the settings store as its UiSizeTarget and the touch font rule as
// its TouchMode once the start-up unit installs it for them.
class UIScaleManager : public engine::Node, public UiSizeTarget, public TouchMode {
 public:
  static constexpr int BASE_W = UIScaleRules::BASE_W;
  static constexpr int BASE_H = UIScaleRules::BASE_H;
  static constexpr int COMPACT_BREAKPOINT = UIScaleRules::COMPACT_BREAKPOINT;
  static constexpr int ROTATE_LAYER = 200;
  static constexpr const char* ROTATE_LINE_1 = "Gire o aparelho";
  static constexpr const char* ROTATE_LINE_2 = "O jogo é na horizontal";
  // Button brightness reactions: grey level and seconds.
  static constexpr float HOVER_V = 1.15f, HOVER_T = 0.08f;
  static constexpr float LEAVE_V = 1.0f, LEAVE_T = 0.12f;
  static constexpr float PRESS_V = 0.8f, PRESS_T = 0.06f;
  static constexpr float RELEASE_T = 0.12f;
  static constexpr const char* TINT_MARK = "ui_tint";

  UIScaleManager();
  ~UIScaleManager() override;
  std::string_view get_class() const override { return "UIScaleManager"; }

  void set_ui_size(int v) override;
  bool touch_compact() const override { return is_touch_compact(); }
  // Canvas units to window pixels: the interface is drawn at the window's
  // resolution under the app's one scale, so it is what turns a font size
  // into screen pixels. No app (tests, tools): 1.
  double canvas_scale_x(const engine::Node& item) const override;
  int ui_size() const { return _state.ui_size(); }
  const std::string& current_mode() const { return _state.mode(); }
  double current_scale() const { return _state.scale(); }
  // The content factor last written to the viewport.
  double content_factor() const { return _state.factor(); }
  bool is_compact() const { return _state.mode() == "compact"; }
  bool is_full() const { return _state.mode() == "full"; }
  // The system-wide test for a touch interface (the router's mobile mode).
  static bool is_touch_compact();
  bool typing() const;
  bool debug_keys() const;
  int panel_margin() const { return UIScaleRules::panel_margin(is_compact()); }
  int separation() const { return UIScaleRules::separation(is_compact()); }
  int slot_size() const { return UIScaleRules::slot_size(is_compact()); }
  int ability_slot_size() const { return UIScaleRules::ability_slot_size(is_compact(), is_touch_compact()); }

  // The window size in pixels the fit reads. With a running App it follows
  // the app's window; without one (tests, tools) callers set it here.
  void set_window_size(int w, int h);
  int window_width() const { return _win_w; }
  int window_height() const { return _win_h; }
  // Refits for the window as it is now.
  void fit();
  // The rotate notice, once made; null before.
  engine::CanvasLayer* rotate_notice() const;
  // Whether the platform is a phone (tests override through the platform).
  static bool phone_platform();

  engine::Signal<double, std::string> scale_changed;
  engine::Signal<int> ui_size_changed;

  void _ready() override;

 private:
  void _watch_node(engine::Node* n);
  void _attach(engine::BaseButton* b);
  void _tint(engine::BaseButton* b, float v, float t);
  void _update_rotate_notice();

  UIScaleState _state;
  int _win_w = BASE_W, _win_h = BASE_H;
  engine::Ref<engine::CanvasLayer> _notice;
  std::unordered_map<uint64_t, engine::Ref<engine::Tween>> _tints;
  engine::Connection _node_added;
  engine::Connection _app_resized;
};

}  // namespace client
