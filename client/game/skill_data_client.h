#pragma once
// The skill record of the whole client: the typed view of one skill
// dictionary of the server's skill list, with cooldown and kind questions.
// Integers are truncated toward zero, reals taken as they come.
#include <cstdint>
#include <string>

#include "engine/core/types.h"

namespace client {

class SkillDataClient {
 public:
  std::string id;
  // The Portuguese name the skill table gives for `id`, else the server's.
  std::string name;
  std::string description;
  std::string icon;
  std::string type = "active";
  std::string category = "magic";
  std::string element = "none";
  std::string target = "enemy_monster";
  std::string damage_type = "magic";
  int mana_cost = 0;
  int cooldown_ms = 1000;
  int range = 200;
  int slot = 0;
  int base_damage = 0;
  int base_heal = 0;
  double str_scale = 0.0, int_scale = 0.0, dex_scale = 0.0, agi_scale = 0.0, luk_scale = 0.0, vit_scale = 0.0;
  int required_level = 1;
  std::string required_class;
  std::string required_skill_id;
  int required_skill_level = 1;
  std::string awakens_from_id;
  int awakening_level = 0;
  std::string combo_element1, combo_element2;
  int dot_damage_per_tick = 0;
  int dot_tick_interval_ms = 1000;
  int dot_duration_ms = 5000;
  int dot_max_stacks = 3;
  double dot_str_scale = 0.0, dot_int_scale = 0.0, dot_dex_scale = 0.0, dot_agi_scale = 0.0;
  int buff_str = 0, buff_agi = 0, buff_dex = 0, buff_int = 0, buff_luk = 0, buff_vit = 0;
  int buff_max_hp = 0, buff_max_mp = 0;
  double buff_attack_speed_pct = 1.0, buff_cast_speed_pct = 1.0, buff_move_speed_pct = 1.0;
  double buff_crit_rate_pct = 0.0, buff_crit_dmg_pct = 0.0;
  int buff_duration_ms = 5000;
  int debuff_str = 0, debuff_agi = 0, debuff_dex = 0, debuff_int = 0, debuff_luk = 0, debuff_vit = 0;
  double debuff_move_speed_pct = 1.0, debuff_defense_pct = 1.0, debuff_attack_speed_pct = 1.0,
         debuff_cast_speed_pct = 1.0;
  double debuff_crit_rate_pct = 0.0;
  int debuff_duration_ms = 5000;
  int64_t last_used_ms = 0;  // a server clock reading, beyond the 32-bit range
  int cooldown_remaining_ms = 0;

  // Never fails; an empty dictionary gives the defaults.
  static SkillDataClient from_dict(const engine::Dict& d);

  // Share of the cooldown still to run when the list was sent, 0..1.
  double cooldown_progress() const;
  bool is_ready() const { return cooldown_remaining_ms <= 0; }
  bool is_awakening() const { return awakening_level > 0; }
  bool is_combo() const { return !combo_element1.empty() && !combo_element2.empty(); }
  bool is_dot() const;
  bool is_buff() const;
  bool is_debuff() const;
  bool is_passive() const;
};

}  // namespace client
