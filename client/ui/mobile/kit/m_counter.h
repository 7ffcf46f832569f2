#pragma once
// A minus / value / plus stepper with an optional button that jumps to the
// maximum. Only its buttons emit value_changed; setting properties from
// code is silent. The rules live in CounterModel.
#include <string>

#include "client/ui/mobile/kit/counter_model.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
}

namespace client {

class MButton;

class MCounter : public engine::HBoxContainer {
 public:
  static constexpr const char* MINUS_ICON = "assets/ui/mobile/icons/minus.png";
  static constexpr const char* PLUS_ICON = "assets/ui/mobile/icons/plus.png";
  static constexpr const char* MINUS_TOOLTIP = "Diminuir";
  static constexpr const char* PLUS_TOOLTIP = "Aumentar";

  MCounter();
  std::string_view get_class() const override { return "MCounter"; }

  void set_min_value(int v);
  void set_max_value(int v);
  void set_step(int v);
  void set_value(int v);
  void set_max_label(std::string text);
  void set_disabled(bool on);
  int value() const { return _m.value; }
  int min_value() const { return _m.min_value; }
  int max_value() const { return _m.max_value; }
  int step() const { return _m.step; }
  bool disabled() const { return _m.disabled; }

  MButton& minus_button() const { return *_minus; }
  MButton& plus_button() const { return *_plus; }
  MButton& max_button() const { return *_max; }
  engine::Label& value_label() const { return *_label; }

  engine::Signal<int> value_changed;

 private:
  void _commit(std::optional<int> changed);
  void _refresh();

  CounterModel _m;
  MButton* _minus = nullptr;
  MButton* _plus = nullptr;
  MButton* _max = nullptr;
  engine::Label* _label = nullptr;
};

}  // namespace client
