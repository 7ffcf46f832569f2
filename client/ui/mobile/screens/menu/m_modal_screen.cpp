/*
 * Builds a dismissible card from three layers: a scrim over the whole screen, a centring container
 * above it, and the card with its column. Mouse filters decide where a press ends: the container
 * ignores it, the card stops it, and the scrim takes what is left and closes the screen. A derived
 * class fills the column and may put make_header() at its top.
 */
#include "client/ui/mobile/screens/menu/m_modal_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/input_event.h"
#include "engine/core/utf8.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

MModalScreen::MModalScreen(int panel_width) {
  // The base class has already built its frame by now, so it is hidden rather than left out.
  background().set_visible(false);
  framed_column().set_visible(false);
  // The screen itself lets presses through to the scrim and the card.
  set_mouse_filter(MouseFilter::Ignore);

  _scrim = add_child<engine::ColorRect>("Scrim");
  _scrim->set_color(T::SCRIM);
  _scrim->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _scrim->set_mouse_filter(MouseFilter::Stop);
  _scrim->gui_input.connect(this, [this](const engine::InputEvent& e) { _scrim_input(e); });

  _center = add_child<engine::CenterContainer>("Center");
  _center->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The container spans the whole screen; if it stopped presses, none beside the card would reach
  // the scrim.
  _center->set_mouse_filter(MouseFilter::Ignore);
  _card = _center->add_child<engine::PanelContainer>("Card");
  _card->set_theme_type_variation("MPanel");
  _card->set_mouse_filter(MouseFilter::Stop);
  // A minimum, not a fixed width: wider content still stretches the card. Negative widths count as
  // 0.
  _card->set_custom_minimum_size({float(panel_width > 0 ? panel_width : 0), 0});
  _col = _card->add_child<engine::VBoxContainer>("Col");
  _col->add_theme_constant_override("separation", T::SPACE_2);
  _col->set_mouse_filter(MouseFilter::Ignore);
}

MModalScreen::~MModalScreen() = default;

// Only the centring container is inset, so the scrim keeps dimming to the screen's edges. Right
// and bottom offsets run from the far edge, hence the minus: a right margin of 20 becomes -20.
void MModalScreen::set_margins(Insets m) {
  MScreen::set_margins(m);
  _center->set_offset(engine::SIDE_LEFT, m.left);
  _center->set_offset(engine::SIDE_TOP, m.top);
  _center->set_offset(engine::SIDE_RIGHT, -m.right);
  _center->set_offset(engine::SIDE_BOTTOM, -m.bottom);
}

// The row comes back unattached and the caller must add it to the tree.
std::unique_ptr<engine::HBoxContainer> MModalScreen::make_header(std::string_view title, std::string_view hint) {
  auto row = std::make_unique<engine::HBoxContainer>("Header");
  row->add_theme_constant_override("separation", T::SPACE_2);
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* t = row->add_child<engine::Label>("Title");
  t->set_theme_type_variation("MTitle");
  t->set_text(engine::utf8_upper(title));
  t->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  t->set_mouse_filter(MouseFilter::Ignore);
  auto* h = row->add_child<engine::Label>("Hint");
  h->set_theme_type_variation("MLabel");
  h->set_text(std::string(hint));
  // Taking the spare width pushes the close button to the right end.
  h->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  h->set_horizontal_alignment(engine::HAlignment::Right);
  h->set_vertical_alignment(engine::VAlignment::Center);
  h->set_v_size_flags(engine::SIZE_FILL);
  h->set_mouse_filter(MouseFilter::Ignore);
  // A borrowed pointer into the returned row, valid only as long as that row lives; a later header
  // replaces it.
  _hint = h;
  auto* close_btn = row->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  close_btn->set_name("Close");
  close_btn->set_button_icon(KitTextures::get(CLOSE_ICON));
  close_btn->set_icon_alignment(engine::HAlignment::Center);
  close_btn->set_tooltip_text(CLOSE_TOOLTIP);
  close_btn->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  close_btn->pressed.connect(this, [this] { close(); });
  return row;
}

void MModalScreen::_scrim_input(const engine::InputEvent& e) {
  // On the press itself, with no movement allowed for: the card stops
  // presses, so whatever reaches the scrim lies outside it.
  const bool press = e.pressed && ((e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                                   e.type == engine::InputType::Touch);
  // Presses during the closing motion are ignored, so a double tap does not call close() twice.
  if (press && !is_closing()) close();
}

}  // namespace client
