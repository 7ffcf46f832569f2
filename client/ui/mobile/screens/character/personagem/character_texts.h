#pragma once
// The character screen's texts without widgets: the stats read with their
// fallbacks, the name, sub and context lines, the four derived values, the
// compact line of narrow screens and the combat sheet's list.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class CharacterTexts {
 public:
  static constexpr std::array<const char*, 3> DEF_KEYS{"physDefense", "physical_defense", "physDef"};
  static constexpr std::array<const char*, 3> MDEF_KEYS{"magicDefense", "magic_defense", "magicDef"};
  static constexpr std::array<const char*, 4> CRIT_KEYS{"critChancePct", "critChance", "crit_chance", "crit"};
  static constexpr std::array<const char*, 2> COOLDOWN_KEYS{"attackCooldownMs", "attack_cooldown_ms"};
  static constexpr const char* NONE = "—";

  struct Vitals {
    int64_t hp = 0, max_hp = 1, mp = 0, max_mp = 1, xp = 0, max_xp = 1;
    int64_t cooldown_ms = 0;
    int level = 1;
  };
  struct Cell {
    std::string caption, value;
  };

  // The first key present as a number (integer or real), else none.
  static std::optional<double> number(const engine::Dict& d, std::initializer_list<const char*> keys);
  static Vitals vitals(const engine::Dict& stats, const engine::Dict& record);
  // "" when neither the record nor the stats name a class.
  static std::string class_name(const engine::Dict& stats, const engine::Dict& record);
  static std::string subclass(const engine::Dict& stats, const engine::Dict& record);
  static std::string name_line(const engine::Dict& stats, const engine::Dict& record);
  static std::string sub_line(const engine::Dict& stats, const engine::Dict& record);
  static std::string context_line(const engine::Dict& stats, const engine::Dict& record);
  // The portrait's mark: the class name's first character.
  static std::string initial(const engine::Dict& stats, const engine::Dict& record);

  // "DEF FÍS", "DEF MÁG", "CRÍTICO", "ATQ A CADA": stats first, then the
  // sheet's defence and offence parts, else "—".
  static std::array<Cell, 4> derived(const engine::Dict& stats, const engine::Dict& sheet);
  // The attack cooldown as the "ATQ A CADA" cell finds it: never a 0 ms
  // it does not know.
  static std::string compact_line(const engine::Dict& stats, const engine::Dict& sheet = engine::Dict::object());
  // A sheet without an offence part is read as that part.
  static engine::Dict offense_of(const engine::Dict& sheet);
  static std::vector<Cell> combat(const engine::Dict& sheet);
  // Rounded to `decimals`, trailing zeros dropped, with a decimal comma.
  static std::string trimmed(double v, int decimals);
};

}  // namespace client
