/*
 * Turns one skill dictionary into a typed record and answers a few questions about it. from_dict
 * gives every field a fallback, so a sparse dictionary still yields a complete record. The queries
 * work on the copied values alone and read no clock, so cooldown progress is only as fresh as the
 * last value stored in cooldown_remaining_ms.
 */
#include "client/game/skill_data_client.h"

#include <algorithm>

#include "client/util/i18n_pt.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

SkillDataClient SkillDataClient::from_dict(const engine::Dict& d) {
  using engine::get_float;
  using engine::get_int;
  using engine::get_str;
  SkillDataClient s;
  s.id = get_str(d, "id", "");
  // Needs the id set on the line above: the lookup takes the id together with the name that was
  // sent, and run earlier it would get an empty id.
  s.name = I18nPt::skill(s.id, get_str(d, "name", ""));
  s.description = get_str(d, "description", "");
  s.icon = get_str(d, "icon", "");
  s.type = get_str(d, "type", "active");
  s.category = get_str(d, "category", "magic");
  s.element = get_str(d, "element", "none");
  s.target = get_str(d, "target", "enemy_monster");
  s.damage_type = get_str(d, "damageType", "magic");
  s.mana_cost = get_int(d, "manaCost", 0);
  // A skill sent without a cooldown counts as having one of 1000 ms, not none; only an explicit 0
  // gives a skill without cooldown.
  s.cooldown_ms = get_int(d, "cooldownMs", 1000);
  s.range = get_int(d, "range", 200);
  s.slot = get_int(d, "slot", 0);
  s.base_damage = get_int(d, "baseDamage", 0);
  s.base_heal = get_int(d, "baseHeal", 0);
  s.str_scale = get_float(d, "strScale", 0.0);
  s.int_scale = get_float(d, "intScale", 0.0);
  s.dex_scale = get_float(d, "dexScale", 0.0);
  s.agi_scale = get_float(d, "agiScale", 0.0);
  s.luk_scale = get_float(d, "lukScale", 0.0);
  s.vit_scale = get_float(d, "vitScale", 0.0);
  s.required_level = get_int(d, "requiredLevel", 1);
  s.required_class = get_str(d, "requiredClass", "");
  s.required_skill_id = get_str(d, "requiredSkillId", "");
  s.required_skill_level = get_int(d, "requiredSkillLevel", 1);
  s.awakens_from_id = get_str(d, "awakensFromId", "");
  s.awakening_level = get_int(d, "awakeningLevel", 0);
  s.combo_element1 = get_str(d, "comboElement1", "");
  s.combo_element2 = get_str(d, "comboElement2", "");
  s.dot_damage_per_tick = get_int(d, "dotDamagePerTick", 0);
  // With the three timing and stack defaults, an effect lasts 5000 ms at 1000 ms a tick, which is
  // five intervals, and holds up to 3 stacks.
  s.dot_tick_interval_ms = get_int(d, "dotTickIntervalMs", 1000);
  s.dot_duration_ms = get_int(d, "dotDurationMs", 5000);
  s.dot_max_stacks = get_int(d, "dotMaxStacks", 3);
  s.dot_str_scale = get_float(d, "dotStrScale", 0.0);
  s.dot_int_scale = get_float(d, "dotIntScale", 0.0);
  s.dot_dex_scale = get_float(d, "dotDexScale", 0.0);
  s.dot_agi_scale = get_float(d, "dotAgiScale", 0.0);
  s.buff_str = get_int(d, "buffStr", 0);
  s.buff_agi = get_int(d, "buffAgi", 0);
  s.buff_dex = get_int(d, "buffDex", 0);
  s.buff_int = get_int(d, "buffInt", 0);
  s.buff_luk = get_int(d, "buffLuk", 0);
  s.buff_vit = get_int(d, "buffVit", 0);
  s.buff_max_hp = get_int(d, "buffMaxHp", 0);
  s.buff_max_mp = get_int(d, "buffMaxMp", 0);
  // The speed values fall back to 1.0 but the crit values below to 0.0, so a new field must take
  // the default of its own group.
  s.buff_attack_speed_pct = get_float(d, "buffAttackSpeedPct", 1.0);
  s.buff_cast_speed_pct = get_float(d, "buffCastSpeedPct", 1.0);
  s.buff_move_speed_pct = get_float(d, "buffMoveSpeedPct", 1.0);
  s.buff_crit_rate_pct = get_float(d, "buffCritRatePct", 0.0);
  s.buff_crit_dmg_pct = get_float(d, "buffCritDmgPct", 0.0);
  s.buff_duration_ms = get_int(d, "buffDurationMs", 5000);
  s.debuff_str = get_int(d, "debuffStr", 0);
  s.debuff_agi = get_int(d, "debuffAgi", 0);
  s.debuff_dex = get_int(d, "debuffDex", 0);
  s.debuff_int = get_int(d, "debuffInt", 0);
  s.debuff_luk = get_int(d, "debuffLuk", 0);
  s.debuff_vit = get_int(d, "debuffVit", 0);
  // Same split as for the buffs: speed and defense fall back to 1.0, crit rate to 0.0.
  s.debuff_move_speed_pct = get_float(d, "debuffMoveSpeedPct", 1.0);
  s.debuff_defense_pct = get_float(d, "debuffDefensePct", 1.0);
  s.debuff_attack_speed_pct = get_float(d, "debuffAttackSpeedPct", 1.0);
  s.debuff_cast_speed_pct = get_float(d, "debuffCastSpeedPct", 1.0);
  s.debuff_crit_rate_pct = get_float(d, "debuffCritRatePct", 0.0);
  s.debuff_duration_ms = get_int(d, "debuffDurationMs", 5000);
  // Read as 64 bits because a count of milliseconds outgrows a signed 32-bit int after about 24.8
  // days.
  s.last_used_ms = engine::get_int64(d, "lastUsedMs", 0);
  s.cooldown_remaining_ms = get_int(d, "cooldownRemainingMs", 0);
  return s;
}

// Gives the share still to wait, not the share done: 250 ms left of 1000 gives 0.25, and a ready
// skill gives 0.
double SkillDataClient::cooldown_progress() const {
  // Keeps a zero length out of the division below.
  if (cooldown_ms <= 0) return 0.0;
  // Both sides are cast because integer division would turn 250 / 1000 into 0; the clamp covers a
  // remaining time longer than the length, or a negative one.
  return std::clamp(static_cast<double>(cooldown_remaining_ms) / static_cast<double>(cooldown_ms), 0.0, 1.0);
}

bool SkillDataClient::is_dot() const { return engine::utf8_lower(category) == "dot"; }
bool SkillDataClient::is_buff() const { return engine::utf8_lower(category) == "buff"; }
bool SkillDataClient::is_debuff() const { return engine::utf8_lower(category) == "debuff"; }
// Looks at type where the three tests above look at category, so a skill can be passive and a buff
// at once.
bool SkillDataClient::is_passive() const { return engine::utf8_lower(type) == "passive"; }

}  // namespace client
