/*
 * Turns a server's cast record into what the client draws. CastRecord::from() fills the record,
 * intensity() grades the hit from 0 to 1, and numbers() takes such a grade to build the damage,
 * miss and heal texts and the camera shake. RecentCasts spots repeats by key and time, while
 * basic_form() trims an effect template for basic attacks. Only RecentCasts keeps state between
 * calls.
 */
#include "client/combat/cast_display.h"

#include <algorithm>
#include <cmath>

#include "engine/io/dict.h"

namespace client::cast_display {

namespace {

// Buff and dot times may have no value at all, where the record's other numbers fall back to a
// default.
std::optional<int> opt_int(const engine::Dict& d, const char* key) {
  if (!engine::get_integral(d, key)) return std::nullopt;
  return engine::get_int(d, key, 0);
}

engine::Dict filtered(const engine::Dict& layers) {
  engine::Dict out = engine::Dict::array();
  if (!layers.is_array()) return out;
  for (const engine::Dict& src : layers) {
    if (!src.is_object()) continue;
    const std::string type = engine::get_str(src, "type");
    if (std::find(BASIC_DROP.begin(), BASIC_DROP.end(), type) != BASIC_DROP.end()) continue;
    engine::Dict L = src;
    if (type == "sprite") {
      L["scale"] = engine::get_float(src, "scale", 1.0) * 0.4;
    } else if (type == "projectile") {
      L["count"] = 1;
      L["size"] = engine::get_float(src, "size", 6.0) * 0.85;
      // A projectile carries its own layer list for the impact, so the same drops and shrinking
      // are applied to it recursively.
      if (const engine::Dict* imp = engine::find(src, "impact")) L["impact"] = filtered(*imp);
    } else {
      for (const auto& [name, factor] : BASIC_SHRINK)
        if (type == name) {
          // A layer without a numeric radius goes through unscaled.
          if (const engine::Dict* r = engine::find(src, "r"); r && r->is_number())
            L["r"] = engine::as_float(*r) * factor;
        }
    }
    out.push_back(std::move(L));
  }
  return out;
}

}  // namespace

CastRecord CastRecord::from(const engine::Dict& d) {
  CastRecord r;
  r.skill_id = engine::get_str(d, "skillId");
  r.caster_name = engine::get_str(d, "casterName");
  r.caster_id = engine::get_id_str(d, "casterId");
  r.target_id = engine::get_id_str(d, "targetId");
  r.target_name = engine::get_str(d, "targetName");
  r.target_type = engine::get_str(d, "targetType", "monster");
  r.has_target_x = engine::find(d, "targetX") && engine::find(d, "targetX")->is_number();
  r.target_point = {float(engine::get_float(d, "targetX", 0)), float(engine::get_float(d, "targetY", 0))};
  r.element = engine::get_str(d, "element");
  r.target_mode = engine::get_str(d, "targetMode");
  r.radius = engine::get_float(d, "radius", 0);
  r.damage = engine::get_int(d, "damage", 0);
  r.heal = engine::get_int(d, "heal", 0);
  r.crit = engine::get_bool(d, "isCrit", false);
  r.evaded = engine::get_bool(d, "evaded", false);
  r.target_max_hp = engine::get_int(d, "targetMaxHp", 0);
  r.dot_applied = engine::get_bool(d, "dotApplied", false);
  r.debuff_applied = engine::get_bool(d, "debuffApplied", false);
  r.buff_ms = opt_int(d, "buffDurationMs");
  r.dot_ms = opt_int(d, "dotDurationMs");
  r.debuff_ms = engine::get_int(d, "debuffDurationMs", 0);
  r.no_anim = engine::get_bool(d, "noAnim", false);
  r.zone = engine::get_bool(d, "zone", false);
  r.duration_ms = engine::get_int(d, "durationMs", 0);
  r.zone_duration_ms = engine::get_int(d, "zoneDurationMs", 0);
  // A missing x leaves caster_point empty, while a missing y alone counts as 0.
  if (const engine::Dict* x = engine::find(d, "casterX"); x && x->is_number())
    r.caster_point = engine::Vector2(float(engine::as_float(*x)), float(engine::get_float(d, "casterY", 0)));
  r.dir = engine::get_str(d, "dir");
  return r;
}

bool CastRecord::ground_point_counts() const {
  return has_target_x && !(target_point.x == 0 && target_point.y == 0) &&
         (target_type == "monster" || target_type == "ground");
}

double intensity(const CastRecord& r) {
  double k = 0.4;
  // With 400 maximum health a quarter is 100, so 50 damage gives 0.5, and a crit makes it 0.85.
  // The floor of 1 keeps the divisor from dropping below one for tiny health values.
  if (r.target_max_hp > 0) k = std::clamp(r.damage / std::max(r.target_max_hp * 0.25, 1.0), 0.0, 1.0);
  if (r.crit) k = std::min(1.0, k + 0.35);
  return k;
}

bool RecentCasts::repeat(const std::string& key, int64_t now_ms) {
  auto it = _times.find(key);
  // Decided before the map may be cleared, as clearing invalidates the iterator.
  const bool rep = it != _times.end() && now_ms - it->second < AREA_WINDOW_MS;
  if (_times.size() > RECENT_MAX) _times.clear();
  // Stored for repeats too, so the window slides: with casts at 0, 300 and 600 ms, both later ones
  // are repeats.
  _times[key] = now_ms;
  return rep;
}

bool damage_category(std::string_view category) {
  return std::find(DAMAGE_CATEGORIES.begin(), DAMAGE_CATEGORIES.end(), category) != DAMAGE_CATEGORIES.end();
}

Numbers numbers(const CastRecord& r, bool own, bool have_target, const std::string& category, engine::Color c1,
                double k) {
  Numbers out;
  if (r.damage > 0 && have_target && !r.evaded) {
    Number n;
    n.kind = r.crit ? "crit" : "dmg";
    n.text = std::to_string(r.damage) + (r.crit ? "!" : "");
    n.color = c1.lerp(engine::Color::white(), 0.3f);
    n.raise = 34;
    n.size = 1.0 + std::min(0.35, k * 0.35);
    out.damage = n;
    // With 1000 maximum health, 200 damage passes the mark of 180; with unknown health no hit is
    // big.
    const bool big = r.target_max_hp > 0 && r.damage >= r.target_max_hp * BIG_HIT_PCT;
    if (own && (r.crit || big)) {
      out.shake = true;
      out.shake_amp = r.crit ? 3.0 : 2.6;
      // A crit on unknown health has an intensity of 0.4 + 0.35 = 0.75, enough to pulse.
      out.pulse = r.crit && k > 0.6;
    }
  } else if (have_target && (r.evaded || (r.damage == 0 && damage_category(category) && !r.dot_applied &&
                                          !r.debuff_applied))) {
    // Without an evade, zero damage is a miss only for a damaging category, and not when the cast
    // left a dot or debuff.
    out.damage = Number{"miss", "miss", MISS_COLOR, 30, 1.0};
  }
  if (r.heal > 0) out.heal = Number{"heal", "+" + std::to_string(r.heal), HEAL_COLOR, 0, 1.0};
  return out;
}

std::string basic_icon(std::string_view klass) {
  for (const auto& [k, skill] : BASIC_DEFAULT_ICON)
    if (k == klass) return std::string(skill);
  return "";
}

engine::Dict basic_form(const engine::Dict& tmpl) {
  engine::Dict out = tmpl.is_object() ? tmpl : engine::Dict::object();
  out["windup"] = 0;
  out["layers"] = filtered(engine::array_ref(tmpl, "layers"));
  return out;
}

}  // namespace client::cast_display
