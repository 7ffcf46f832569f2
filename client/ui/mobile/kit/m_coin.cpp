/*
 * Shows a copper amount as a row of icon and number groups, one for each unit CoinRules says to
 * show. Each change of amount throws the groups away and builds new ones, along with the tooltip.
 * _amounts points at the labels of the current groups, so it must be cleared and refilled with
 * them.
 */
#include "client/ui/mobile/kit/m_coin.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

MCoin::MCoin() : engine::HBoxContainer("MCoin") {
  ensure_kit_classes();
  add_theme_constant_override("separation", T::SPACE_2);
  set_mouse_filter(MouseFilter::Ignore);
  _rebuild();
}

void MCoin::set_copper(int64_t copper) {
  _copper = std::max<int64_t>(copper, 0);
  _rebuild();
}

void MCoin::_rebuild() {
  for (engine::Node* old : get_children()) {
    // remove_child hands back ownership and reset frees the group at once, so a label pointer kept
    // from before a rebuild is no longer valid.
    remove_child(old).reset();
  }
  _amounts.clear();
  const auto parts = split(_copper);
  const auto units = CoinRules::shown_units(_copper);
  // Both ends are included, and a zero between them is kept: 2 gold, 0 silver and 5 copper make
  // three groups. The same index picks the word, the icon and the amount, so those arrays must
  // share one unit order.
  for (int i = units.first; i <= units.last; ++i) {
    auto* group = add_child<engine::HBoxContainer>(CoinRules::WORDS[i]);
    group->add_theme_constant_override("separation", T::SPACE_1);
    group->set_mouse_filter(MouseFilter::Ignore);
    auto* icon = group->add_child<engine::TextureRect>("Icon");
    icon->set_texture(KitTextures::get(CoinRules::ICONS[i]));
    icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_custom_minimum_size({float(ICON_BP), float(ICON_BP)});
    icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(MouseFilter::Ignore);
    auto* amount = group->add_child<engine::Label>("Amount", group_thousands(parts[i]));
    amount->set_theme_type_variation("MNum");
    amount->set_mouse_filter(MouseFilter::Ignore);
    _amounts.emplace_back(group->get_name(), amount);
  }
  set_tooltip_text(describe(_copper));
}

std::vector<std::string> MCoin::shown_parts() const {
  std::vector<std::string> out;
  for (const auto& [group, l] : _amounts) out.push_back(group + " " + l->get_text());
  return out;
}

}  // namespace client
