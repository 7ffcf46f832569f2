/*
 * Turns an item record into a card: a header with slot and names, then the requirement, attribute
 * rows, description, price and action buttons that apply. set_data only stores the records while
 * the card is outside the tree; _enter_tree, or set_data itself once inside, calls _build, which
 * replaces all the contents. The border shows the rarity, through a recoloured copy of the theme's
 * panel when that is a flat style, or else through an outline made in _draw.
 */
#include "client/ui/mobile/kit/m_item_card.h"

#include <nlohmann/json.hpp>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

// Labels ignore the mouse so that they do not take touches meant for what lies around them. The
// label is returned for the caller to set wrapping or alignment; the parent owns it.
engine::Label* label(engine::Control& parent, const char* name, std::string text, const char* look,
                     engine::Color colour) {
  auto* l = parent.add_child<engine::Label>(name, std::move(text));
  l->set_theme_type_variation(look);
  l->add_theme_color_override("font_color", colour);
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}

void divider(engine::Control& parent) {
  auto* d = parent.add_child<engine::ColorRect>("Divider");
  d->set_color(T::BORDER_200);
  d->set_custom_minimum_size({0, 1});
  d->set_mouse_filter(MouseFilter::Ignore);
}

// An unknown or missing word falls back to the secondary look.
MButton::Variant variant_of(const std::string& word) {
  if (word == "primary") return MButton::Variant::PRIMARY;
  if (word == "danger") return MButton::Variant::DANGER;
  if (word == "icon") return MButton::Variant::ICON;
  return MButton::Variant::SECONDARY;
}

// Equal values get a neutral colour; NONE shares it, although _build adds no difference label for
// that case.
engine::Color diff_colour(ItemCardRows::Diff d) {
  switch (d) {
    case ItemCardRows::Diff::UP: return T::SUCCESS;
    case ItemCardRows::Diff::DOWN: return T::DANGER;
    case ItemCardRows::Diff::SAME:
    case ItemCardRows::Diff::NONE: break;
  }
  return T::TEXT_300;
}

}  // namespace

MItemCard::MItemCard() : engine::PanelContainer("MItemCard") {
  ensure_kit_classes();
  set_theme_type_variation("MCard");
}

void MItemCard::set_data(const engine::Dict& item, const engine::Dict& equipped, bool compact,
                         const std::vector<engine::Dict>& actions) {
  _item = ItemCardRecord::from(item);
  _equipped = ItemCardRecord::from(equipped);
  _compact = compact;
  _actions.clear();
  for (const engine::Dict& a : actions) {
    // Entries that are not objects are dropped, while a missing or non-text key becomes an empty
    // string; an action without an id therefore still gets a button, and its press emits "".
    if (!a.is_object()) continue;
    auto text_of = [&](const char* key) {
      const auto it = a.find(key);
      return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    _actions.push_back({text_of("id"), text_of("text"), text_of("variant")});
  }
  // Outside the tree the data simply waits, since _enter_tree builds from the stored records.
  if (is_inside_tree()) _build();
}

void MItemCard::_enter_tree() {
  engine::PanelContainer::_enter_tree();
  _build();
}

void MItemCard::_build() {
  // Freed at the end of the frame: a rebuild may come from one of its own
  // action buttons' presses.
  for (engine::Node* old : get_children()) {
    // Two rebuilds in one frame find the first one's old children still attached and already
    // queued, so they are passed over.
    if (old->is_queued_for_deletion()) continue;
    // Hidden at once, because the old contents stay attached until they are freed and would
    // otherwise show beside the new ones.
    if (auto* c = dynamic_cast<engine::Control*>(old)) c->set_visible(false);
    old->queue_free();
  }
  // These point into the contents just queued for deletion, so they are cleared before the early
  // return for an empty item.
  _column = nullptr;
  _slot = nullptr;
  _coin = nullptr;
  _outline = false;
  // Removes the border of the previous item's rarity; an empty item then leaves the plain card.
  remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
  queue_redraw();
  if (_item.empty) return;

  const engine::Color tier_colour = rarity_color(_item.rarity);
  const engine::StyleBoxPtr style = get_theme_stylebox("panel", "MCard");
  if (auto* flat = dynamic_cast<const engine::StyleBoxFlat*>(style.get())) {
    // The theme's style is shared, so the border is set on a copy; changing the original would
    // recolour other cards that use it.
    auto copy = std::static_pointer_cast<engine::StyleBoxFlat>(flat->duplicate());
    copy->set_border_color(tier_colour);
    add_theme_stylebox_override("panel", copy);
  } else {
    // A style that is not flat has no border colour to change here, so _draw paints the outline
    // instead.
    _outline = true;
  }

  _column = add_child<engine::VBoxContainer>("Column");
  _column->add_theme_constant_override("separation", T::SPACE_2);
  _column->set_mouse_filter(MouseFilter::Ignore);

  auto* header = _column->add_child<engine::HBoxContainer>("Header");
  header->add_theme_constant_override("separation", T::SPACE_2);
  header->set_mouse_filter(MouseFilter::Ignore);
  _slot = header->add_child<MSlot>();
  _slot->set_display_only();
  // An item without an icon path clears the slot's picture rather than asking for a texture with
  // an empty name.
  _slot->set_icon(_item.icon.empty() ? nullptr : KitTextures::get(_item.icon));
  _slot->set_quantity(_item.quantity);
  _slot->set_rarity(_item.rarity);
  _slot->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  auto* names = header->add_child<engine::VBoxContainer>("Names");
  names->add_theme_constant_override("separation", 0);
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  names->set_mouse_filter(MouseFilter::Ignore);
  label(*names, "Name", _item.name, "MHeading", tier_colour)->set_autowrap_mode(engine::text::Autowrap::Word);
  label(*names, "Tier", ItemCardRows::tier_line(_item), "MLabel", T::TEXT_200)
      ->set_autowrap_mode(engine::text::Autowrap::Word);

  // The line is green when the requirement is met and red when it is not; an item without one gets
  // no line.
  if (!_item.requirement.empty())
    label(*_column, "Requirement", ItemCardRows::requirement_line(_item), "MLabel",
          _item.requirement_met ? T::SUCCESS : T::DANGER);

  const auto rows = ItemCardRows::rows(_item, _equipped);
  // The divider belongs to the rows, so a card without attributes shows no stray line. The later
  // sections follow the same pattern.
  if (!rows.empty()) {
    divider(*_column);
    for (const auto& r : rows) {
      auto* row = _column->add_child<engine::HBoxContainer>("Attr");
      row->add_theme_constant_override("separation", T::SPACE_1);
      row->set_mouse_filter(MouseFilter::Ignore);
      // The label takes the spare width, which pushes the value and the difference to the right
      // edge.
      label(*row, "Label", r.label, "MLabel", T::TEXT_200)->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      label(*row, "Value", r.shown, "MNum", T::TEXT_100)->set_horizontal_alignment(engine::HAlignment::Right);
      if (r.diff != ItemCardRows::Diff::NONE) {
        auto* d = label(*row, "Diff", r.diff_text, "MNum", diff_colour(r.diff));
        d->set_horizontal_alignment(engine::HAlignment::Right);
        // The least width lines up the differences of neighbouring rows even when their texts
        // differ in length.
        d->set_custom_minimum_size({float(2 * T::SPACE_5), 0});
      }
    }
  }

  if (!_item.description.empty() && !_compact) {
    divider(*_column);
    label(*_column, "Description", _item.description, "MLabel", T::TEXT_200)
        ->set_autowrap_mode(engine::text::Autowrap::Word);
  }

  // A negative price means there is none to show; a price of 0 still gets its row.
  if (_item.price >= 0) {
    divider(*_column);
    auto* row = _column->add_child<engine::HBoxContainer>("PriceRow");
    row->add_theme_constant_override("separation", T::SPACE_2);
    row->set_mouse_filter(MouseFilter::Ignore);
    label(*row, "Caption", _item.price_label, "MSection", T::TEXT_300)->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _coin = row->add_child<MCoin>();
    _coin->set_copper(_item.price);
  }

  // Compact cards leave out the actions as well as the description, but keep the price.
  if (!_compact && !_actions.empty()) {
    auto* row = _column->add_child<engine::HBoxContainer>("Actions");
    row->add_theme_constant_override("separation", T::SPACE_2);
    for (const Action& a : _actions) {
      auto* b = row->add_child<MButton>(a.text, variant_of(a.variant), MButton::Height::MD);
      b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      // The id is copied into the handler because set_data clears _actions, which would leave a
      // reference to the loop's entry dangling.
      b->pressed.connect(this, [this, id = a.id] { action_pressed.emit(id); });
    }
  }
}

void MItemCard::_draw(engine::DrawList& list) {
  engine::PanelContainer::_draw(list);
  // Set only by a build that had an item and found no flat style, so an empty card gets no
  // outline.
  if (!_outline) return;
  const engine::Vector2 s = get_size();
  // The half-unit inset keeps a line of width 1 inside the card: at a width of 100 its centre runs
  // from 0.5 to 99.5, so the stroke covers 0 to 100.
  list.draw_rect(engine::Rect2(0.5f, 0.5f, s.x - 1, s.y - 1), rarity_color(_item.rarity), false, 1);
}

}  // namespace client
