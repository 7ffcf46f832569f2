/*
 * Builds the widget trees for subclass cards and chips and returns them unattached, with ownership
 * passing to the caller. The texts come from SubclassUiText and the colours from Palette, while
 * whether a card is current or may be picked is decided by the caller and passed in. A card is a
 * snapshot of its record: it does not follow later changes and has to be built again. Its only way
 * back to the caller is the action given to card(), run with the subclass id when the pick button
 * is pressed.
 */
#include "client/windows/skills/subclass_ui.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/skills/skill_icons.h"
#include "engine/core/format.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

// One colour makes the whole chip: faint for the fill, stronger for the border and full for the
// text.
std::unique_ptr<Control> SubclassUi::chip(const std::string& text, Color color) {
  auto panel = std::make_unique<PanelContainer>("Chip");
  auto box = std::make_shared<StyleBoxFlat>();
  box->bg_color = color.with_alpha(0.16f);
  box->border_color = color.with_alpha(0.55f);
  box->set_border_width_all(1);
  box->set_corner_radius_all(3);
  box->set_content_margin_all(3);
  panel->add_theme_stylebox_override("panel", box);
  // Panel and label both ignore the mouse, so a chip never takes the hover or click from what lies
  // under it.
  panel->set_mouse_filter(MouseFilter::Ignore);
  auto* l = panel->add_child<Label>("Text", text);
  l->add_theme_color_override("font_color", color);
  l->add_theme_font_size_override("font_size", 12);
  l->set_mouse_filter(MouseFilter::Ignore);
  return panel;
}

// A record without bonuses gives an empty row, not null, so the result can be added without a
// check.
std::unique_ptr<Control> SubclassUi::bonus_chips(const SubclassRecord& r) {
  auto flow = std::make_unique<HFlowContainer>("Bonuses");
  flow->add_theme_constant_override("h_separation", 4);
  flow->add_theme_constant_override("v_separation", 4);
  for (const ColoredText& c : SubclassUiText::bonus_chips(r)) flow->add_child(chip(c.text, c.color));
  return flow;
}

// The foot of the card has three forms: the current subclass gets a label, an empty pick_text
// leaves the foot out for a card that is only read, and otherwise there is a pick button, with the
// reason above it when the subclass is unavailable.
std::unique_ptr<PanelContainer> SubclassUi::card(const SubclassRecord& r, bool current, const std::string& pick_text,
                                                 bool pick_enabled, const std::string& pick_tip,
                                                 std::function<void(const std::string&)> action) {
  auto card = UiKit::slot_panel({CARD_W, 0}, current);
  card->set_name("Card_" + r.id);
  card->set_custom_minimum_size({CARD_W, 0});
  auto* col = card->add_child<VBoxContainer>("Column");
  col->add_theme_constant_override("separation", 6);
  auto* head = col->add_child<HBoxContainer>("Head");
  // The subclass has no icon of its own here: its first skill lends one, and without skills the
  // head holds only the names.
  if (!r.skills.empty()) {
    auto icon = UiKit::icon(SkillIcons::get_texture(r.skills.front().id, r.skills.front().icon), 40);
    head->add_child(std::move(icon));
  }
  auto* names = head->add_child<VBoxContainer>("Names");
  auto* name = names->add_child<Label>("Name", r.display_name());
  name->add_theme_color_override("font_color", Palette::element_color(r.primary_element));
  name->add_theme_font_size_override("font_size", 15);
  auto* chips = names->add_child<HFlowContainer>("Chips");
  chips->add_theme_constant_override("h_separation", 4);
  chips->add_child(chip(role_name(r.role), Palette::role_color(r.role)));
  if (r.primary_element != "none")
    chips->add_child(chip(Palette::element_name(r.primary_element), Palette::element_color(r.primary_element)));
  // The secondary element is optional, so both "none" and an empty string mean no chip.
  if (r.secondary_element != "none" && !r.secondary_element.empty())
    chips->add_child(chip(Palette::element_name(r.secondary_element), Palette::element_color(r.secondary_element)));
  auto* desc = col->add_child<Label>("Description", r.description);
  desc->set_autowrap_mode(text::Autowrap::Word);
  // A wrapping label needs a width to wrap at; 208 leaves 24 of the card's 232 for its margins.
  desc->set_custom_minimum_size({208, 0});
  desc->add_theme_color_override("font_color", Palette::TEXT_DIM);
  desc->add_theme_font_size_override("font_size", 13);
  if (!r.skills.empty()) {
    auto* row = col->add_child<HFlowContainer>("Skills");
    row->add_theme_constant_override("h_separation", 6);
    for (const SubclassSkill& s : r.skills) {
      auto* slot = row->add_child<VBoxContainer>("Skill_" + s.id);
      slot->set_tooltip_text(SubclassUiText::skill_tip(s));
      // The slot itself takes the mouse so that its tooltip shows. The icon and level label inside
      // ignore it, or they would catch the hover in its place.
      slot->set_mouse_filter(MouseFilter::Stop);
      auto icon = UiKit::icon(SkillIcons::get_texture(s.id, s.icon), 30);
      icon->set_mouse_filter(MouseFilter::Ignore);
      slot->add_child(std::move(icon));
      auto* lv = slot->add_child<Label>("Level", engine::format("Nv %d", {s.level}));
      lv->add_theme_font_size_override("font_size", 11);
      lv->set_mouse_filter(MouseFilter::Ignore);
    }
  }
  col->add_child(bonus_chips(r));
  if (current) {
    auto* mine = col->add_child<Label>("Mine", "Sua especialização");
    mine->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  } else if (!pick_text.empty()) {
    // A record that came without the availability flag counts as available.
    const bool available = !r.has_available || r.available;
    if (!available) {
      auto* why = col->add_child<Label>("Reason", r.unavailable_reason);
      why->add_theme_color_override("font_color", Palette::NEGATIVE);
      why->set_autowrap_mode(text::Autowrap::Word);
      why->set_custom_minimum_size({208, 0});
    }
    auto pick = UiKit::button(available ? pick_text : "Indisponível", "GoldButton", 44);
    pick->set_name("Pick");
    // Either side can block the pick: the caller, for example while a request is pending, or the
    // record itself.
    pick->set_disabled(!pick_enabled || !available);
    pick->set_tooltip_text(pick_tip);
    // The button now belongs to the column and pick is empty after the move, so the rest goes
    // through the returned pointer.
    Button* b = col->add_child(std::move(pick));
    b->set_meta("subclass_id", r.id);
    // The handler outlives this call and perhaps the record, so it captures copies of the id and
    // the action, not the reference r.
    const std::string id = r.id;
    b->pressed.connect(b, [action, id] {
      // Calling an empty std::function throws, so a card built without an action just ignores the
      // press.
      if (action) action(id);
    });
  }
  return card;
}

}  // namespace client
