/*
 * Adds up what a list of worn items gives and feeds it into attributes, defences, maximum
 * resources and a basic attack. The summing functions share one helper that turns each dictionary
 * into an item record; they add in 64 bits and narrow to int at the end. The attack takes its
 * range and type from the attacker's weapon and its defence from the defender's items. Nothing is
 * kept between calls.
 */
#include "client/game/equipment_system.h"

#include <algorithm>

#include "engine/io/dict.h"

namespace client {

namespace {

template <class Fn>
void each_item(const engine::Dict& items, Fn&& fn) {
  if (!items.is_array()) return;
  for (const engine::Dict& d : items)
    if (d.is_object()) fn(GameItem::from_dict(d));
}

int clamp_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

engine::Dict EquipmentSystem::get_effective_stats(const engine::Dict& base, const engine::Dict& items) {
  engine::Dict out = base.is_object() ? base : engine::Dict::object();
  int64_t sums[6] = {};
  each_item(items, [&](const GameItem& it) {
    sums[0] += it.bonus_str;
    sums[1] += it.bonus_agi;
    sums[2] += it.bonus_dex;
    sums[3] += it.bonus_int;
    sums[4] += it.bonus_luk;
    sums[5] += it.bonus_vit;
  });
  // Same order as the sums above, since one index serves both: 2 is dex in each.
  static constexpr const char* KEYS[6] = {"str", "agi", "dex", "int", "luk", "vit"};
  for (int i = 0; i < 6; ++i) out[KEYS[i]] = clamp_int(engine::get_int(base, KEYS[i], 0) + sums[i]);
  return out;
}

std::pair<int, int> EquipmentSystem::get_effective_defense(const engine::Dict& items) {
  int64_t phys = 0, magic = 0;
  each_item(items, [&](const GameItem& it) {
    phys += it.phys_defense;
    magic += it.magic_defense;
  });
  return {clamp_int(phys), clamp_int(magic)};
}

std::pair<int, int> EquipmentSystem::get_effective_max_resources(const engine::Dict& base, const engine::Dict& items) {
  int64_t hp = 0, mp = 0;
  each_item(items, [&](const GameItem& it) {
    hp += it.bonus_max_hp;
    mp += it.bonus_max_mp;
  });
  // The items' vit and int bonuses do not count here unless `base` already includes them. With
  // neither key and no items the result is 10 × 10 + 40 = 140 and 10 × 5 + 10 = 60.
  const int64_t vit = engine::get_int(base, "vit", 10), intel = engine::get_int(base, "int", 10);
  return {clamp_int(vit * 10 + 40 + hp), clamp_int(intel * 5 + 10 + mp)};
}

std::optional<GameItem> EquipmentSystem::get_equipped_weapon(const engine::Dict& items) {
  if (!items.is_array()) return std::nullopt;
  // The first weapon in array order wins; what decides is the equip slot, not the item type.
  for (const engine::Dict& d : items) {
    if (!d.is_object()) continue;
    GameItem it = GameItem::from_dict(d);
    if (it.is_weapon()) return it;
  }
  return std::nullopt;
}

DamageSystem::DamageResult EquipmentSystem::calculate_attack_damage(const engine::Dict& attacker,
                                                                    const engine::Dict& attacker_items,
                                                                    const engine::Dict& defender,
                                                                    const engine::Dict& defender_items,
                                                                    std::string_view damage_type_word,
                                                                    engine::Rng* rng) {
  DamageSystem::DamageType type;
  std::pair<int, int> range;
  if (auto weapon = get_equipped_weapon(attacker_items)) {
    // The cast carries the bare number across, so both enums must number their damage types alike.
    type = static_cast<DamageSystem::DamageType>(weapon->get_damage_type_enum());
    range = weapon->get_damage_range();
  } else {
    type = DamageSystem::damage_type_from_string(damage_type_word);
    range = {1, 3};
  }
  return DamageSystem::calculate(attacker, defender, range, get_effective_defense(defender_items), type, rng);
}

}  // namespace client
