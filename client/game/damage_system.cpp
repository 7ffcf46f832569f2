/*
 * Works out one hit in a fixed chain: evasion, base roll, attribute bonus, critical, then defence.
 * Spells run through the same chain with a fixed base. The class keeps no state; the outcome
 * depends on the arguments and the generator's draws. Type words, names and colours come from
 * GameItem, through casts between the two enums.
 */
#include "client/game/damage_system.h"

#include <optional>

#include "client/game/game_item.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"

namespace client {

namespace {
GameItem::DamageType as_item_type(DamageSystem::DamageType t) { return static_cast<GameItem::DamageType>(t); }
}  // namespace

std::string DamageSystem::DamageResult::to_string() const {
  return "DamageResult(amount=" + std::to_string(amount) + ", type=" + std::to_string(static_cast<int>(damage_type)) +
         ", crit=" + (is_critical ? "true" : "false") + ", evaded=" + (evaded ? "true" : "false") + ")";
}

DamageSystem::DamageResult DamageSystem::calculate(const engine::Dict& attacker, const engine::Dict& defender,
                                                   std::pair<int, int> weapon_range, std::pair<int, int> defences,
                                                   DamageType type, engine::Rng* rng) {
  // Declared outside the branch so that the generator `rng` points to lives until the last draw.
  std::optional<engine::Rng> own;
  if (!rng) {
    own.emplace(0);
    own->randomize();
    rng = &*own;
  }
  auto attr = [](const engine::Dict& d, const char* key) { return static_cast<int64_t>(engine::get_int(d, key, 0)); };
  DamageResult result;
  result.damage_type = type;

  // Agility 50 gives 0.15. An evaded hit returns at once with amount 0, so it takes no base or
  // critical draw from a shared generator.
  const double evade_chance = static_cast<double>(attr(defender, "agi")) * 0.003;
  if (rng->randf() < evade_chance) {
    result.evaded = true;
    return result;
  }
  const int64_t base = rng->randi_range(weapon_range.first, weapon_range.second);
  int64_t bonus = 0, defence = 0;
  // The type picks the attributes and which half of `defences` counts: first for physical and
  // projectile, second for magic. Each scaled attribute loses its fraction before it is added, so
  // str 15 gives 22, not 22.5.
  switch (type) {
    case DamageType::PHYSICAL:
      bonus = static_cast<int64_t>(attr(attacker, "str") * 1.5);
      defence = defences.first + static_cast<int64_t>(attr(defender, "vit") * 0.5);
      break;
    case DamageType::MAGIC:
      bonus = static_cast<int64_t>(attr(attacker, "int") * 1.8);
      defence = defences.second + static_cast<int64_t>(attr(defender, "int") * 0.3);
      break;
    case DamageType::PROJECTILE:
      bonus = static_cast<int64_t>(attr(attacker, "dex") * 1.5);
      defence = defences.first + static_cast<int64_t>(attr(defender, "agi") * 0.3);
      break;
  }
  int64_t total = base + bonus;
  // Luck 20 with agility 10 gives 0.1 + 0.02 = 0.12.
  const double crit_chance = attr(attacker, "luk") * 0.005 + attr(attacker, "agi") * 0.002;
  if (rng->randf() < crit_chance) {
    result.is_critical = true;
    // Doubled before defence comes off: base 10, bonus 22 and defence 9 give 64 - 9 = 55, not 46.
    total *= 2;
  }
  // A hit that lands deals at least 1, however high the defence. The sum stays in 64 bits until it
  // is capped, so the cast to int cannot overflow.
  const int64_t amount = std::max<int64_t>(1, total - defence);
  result.amount = static_cast<int>(std::min<int64_t>(amount, INT32_MAX));
  return result;
}

DamageSystem::DamageResult DamageSystem::calculate_spell(const engine::Dict& attacker, const engine::Dict& defender,
                                                         int base_damage, std::pair<int, int> defences,
                                                         engine::Rng* rng) {
  // Equal range ends pin the base roll to base_damage; evasion and criticals still apply.
  return calculate(attacker, defender, {base_damage, base_damage}, defences, DamageType::MAGIC, rng);
}

DamageSystem::DamageType DamageSystem::damage_type_from_string(std::string_view word) {
  return static_cast<DamageType>(GameItem::damage_type_from_string(word));
}

std::string_view DamageSystem::damage_type_name(DamageType type) {
  return GameItem::damage_type_name(as_item_type(type));
}

engine::Color DamageSystem::damage_type_color(DamageType type) {
  return GameItem::damage_type_color(as_item_type(type));
}

}  // namespace client
