/*
 * Declares a bar control that reaches its two child nodes and its running tween through
 * references, which set_xp tests before use.
 */
#pragma once
// The thin experience bar along the bottom edge.
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class ProgressBar;
class Tween;
}  // namespace engine

namespace client {

class XpBar : public engine::Control {
 public:
  static constexpr float HEIGHT = 20;
  static constexpr float INSET = 6;
  static constexpr double TWEEN_S = 0.25;
  XpBar();
  std::string_view get_class() const override { return "XpBar"; }
  static std::string _fmt(int64_t n);
  // "Experiência  %s / %s"
  static std::string text(int64_t current, int64_t maximum);
  void set_xp(int current, int maximum);

  engine::ProgressBar* _bar() const { return _bar_ref.get(); }
  engine::Label* label() const { return _label.get(); }
  void _enter_tree() override;

 private:
  engine::Ref<engine::ProgressBar> _bar_ref;
  engine::Ref<engine::Label> _label;
  engine::Ref<engine::Tween> _tween;
  // Stays true when the bar leaves the tree, so coming back does not connect to xp_changed a
  // second time.
  bool _connected = false;
};

}  // namespace client
