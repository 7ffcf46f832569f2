/*
 * Lets the player pick an amount by buttons, text field or slider and reports it through
 * confirmed, or cancelled on dismissal. The model _m holds the numbers; an input changes the model
 * first, then _sync writes the widgets from the model's display values. _syncing is raised while
 * widgets are written, so their change signals do not come back as new input. The setters also
 * work before the modal is built: they store their values, and _build ends by showing them.
 */
#include "client/ui/mobile/kit/m_quantity.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

// The base reads panel_width when it builds the panel, so the constructor is early enough.
MQuantity::MQuantity() { panel_width = MobileTheme::QUANTITY_W; }

void MQuantity::set_item(std::shared_ptr<engine::Texture> image, std::string name, int64_t owned) {
  _image = std::move(image);
  _item_name = std::move(name);
  _m.set_item(owned);
  // The widgets are null until _build has run; before that the stored image and name are enough.
  if (built()) {
    _icon->set_texture(_image);
    _name->set_text(_item_name);
    _sync();
  }
}

void MQuantity::set_unit_price(int64_t copper) {
  _m.set_unit_price(copper);
  _sync();
}

void MQuantity::set_limit(int64_t maximum, std::string reason) {
  _m.set_limit(maximum, std::move(reason));
  _sync();
}

void MQuantity::set_amount(int64_t value) { _set(value); }

// Shared by set_amount, the buttons and the slider. The widgets then show the amount the model
// holds, not the raw value passed in.
void MQuantity::_set(int64_t value) {
  if (_syncing) return;  // the slider's own update
  _m.set_amount(value);
  _sync();
}

void MQuantity::_build(engine::VBoxContainer& body) {
  // Head: the item, its name, how many the player has and the unit price.
  auto* head = body.add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* tile = head->add_child<engine::PanelContainer>("Tile");
  tile->set_theme_type_variation("MSlotFilled");
  tile->set_custom_minimum_size({float(T::SLOT_SM), float(T::SLOT_SM)});
  tile->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _icon = tile->add_child<engine::TextureRect>("Icon");
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _icon->set_texture_filter(engine::TextureFilter::Nearest);
  auto* col = head->add_child<engine::VBoxContainer>("Text");
  col->add_theme_constant_override("separation", 0);
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->set_clip_contents(true);
  _name = col->add_child<engine::Label>("Name");
  _name->set_theme_type_variation("MHeading");
  _name->add_theme_color_override("font_color", T::GOLD_500);
  // A long name ends in an ellipsis instead of widening the dialog.
  _name->set_clip_text(true);
  _name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  auto* have = col->add_child<engine::HBoxContainer>("Have");
  have->add_theme_constant_override("separation", T::SPACE_1);
  have->add_child<engine::Label>("HaveText", "Você tem")->set_theme_type_variation("MLabel");
  _owned = have->add_child<engine::Label>("Owned");
  _owned->set_theme_type_variation("MNum");
  _price = have->add_child<engine::Label>("Price");
  _price->set_theme_type_variation("MNum");

  // Adjust row.
  auto* adjust = body.add_child<engine::HBoxContainer>("Adjust");
  adjust->add_theme_constant_override("separation", T::SPACE_1);
  // Appends to the row at the moment it is called, so the order of the calls and add_child lines
  // below is the order on screen: minus, field, plus, half, max.
  auto icon_button = [&](const char* icon, const char* tip) {
    auto* b = adjust->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::LG);
    b->set_button_icon(KitTextures::get(icon));
    b->set_icon_alignment(engine::HAlignment::Center);
    b->set_tooltip_text(tip);
    return b;
  };
  _minus = icon_button(MINUS_ICON, "Diminuir");
  _minus->set_name("Minus");
  _field = adjust->add_child<engine::LineEdit>("Amount");
  _field->set_alignment(engine::HAlignment::Center);
  _field->set_custom_minimum_size({float(T::ICON_MD), float(T::TOUCH_MIN)});
  _field->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _field->set_virtual_keyboard_type(engine::KeyboardKind::Number);
  _field->set_select_all_on_focus(true);
  _field->set_context_menu_enabled(false);
  // Without the number font the field keeps the theme's own, still at the size set below.
  if (auto font = KitTextures::font(MobileTheme::FONT_NUM, MobileTheme::SIZE_NUM))
    _field->add_theme_font_override("font", font);
  _field->add_theme_font_size_override("font_size", MobileTheme::SIZE_NUM);
  _field->text_changed.connect(this, [this](const std::string& t) { _typed(t); });
  // Submitting only gives up the focus; the handler below then rewrites the field from the model,
  // so leaving it by either way ends with the same text.
  _field->text_submitted.connect(this, [this](const std::string&) { _field->release_focus(); });
  _field->focus_exited.connect(this, [this] { _sync(true); });
  _plus = icon_button(PLUS_ICON, "Aumentar");
  _plus->set_name("Plus");
  _half = adjust->add_child<MButton>("½", MButton::Variant::SECONDARY, MButton::Height::SM);
  _half->set_name("Half");
  _half->set_tooltip_text("Metade");
  _max = adjust->add_child<MButton>("Máx", MButton::Variant::SECONDARY, MButton::Height::SM);
  _max->set_name("Max");
  for (MButton* b : {_minus, _plus, _half, _max}) b->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // Stops at 1: from 5 it goes to 4, from 1 it stays at 1.
  _minus->pressed.connect(this, [this] { _set(_m.amount > 1 ? _m.amount - 1 : 1); });
  // The test keeps the addition from overflowing a signed 64-bit value, which is undefined
  // behaviour.
  _plus->pressed.connect(this, [this] { _set(_m.amount < INT64_MAX ? _m.amount + 1 : _m.amount); });
  // Integer division rounds down, so a maximum of 7 gives 3; a maximum of 1 gives 0, which is
  // lifted to 1.
  _half->pressed.connect(this, [this] { _set(std::max<int64_t>(1, _m.max_amount / 2)); });
  _max->pressed.connect(this, [this] { _set(_m.max_amount); });

  _slider = body.add_child<engine::HSlider>("Slider");
  _slider->set_min(1);
  _slider->set_step(1);
  _slider->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
  // The slider works in doubles, so its value is rounded to a whole count before it reaches the
  // model.
  _slider->value_changed.connect(this, [this](double v) { _set(int64_t(std::llround(v))); });

  _reason = body.add_child<engine::Label>("Reason");
  _reason->set_theme_type_variation("MLabel");
  _reason->add_theme_color_override("font_color", T::WARNING);
  _reason->set_autowrap_mode(engine::text::Autowrap::Word);

  auto* total_row = body.add_child<engine::HBoxContainer>("TotalRow");
  _total_row = total_row;
  auto* total_caption = total_row->add_child<engine::Label>("Caption", "Total");
  total_caption->set_theme_type_variation("MLabel");
  total_caption->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _total = total_row->add_child<engine::Label>("Total");
  _total->set_theme_type_variation("MNum");

  auto* buttons = body.add_child<engine::HBoxContainer>("Buttons");
  buttons->add_theme_constant_override("separation", T::SPACE_2);
  buttons->set_alignment(engine::BoxAlignment::End);
  _cancel = buttons->add_child<MButton>("Cancelar", MButton::Variant::SECONDARY, MButton::Height::MD);
  _cancel->set_name("Cancel");
  // Takes the same path as a tap on the scrim, so cancelled is emitted in one place and an
  // irreversible dialog ignores this button too.
  _cancel->pressed.connect(this, [this] { request_dismiss(); });
  _confirm = buttons->add_child<MButton>("", MButton::Variant::PRIMARY, MButton::Height::MD);
  _confirm->set_name("Confirm");
  _confirm->pressed.connect(this, [this] { _confirm_pressed(); });

  // The image and name are not part of _sync, so values given before the build are applied here.
  _icon->set_texture(_image);
  _name->set_text(_item_name);
  _sync();
}

// The model reads the text and may ask for a replacement. The guard is up during that replacement,
// as setting the text could otherwise lead straight back here.
void MQuantity::_typed(const std::string& text) {
  if (_syncing) return;
  const QuantityModel::Typed t = _m.typed(text);
  if (t.rewrite) {
    _syncing = true;
    _field->set_text(*t.rewrite);
    _field->set_caret_column(int(t.rewrite->size()));
    _syncing = false;
  }
  // Updates the other widgets but leaves the field alone, so a player who clears it to type a new
  // number does not have the old one put back at once.
  _sync(false);
}

// The setters call this at any time, so it does nothing until the widgets exist. Passing false
// keeps the field's text as typed.
void MQuantity::_sync(bool rewrite_field) {
  if (!built()) return;
  _syncing = true;
  const QuantityModel::Display d = _m.display();
  _owned->set_text(d.owned_text);
  _price->set_visible(d.priced);
  _price->set_text(d.price_text);
  _total_row->set_visible(d.priced);
  _total->set_text(d.total_text);
  if (rewrite_field) _field->set_text(d.field_text);
  // The maximum goes first, so a larger amount is not held to the old range: going from a maximum
  // of 5 to an amount of 20 needs the new range in place. Changes the slider reports meanwhile are
  // dropped by _set, so amounts above 2^53, which a double cannot always hold exactly, are not
  // written back rounded.
  _slider->set_max(double(d.slider_max));
  _slider->set_value(double(_m.amount));
  _slider->set_editable(d.slider_editable);
  _minus->set_disabled(!d.minus_on);
  _plus->set_disabled(!d.plus_on);
  _half->set_disabled(!d.half_on);
  _max->set_disabled(!d.max_on);
  _field->set_editable(d.field_editable);
  _reason->set_visible(d.reason_shown);
  _reason->set_text(_m.limit_reason);
  _confirm->set_disabled(!d.confirm_on);
  _confirm->set_text(d.confirm_text);
  _syncing = false;
}

// A press while closing is ignored, so one dialog confirms at most once. It calls close directly
// and not request_dismiss: that would emit cancelled as well, and would be refused when
// irreversible is set.
void MQuantity::_confirm_pressed() {
  if (!_m.usable() || is_closing()) return;
  _confirm->set_disabled(true);
  confirmed.emit(_m.amount);
  close();
}

// Listeners hear cancelled before closed. A direct call to close emits closed alone.
void MQuantity::_on_dismiss() {
  cancelled.emit();
  close();
}

}  // namespace client
