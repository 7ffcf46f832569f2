/*
 * Reads raw item dictionaries and turns them into what the touch kit draws. It holds no state; the
 * small readers for type, rarity and quantity feed fill_slot(), category() and card(). card()
 * draws on two sources: a parsed GameItem for damage, defence, healing, level and price, and the
 * raw dictionary for bonuses, description and quantity.
 */
#include "client/ui/mobile/screens/common/item_view.h"

#include <cstdio>

#include "client/game/game_item.h"
#include "client/hud/item_icons.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// The first key holding a string decides, even if that string is empty; values of other types are
// passed over.
std::string lower_of(const engine::Dict& d, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    const engine::Dict* v = engine::find(d, k);
    if (v && v->is_string()) return engine::to_lower_ascii(v->get<std::string>());
  }
  return "";
}

engine::Dict row(std::string_view label, double value) {
  engine::Dict r = engine::Dict::object();
  r["label"] = std::string(label);
  r["value"] = value;
  return r;
}

engine::Dict damage_row(std::string_view label, int lo, int hi) {
  // The numeric value is the midpoint, halved as a double to keep the fraction: 5 and 8 give 6.5,
  // with "5–8" as the text.
  engine::Dict r = row(label, (lo + hi) / 2.0);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%d\u2013%d", lo, hi);
  r["text"] = buf;
  return r;
}

}  // namespace

std::string ItemView::type_name(std::string_view type) {
  // The match is exact and the table is in lower case, so pass the result of item_type(). An
  // unknown type gives "".
  for (const Name& n : TYPE_PT)
    if (n.key == type) return std::string(n.text);
  return "";
}

std::string ItemView::item_type(const engine::Dict& d) { return lower_of(d, {"itemTypeStr", "item_type"}); }

std::string ItemView::equip_slot(const engine::Dict& d) {
  std::string s = lower_of(d, {"equipSlotStr", "equipSlot", "equip_slot"});
  return s == "none" ? "" : s;
}

ItemView::Category ItemView::category(const engine::Dict& d) {
  const std::string t = item_type(d);
  if (t == "consumable") return Category::CONSUMABLE;
  if (t == "material" || t == "currency") return Category::MATERIAL;
  // Whatever is not matched above, including "tool" and a record with no type, counts as
  // equipment. ALL is never returned.
  return Category::EQUIPMENT;
}

std::shared_ptr<engine::Texture> ItemView::icon(const engine::Dict& d) { return item_icons::for_item(d); }

RarityTier ItemView::rarity(const engine::Dict& d) { return tier_of_word(engine::get_str(d, "rarity", "common")); }

int64_t ItemView::quantity(const engine::Dict& d) { return engine::get_int64(d, "quantity", 1); }

int64_t ItemView::shown_quantity(const engine::Dict& d) {
  const int64_t q = quantity(d);
  return q > 1 ? q : 0;
}

void ItemView::fill_slot(MSlot& slot, const engine::Dict& d) {
  // All three properties are reset, so a reused slot keeps nothing of the item it showed before.
  if (!d.is_object() || d.empty()) {
    slot.set_icon(nullptr);
    slot.set_quantity(0);
    slot.set_rarity(RarityTier::NONE);
    return;
  }
  slot.set_icon(icon(d));
  slot.set_rarity(rarity(d));
  slot.set_quantity(shown_quantity(d));
}

engine::Dict ItemView::card(const engine::Dict& d, bool with_price, int hero_level) {
  const GameItem item = GameItem::from_dict(d.is_object() ? d : engine::Dict::object());
  engine::Dict c = engine::Dict::object();
  c["name"] = item.item_name;
  c["icon"] = "";
  c["icon_spec"] = d.is_object() ? item_icons::spec_for(d) : std::string();
  c["rarity"] = static_cast<int>(rarity(d));
  c["quantity"] = quantity(d);
  c["type"] = type_name(item_type(d));
  c["description"] = engine::get_str(d, "description");
  // A slot named as its type ("Arma" for a weapon) is said once.
  if (const auto slot = item.get_slot_enum(); slot != GameItem::EquipSlot::NONE) {
    // The enum value is the index, so SLOT_NAMES must stay in the same order as EquipSlot.
    const std::string sub(GameItem::SLOT_NAMES[static_cast<size_t>(slot)]);
    if (sub != engine::get_str(c, "type")) c["subtype"] = sub;
  }
  // A requirement of level 1 or less leaves both keys out. For level 10 and a hero at 8, the card
  // gets "Nv 10" with requirement_met false.
  if (item.level_req > 1) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "Nv %d", item.level_req);
    c["requirement"] = buf;
    c["requirement_met"] = hero_level >= item.level_req;
  }
  engine::Dict attrs = engine::Dict::array();
  // The maximum alone decides whether a damage row appears, so 0 to 4 is still listed.
  if (item.phys_damage_max > 0) attrs.push_back(damage_row("Dano físico", item.phys_damage_min, item.phys_damage_max));
  if (item.magic_damage_max > 0)
    attrs.push_back(damage_row("Dano mágico", item.magic_damage_min, item.magic_damage_max));
  if (item.proj_damage_max > 0)
    attrs.push_back(damage_row("Dano à distância", item.proj_damage_min, item.proj_damage_max));
  if (item.phys_defense > 0) attrs.push_back(row("Def. física", item.phys_defense));
  if (item.magic_defense > 0) attrs.push_back(row("Def. mágica", item.magic_defense));
  for (const Name& b : BONUS) {
    const int v = engine::get_int(d, b.key, 0);
    // Only zero is skipped, so a negative bonus such as -3 gets its row, whereas the defence and
    // healing rows need a value above zero.
    if (v == 0) continue;
    engine::Dict r = row(b.text, v);
    if (b.key == PERCENT_BONUS) r["suffix"] = "%";
    attrs.push_back(std::move(r));
  }
  if (item.heal_hp > 0) attrs.push_back(row("Cura HP", item.heal_hp));
  if (item.heal_mp > 0) attrs.push_back(row("Cura MP", item.heal_mp));
  c["attrs"] = std::move(attrs);
  // The key is absent, not zero, when no price is asked for.
  if (with_price) c["price"] = item.get_sell_price();
  return c;
}

}  // namespace client
