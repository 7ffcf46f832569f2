#pragma once
// One hit's damage worked out on the client (the server decides real hits):
// evasion, base roll, attribute bonus against defence, critical doubling.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/types.h"

namespace engine {
class Rng;
}

namespace client {

class DamageSystem {
 public:
  // Same order as GameItem::DamageType, so the two convert by position.
  enum class DamageType : uint8_t { PHYSICAL, MAGIC, PROJECTILE };

  struct DamageResult {
    int amount = 0;
    DamageType damage_type = DamageType::PHYSICAL;
    bool is_critical = false;
    bool evaded = false;
    // "DamageResult(amount=%d, type=%d, crit=%s, evaded=%s)"
    std::string to_string() const;
  };

  DamageSystem() = delete;

  // Attribute records hold "str", "agi", "dex", "int", "luk", "vit"; missing
  // keys count as 0. The draws come from `rng` in this order: evasion, base
  // damage, critical; without one, a freshly randomised generator is used.
  static DamageResult calculate(const engine::Dict& attacker, const engine::Dict& defender,
                                std::pair<int, int> weapon_range, std::pair<int, int> defences, DamageType type,
                                engine::Rng* rng = nullptr);
  static DamageResult calculate_spell(const engine::Dict& attacker, const engine::Dict& defender, int base_damage,
                                      std::pair<int, int> defences, engine::Rng* rng = nullptr);
  // Any case; any other word is PHYSICAL.
  static DamageType damage_type_from_string(std::string_view word);
  static std::string_view damage_type_name(DamageType type);
  static engine::Color damage_type_color(DamageType type);
};

}  // namespace client
