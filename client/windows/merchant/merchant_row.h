#pragma once
// One row of a merchant list (shop offers, bag items, auction listings):
// an icon, a name line, up to two small lines and a box for buttons, in the
// slot style; a left press or a touch selects it. Lists keep their rows and
// fill them again instead of making new ones.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class HBoxContainer;
class Label;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class MerchantRow : public engine::PanelContainer {
 public:
  explicit MerchantRow(std::string name, float icon_px = 32);
  std::string_view get_class() const override { return "MerchantRow"; }

  void set_item(const engine::Dict& item);
  void set_name_line(const std::string& text, engine::Color colour, int max_lines = 1);
  // Empty text hides the line.
  void set_line(int which, const std::string& text, engine::Color colour);
  void set_selected(bool on);
  void set_hovered(bool on);
  engine::HBoxContainer* buttons() const { return _buttons; }
  engine::Label* name_label() const { return _name; }
  engine::Label* line(int which) const { return which == 0 ? _line0 : _line1; }

  engine::Signal<> pressed;
  int index = -1;

  void _gui_input(engine::InputEvent& event) override;

 private:
  void _restyle();
  engine::TextureRect* _icon = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _line0 = nullptr;
  engine::Label* _line1 = nullptr;
  engine::HBoxContainer* _buttons = nullptr;
  bool _selected = false, _hovered = false;
};

}  // namespace client
