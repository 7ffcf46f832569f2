/*
 * Builds the row's widgets once in the constructor and afterwards changes just their content and
 * style. The setters write straight into the icon and the labels, while selection and hover are
 * two flags that _restyle turns into one theme variation. Presses leave through the pressed
 * signal, and the owner of the row decides what a press means.
 */
#include "client/windows/merchant/merchant_row.h"

#include "client/hud/item_icons.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

MerchantRow::MerchantRow(std::string name, float icon_px) : PanelContainer(std::move(name)) {
  // The row stops the mouse itself while its icon and labels are set to Pass, so a press on the
  // text still reaches _gui_input here.
  set_mouse_filter(MouseFilter::Stop);
  auto* row = add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  row->set_mouse_filter(MouseFilter::Pass);
  _icon = row->add_child(UiKit::icon(nullptr, icon_px));
  _icon->set_name("Icon");
  _icon->set_mouse_filter(MouseFilter::Pass);
  auto* text = row->add_child<VBoxContainer>("Text");
  text->set_h_size_flags(SIZE_EXPAND_FILL);
  text->set_mouse_filter(MouseFilter::Pass);
  text->add_theme_constant_override("separation", 0);
  auto make = [text](const char* n, const char* variation) {
    Label* l = text->add_child(UiKit::label("", variation));
    l->set_name(n);
    l->set_mouse_filter(MouseFilter::Pass);
    return l;
  };
  _name = make("Name", "BodyLabel");
  _line0 = make("Line0", "SmallLabel");
  _line1 = make("Line1", "SmallLabel");
  // Long price and info lines wrap, so a row is never wider than its list.
  _line0->set_autowrap_mode(text::Autowrap::Word);
  _line1->set_autowrap_mode(text::Autowrap::Word);
  _buttons = row->add_child<HBoxContainer>("Buttons");
  _buttons->set_v_size_flags(SIZE_SHRINK_CENTER);
  mouse_entered.connect(this, [this] { set_hovered(true); });
  mouse_exited.connect(this, [this] { set_hovered(false); });
  // Sets the first style by hand: set_selected(false) and set_hovered(false) return early on a new
  // row, as both flags already are false.
  _restyle();
}

void MerchantRow::set_item(const Dict& item) { _icon->set_texture(item.is_object() ? item_icons::for_item(item) : nullptr); }

void MerchantRow::set_name_line(const std::string& text, Color colour, int max_lines) {
  _name->set_text(text);
  _name->add_theme_color_override("font_color", colour);
  _name->set_autowrap_mode(max_lines > 1 ? text::Autowrap::Word : text::Autowrap::Off);
  _name->set_max_lines_visible(max_lines);
}

void MerchantRow::set_line(int which, const std::string& text, Color colour) {
  // Any value other than 0 means the second line; there is no range check.
  Label* l = which == 0 ? _line0 : _line1;
  l->set_text(text);
  l->add_theme_color_override("font_color", colour);
  l->set_visible(!text.empty());
}

void MerchantRow::set_selected(bool on) {
  if (_selected == on) return;
  _selected = on;
  _restyle();
}

void MerchantRow::set_hovered(bool on) {
  if (_hovered == on) return;
  _hovered = on;
  _restyle();
}

void MerchantRow::_restyle() {
  // Selection wins over hover, so a selected row keeps its look while the mouse moves across it.
  set_theme_type_variation(_selected ? "SlotPanelSelected" : _hovered ? "SlotPanelHover" : "SlotPanel");
}

void MerchantRow::_gui_input(InputEvent& e) {
  const bool touch = e.type == InputType::Touch && e.pressed;
  // A mouse press marked from_touch is ignored because the touch itself already counts; otherwise
  // one tap could emit pressed twice.
  if ((e.is_mouse_press(MOUSE_LEFT) && !e.from_touch) || touch) {
    e.accept();
    pressed.emit();
  }
}

}  // namespace client
