/*
 * Builds a row of two icon buttons, bag and menu, and passes their presses on as the row's own
 * signals. The constructor makes every child once; after that set_bag and set_mail only change
 * texts, a colour and the badge's visibility and place. What a count looks like, when the bag is
 * full and where the badge sits are all decided by TopoRules.
 */
#include "client/ui/mobile/hud/topo/bag_menu.h"

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/topo_glyph.h"
#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;

namespace {

// Shrinking to the start of the row keeps the button at its own height when the row is taller.
MButton* small_button(engine::HBoxContainer& row, const char* name, const char* tooltip) {
  auto* b = row.add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  b->set_name(name);
  b->set_tooltip_text(tooltip);
  b->set_custom_minimum_size({float(T::HUD_SMALL), float(T::HUD_SMALL)});
  b->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  return b;
}

}  // namespace

MBagMenu::MBagMenu() {
  set_name("MBagMenu");
  add_theme_constant_override("separation", T::SPACE_1);
  set_mouse_filter(engine::MouseFilter::Ignore);

  _bag = small_button(*this, BAG_NAME, "Mochila");
  auto* bag = _bag->add_child(std::make_unique<TopoGlyph>(TopoGlyph::Kind::BAG, 14));
  // Centres the 14-unit glyph across the button, near the top, which leaves the bottom 15 units to
  // the count label.
  bag->set_position({(T::HUD_SMALL - 14) / 2.0f, 2});
  bag->set_size({14, 14});
  _count = _bag->add_child<engine::Label>();
  _count->set_theme_type_variation("MMicro");
  _count->set_horizontal_alignment(engine::HAlignment::Center);
  _count->set_vertical_alignment(engine::VAlignment::Center);
  _count->set_mouse_filter(engine::MouseFilter::Ignore);
  _count->set_position({0, T::HUD_SMALL - 15.0f});
  _count->set_size({float(T::HUD_SMALL), 15});
  _bag->pressed.connect(this, [this] { bag_pressed.emit(); });

  _menu = small_button(*this, MENU_NAME, "Menu");
  auto* menu = _menu->add_child(std::make_unique<TopoGlyph>(TopoGlyph::Kind::MENU));
  menu->set_anchors_and_offsets_preset(engine::LayoutPreset::Center);
  _badge = _menu->add_child<engine::PanelContainer>();
  _badge->set_theme_type_variation("MBadge");
  _badge->set_mouse_filter(engine::MouseFilter::Ignore);
  _badge_text = _badge->add_child<engine::Label>();
  _badge_text->set_theme_type_variation("MBadgeText");
  _badge_text->set_horizontal_alignment(engine::HAlignment::Center);
  _badge_text->set_mouse_filter(engine::MouseFilter::Ignore);
  _badge->set_visible(false);
  _menu->pressed.connect(this, [this] { menu_pressed.emit(); });

  // Comes last because it writes to _count, which has to exist by now.
  set_bag(0, TopoRules::BAG_CAPACITY);
}

// The colour is overridden on each call, not only when full, so the text leaves red again once
// there is room.
void MBagMenu::set_bag(int used, int capacity) {
  _count->set_text(TopoRules::bag_text(used, capacity));
  _count->add_theme_color_override("font_color", TopoRules::bag_full(used, capacity) ? T::DANGER : T::TEXT_100);
}

// An empty text from TopoRules means no badge, and the label then keeps its old text while hidden.
void MBagMenu::set_mail(int unread) {
  const std::string text = TopoRules::mail_badge(unread);
  _badge->set_visible(!text.empty());
  if (text.empty()) return;
  _badge_text->set_text(text);
  // Measured after the text is set, since a longer number needs a wider badge and the position
  // depends on that size.
  const engine::Vector2 size = _badge->get_combined_minimum_size();
  _badge->set_size(size);
  _badge->set_position(TopoRules::badge_position(size));
}

}  // namespace client
