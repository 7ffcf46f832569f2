/*
 * Draws the stable model as a grid of toggle buttons with a status line and three action buttons.
 * New pets and presses both change the model first and then run _restyle, which copies the model's
 * whole state onto widgets that _build made once. The action buttons change nothing here; they
 * emit signals and wait for a later set_pets to bring the result.
 */
#include "client/windows/pets/pet_stable_window.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;

PetStableWindow::PetStableWindow() : DraggableWindow(NODE_NAME) {
  can_resize = false;
  can_minimize = false;
  auto_scroll = false;
  center_on_open = false;
  min_window_size = {480, 200};
}

void PetStableWindow::_ready() {
  // The base _ready must find the nodes and `title_bar_path` in place, so the build comes first.
  _build();
  DraggableWindow::_ready();
}

void PetStableWindow::_build() {
  // A second run would add the whole content again.
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, PetStableModel::TITLE);
  auto* grid = body.body->add_child<GridContainer>("Grid");
  grid->add_theme_constant_override("h_separation", 6);
  grid->add_theme_constant_override("v_separation", 6);
  _grid = Ref<GridContainer>(grid);
  // Made once; a refresh only restyles them.
  for (int i = 0; i < PetStableModel::MAX_CAPACITY; ++i) {
    Button* b = grid->add_child(UiKit::button("", "PrimaryButton"));
    b->set_name("Place" + std::to_string(i));
    b->set_custom_minimum_size({84, 60});
    b->set_toggle_mode(true);
    // The place's two lines: a button draws one.
    Label* l = b->add_child(HudWidgets::label("vazio", "SmallLabel", 0, HAlignment::Center));
    l->set_name("Text");
    l->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    l->set_vertical_alignment(VAlignment::Center);
    l->add_theme_font_size_override("font_size", 13);
    // The label covers the whole button, so without this it would take the click meant for the
    // button.
    l->set_mouse_filter(MouseFilter::Ignore);
    // A toggle button flips itself when clicked. press_place then sets it from the model again, so
    // a second click on the selected place leaves it pressed.
    b->pressed.connect(this, [this, i] { press_place(i); });
    _places[size_t(i)] = Ref<Button>(b);
    _place_texts[size_t(i)] = l;
  }
  _status = Ref<Label>(body.body->add_child(HudWidgets::label("", "BodyLabel")));
  _status->set_name("Status");
  _status->add_theme_color_override("font_color", Palette::TEXT_DIM);
  auto* row = body.body->add_child<HBoxContainer>("Buttons");
  auto add = [&](const char* name, const char* text, const char* kind) {
    Button* b = row->add_child(UiKit::button(text, kind));
    b->set_name(name);
    b->set_h_size_flags(SIZE_EXPAND_FILL);
    return Ref<Button>(b);
  };
  _summon = add("SummonButton", "Chamar", "GoldButton");
  _dismiss = add("DismissButton", "Guardar", "PrimaryButton");
  _slot = add("SlotButton", "Usar vaga extra", "PrimaryButton");
  // The id is read at the press, not captured here, so it follows the selection. The button is
  // disabled unless the chosen pet can be summoned.
  _summon->pressed.connect(this, [this] { summon_requested.emit(_model.selected_id()); });
  _dismiss->pressed.connect(this, [this] { dismiss_requested.emit(_model.selected_id()); });
  _slot->pressed.connect(this, [this] { use_slot_requested.emit(); });
  // Shows pets that came before the build: set_pets had already stored them in the model.
  _restyle();
}

Button* PetStableWindow::place(int i) const {
  return i >= 0 && i < PetStableModel::MAX_CAPACITY ? _places[size_t(i)].get() : nullptr;
}

void PetStableWindow::set_pets(const std::vector<PetRecord>& pets, const std::string& active_id, int max_pets) {
  _model.set_pets(pets, active_id, max_pets);
  _restyle();
}

void PetStableWindow::press_place(int i) {
  _model.press(i);
  _restyle();
}

void PetStableWindow::_restyle() {
  if (!_built) return;
  // Six places make two rows of three. A larger capacity uses five columns, so 8 places fill rows
  // of five and three.
  _grid->set_columns(_model.columns());
  for (int i = 0; i < PetStableModel::MAX_CAPACITY; ++i) {
    Button* b = _places[size_t(i)].get();
    const StablePlace p = _model.place(i);
    b->set_visible(p.shown);
    // A hidden place keeps its old text; it is written anew in the same pass that shows it again.
    if (!p.shown) continue;
    Label* text = _place_texts[size_t(i)];
    text->set_text(p.text);
    text->add_theme_color_override("font_color", !p.has_pet ? Palette::TEXT_FAINT
                                                 : p.pressed ? Palette::GOLD_BRIGHT
                                                             : Palette::TEXT);
    b->set_disabled(!p.has_pet);
    // Set without the signal, as `pressed` would lead to press_place and back into this method.
    b->set_pressed_no_signal(p.pressed);
    b->set_theme_type_variation(p.pressed ? "GoldButton" : "PrimaryButton");
  }
  _summon->set_disabled(!_model.can_summon());
  _dismiss->set_disabled(!_model.can_dismiss());
  _slot->set_disabled(!_model.can_use_slot());
  _status->set_text(_model.status());
  // Comes last, because the column count and the visible places decide the height.
  HudWidgets::fit_height(this);
}

}  // namespace client
