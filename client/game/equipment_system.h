#pragma once
// Effective attributes, defences and maximum health and mana from the items
// a hero wears, and a basic attack with the equipped weapon; client-side
// only (the server computes the real values).
#include <optional>
#include <string_view>
#include <utility>

#include "client/game/damage_system.h"
#include "client/game/game_item.h"
#include "engine/core/types.h"

namespace engine {
class Rng;
}

namespace client {

class EquipmentSystem {
 public:
  EquipmentSystem() = delete;

  // `items` is an array of item dictionaries; other entries are skipped.
  // The base attributes with "str", "agi", "dex", "int", "luk", "vit" raised
  // by the items' bonuses (a missing one starts at 0); other keys copied.
  static engine::Dict get_effective_stats(const engine::Dict& base, const engine::Dict& items);
  // (physical, magic) sums.
  static std::pair<int, int> get_effective_defense(const engine::Dict& items);
  // (vitality × 10 + 40 + health bonuses, intelligence × 5 + 10 + mana
  // bonuses) from the base values (10 each when missing).
  static std::pair<int, int> get_effective_max_resources(const engine::Dict& base, const engine::Dict& items);
  static std::optional<GameItem> get_equipped_weapon(const engine::Dict& items);
  // Without a weapon: the damage type of `damage_type_word`, range 1 to 3.
  static DamageSystem::DamageResult calculate_attack_damage(const engine::Dict& attacker,
                                                            const engine::Dict& attacker_items,
                                                            const engine::Dict& defender,
                                                            const engine::Dict& defender_items,
                                                            std::string_view damage_type_word = {},
                                                            engine::Rng* rng = nullptr);
};

}  // namespace client
