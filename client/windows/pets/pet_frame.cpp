/*
 * Builds the frame's widgets once in the constructor and afterwards only refills them. Each
 * set_pet passes the record to PetFrameModel, then copies the resulting texts, opacity and icon to
 * the widgets held in Ref members. Input leaves through two signals, clicked and stance_requested;
 * the frame itself neither opens a window nor changes the stance. Portrait and button styling need
 * the scene tree, so a set_pet made outside it leaves both undone until a later call.
 */
#include "client/windows/pets/pet_frame.h"

#include <algorithm>

#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/pets/pet_portraits.h"
#include "client/windows/pets/pet_window_model.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

PetFrame::PetFrame() : PanelContainer(NODE_NAME) {
  set_theme(HudTheme::get());
  set_theme_type_variation("ElevatedPanel");
  set_custom_minimum_size({WIDTH, 0});
  // The panel takes the mouse and the layout parts below ignore it, so a press on the portrait,
  // name or bars reaches _gui_input. A new child that does not ignore the mouse would make a dead
  // spot. The stance button is left out because it handles its own presses.
  set_mouse_filter(MouseFilter::Stop);
  auto* row = add_child<HBoxContainer>("HBox");
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* slot = row->add_child(UiKit::slot_panel({48, 48}));
  slot->set_name("PortraitSlot");
  slot->set_mouse_filter(MouseFilter::Ignore);
  auto* portrait = slot->add_child<TextureRect>("Portrait");
  // The picture's own size must not stretch the 48 px slot.
  portrait->set_expand_mode(ExpandMode::IgnoreSize);
  portrait->set_stretch_mode(StretchMode::KeepAspectCentered);
  portrait->set_mouse_filter(MouseFilter::Ignore);
  _portrait = Ref<TextureRect>(portrait);
  auto* info = row->add_child<VBoxContainer>("Info");
  info->set_h_size_flags(SIZE_EXPAND_FILL);
  info->add_theme_constant_override("separation", 2);
  info->set_mouse_filter(MouseFilter::Ignore);
  auto* top = info->add_child<HBoxContainer>("NameRow");
  top->set_mouse_filter(MouseFilter::Ignore);
  _name = Ref<Label>(top->add_child(HudWidgets::label(_model.name(), "SmallLabel")));
  _name->set_name("NameLabel");
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  // The name takes the spare width and is clipped, so a long one cannot push the stance button out
  // of the frame.
  _name->set_h_size_flags(SIZE_EXPAND_FILL);
  _name->set_clip_text(true);
  _name->set_mouse_filter(MouseFilter::Ignore);
  auto* stance = top->add_child<Button>("StanceButton");
  stance->set_focus_mode(FocusMode::None);
  stance->set_tooltip_text(_model.tooltip());
  // A larger square for fingers on compact touch screens.
  const float side = UIScaleManager::is_touch_compact() ? 40 : 24;
  stance->set_custom_minimum_size({side, side});
  stance->set_expand_icon(true);
  // The model is read at the moment of the press, so the request follows the latest record: a kept
  // "defend" asks for "attack". The kept stance does not move here, so a second press before the
  // next set_pet asks for the same one.
  stance->pressed.connect(this, [this] { stance_requested.emit(std::string(_model.requested_stance())); });
  _stance = Ref<Button>(stance);
  // The text is a child of the bar and covers it fully, which centres the numbers over the fill.
  auto bar = [&](const char* name, const char* kind) {
    ProgressBar* b = info->add_child(HudWidgets::bar(kind, 12));
    b->set_name(name);
    b->set_mouse_filter(MouseFilter::Ignore);
    Label* l = b->add_child(HudWidgets::label("", "SmallLabel"));
    l->set_name("Text");
    l->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    l->set_horizontal_alignment(HAlignment::Center);
    l->set_vertical_alignment(VAlignment::Center);
    l->add_theme_font_size_override("font_size", 10);
    l->set_mouse_filter(MouseFilter::Ignore);
    return std::pair{b, l};
  };
  auto [hp, hp_text] = bar("HPBar", "HPBar");
  auto [sp, sp_text] = bar("SPBar", "MPBar");
  _hp = Ref<ProgressBar>(hp);
  _hp_text = Ref<Label>(hp_text);
  _sp = Ref<ProgressBar>(sp);
  _sp_text = Ref<Label>(sp_text);
  // Sets the starting icon. The frame is not in a tree yet, so the thin margins wait for a later
  // set_pet.
  _stance_icon();
}

// Icon and tooltip are renewed on each call, the style overrides are made once. Outside the tree
// the flag stays false, so the next call tries again.
void PetFrame::_stance_icon() {
  Button* b = _stance.get();
  if (!b) return;
  b->set_button_icon(KitTextures::get(std::string(_model.icon())));
  b->set_tooltip_text(_model.tooltip());
  // The theme's button margins are a text button's: inside a 24 px square
  // they left the icon 9 px, an empty-looking box. A copy of each state's
  // style with a thin margin lets the icon fill the button.
  if (_stance_styled || !b->is_inside_tree()) return;
  _stance_styled = true;
  for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"})
    if (StyleBoxPtr st = b->get_theme_stylebox(state)) {
      // The style comes from the theme and may be shared with other buttons, so the margin is
      // changed on a copy.
      StyleBoxPtr thin = st->duplicate();
      thin->set_content_margin_all(STANCE_ICON_MARGIN);
      b->add_theme_stylebox_override(state, thin);
    }
}

// The range is at least 1 and the fill is clamped to it, but the text shows the value as given:
// 150 of 100 fills the bar and reads "150 / 100".
void PetFrame::_bar(ProgressBar* bar, Label* text, int value, int maximum) {
  const int top = std::max(maximum, 1);
  bar->set_max(top);
  bar->set_value(std::clamp(value, 0, top));
  text->set_text(PetFrameModel::bar_text(value, maximum));
}

// The model must take the record first, since the name, opacity and icon below are read from it.
void PetFrame::set_pet(const PetRecord& pet) {
  _model.set_pet(pet);
  _name->set_text(_model.name());
  _bar(_hp.get(), _hp_text.get(), pet.hp, pet.max_hp);
  _bar(_sp.get(), _sp_text.get(), pet.sp, pet.max_sp);
  // The picture cache is state of the tree. Without a tree the portrait stays as it was.
  if (SceneTree* tree = get_tree())
    _portrait->set_texture(PetPortraitUtil::of(*tree).get_portrait_texture(PetWindowModel::species_of(pet)));
  // Only the alpha is changed, so a colour tint set elsewhere survives.
  Color m = get_modulate();
  m.a = _model.opacity();
  set_modulate(m);
  _stance_icon();
}

// Accepting the event keeps the press from being handled again further on.
void PetFrame::_gui_input(InputEvent& e) {
  if (e.is_mouse_press(MOUSE_LEFT)) {
    clicked.emit();
    accept_event();
  }
}

}  // namespace client
