/*
 * Connects three buttons and a label to a CounterModel that holds the value and its limits. A
 * press asks the model for a change and passes the result to _commit, while the setters change the
 * model and call _refresh directly, which is why they emit nothing. _refresh derives the label and
 * the state of all three buttons from the model, so it has to follow each change to it.
 */
#include "client/ui/mobile/kit/m_counter.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

MCounter::MCounter() : engine::HBoxContainer("MCounter") {
  ensure_kit_classes();
  add_theme_constant_override("separation", T::SPACE_2);
  set_alignment(engine::BoxAlignment::Begin);
  // The buttons and the label are added in the order they appear in the row, so moving one of
  // these calls moves the control.
  auto stepper = [this](const char* icon, const char* tip) {
    auto* b = add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
    b->set_button_icon(KitTextures::get(icon));
    b->set_icon_alignment(engine::HAlignment::Center);
    b->set_tooltip_text(tip);
    b->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    return b;
  };
  _minus = stepper(MINUS_ICON, MINUS_TOOLTIP);
  _minus->set_name("Minus");
  _label = add_child<engine::Label>("Value");
  _label->set_theme_type_variation("MNum");
  _label->add_theme_font_size_override("font_size", MobileTheme::SIZE_HEADING);
  _label->set_horizontal_alignment(engine::HAlignment::Center);
  _label->set_vertical_alignment(engine::VAlignment::Center);
  // The least width keeps the plus button from shifting while the numbers are narrow enough to fit
  // it.
  _label->set_custom_minimum_size({float(T::ICON_MD), float(T::BTN_SM)});
  _plus = stepper(PLUS_ICON, PLUS_TOOLTIP);
  _plus->set_name("Plus");
  _max = add_child<MButton>("", MButton::Variant::SECONDARY, MButton::Height::SM);
  _max->set_name("Max");
  _max->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _minus->pressed.connect(this, [this] { _commit(_m.minus()); });
  _plus->pressed.connect(this, [this] { _commit(_m.plus()); });
  _max->pressed.connect(this, [this] { _commit(_m.to_max()); });
  _refresh();
}

void MCounter::set_min_value(int v) {
  _m.set_min(v);
  _refresh();
}
void MCounter::set_max_value(int v) {
  _m.set_max(v);
  _refresh();
}
void MCounter::set_step(int v) {
  _m.step = v;
  _refresh();
}
void MCounter::set_value(int v) {
  _m.set_value(v);
  _refresh();
}
void MCounter::set_max_label(std::string text) {
  _max->set_text(std::move(text));
  // The refresh is needed because the button's visibility depends on its text.
  _refresh();
}
void MCounter::set_disabled(bool on) {
  _m.disabled = on;
  _refresh();
}

void MCounter::_commit(std::optional<int> changed) {
  // Refreshes before emitting, so a listener sees the buttons and label already matching the new
  // value. An empty result emits nothing.
  _refresh();
  if (changed) value_changed.emit(*changed);
}

void MCounter::_refresh() {
  _label->set_text(std::to_string(_m.value));
  _minus->set_disabled(!_m.minus_enabled());
  _plus->set_disabled(!_m.plus_enabled());
  // The jump to the maximum is available exactly when one step up is.
  _max->set_disabled(!_m.plus_enabled());
  // The button is created with empty text, so it stays hidden until set_max_label gives it some.
  _max->set_visible(!_max->get_text().empty());
}

}  // namespace client
