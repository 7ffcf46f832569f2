#pragma once
// Owns the basic-attack style window, asks for the style list once, shows
// the one-time hint, and greets newly unlocked skills with a toast each (one
// after another) and a "NOVA" mark on their bar slot.
#include <utility>
#include <vector>

#include "client/hud/bars/basic_attack_model.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/canvas_item.h"

namespace engine {
class Control;
class Label;
class TextureRect;
}  // namespace engine

namespace client {

class BasicAttackWindow;

class BasicAttackUi : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "BasicAttackUi";
  static constexpr double HOOK_RETRY_S = 0.5;
  // Windows take their stacking order as z; the toast stays over all of them.
  static constexpr int TOAST_Z = engine::CanvasItem::Z_MAX;
  BasicAttackUi();
  std::string_view get_class() const override { return "BasicAttackUi"; }

  void setup(engine::Node* window_layer);
  void open_style_window();
  BasicAttackWindow* window() const { return _window; }
  engine::Control* toast() const { return _toast; }
  engine::Label* toast_label() const { return _toast_label; }
  engine::TextureRect* toast_icon() const { return _toast_icon; }
  // Whether the touch layer's attack hold is listened to yet.
  bool touch_hooked() const { return _hooked; }
  void on_list(const engine::Dict& list);
  void on_unlocked(const engine::Dict& message);

  void _ready() override;
  void _process(double dt) override;

 private:
  BasicAttackWindow* _window = nullptr;
  engine::Control* _toast = nullptr;
  engine::Label* _toast_label = nullptr;
  engine::TextureRect* _toast_icon = nullptr;
  UnlockToasts _toasts;
  NewMarks _marks;
  // The "NOVA" labels placed, by slot position, oldest first.
  std::vector<std::pair<int, engine::Ref<engine::Label>>> _mark_labels;
  engine::Label* _mark_on(engine::Node* slot, int position) const;
  double _now = 0;
  bool _hint_shown = false;
  bool _hooked = false;
  double _hook_next = 0;
};

}  // namespace client
