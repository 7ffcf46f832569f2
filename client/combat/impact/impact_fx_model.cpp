/*
 * Turns the impact settings into typed values and works out, from the facts of one hit, a complete
 * Plan of numbers for flash, recoil, pause, shake, stuck arrow and sounds. parse lays the file's
 * values over the defaults in Data, level folds the player's setting into one strength factor, and
 * plan carries that factor through weight, kind_of and mult. Only RateGate remembers anything
 * between calls; the other results depend on their arguments alone.
 */
#include "client/combat/impact/impact_fx_model.h"

#include <algorithm>
#include <cctype>

#include "engine/io/dict.h"

namespace client::impact {

namespace {

using engine::Dict;

double num(const Dict& d, std::string_view k, double def) {
  const Dict* v = engine::find(d, k);
  return v && v->is_number() ? v->get<double>() : def;
}
std::string text(const Dict& d, std::string_view k, const std::string& def) {
  const Dict* v = engine::find(d, k);
  return v && v->is_string() ? v->get<std::string>() : def;
}
bool flag(const Dict& d, std::string_view k, bool def) {
  const Dict* v = engine::find(d, k);
  return v && v->is_boolean() ? v->get<bool>() : def;
}
// A missing or mistyped key yields one shared empty object, so callers can chain lookups and loop
// over items() without a null check. Otherwise the reference points into d and is valid only as
// long as d is.
const Dict& object(const Dict& d, std::string_view k) {
  static const Dict empty = Dict::object();
  const Dict* v = engine::find(d, k);
  return v && v->is_object() ? *v : empty;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Data parse(const Dict& root) {
  Data d;
  if (!root.is_object()) return d;
  const Dict& s = object(root, "settings");
  d.intensity = num(s, "intensity", d.intensity);
  for (const auto& [k, v] : object(s, "levels").items())
    if (v.is_number()) d.levels[k] = v.get<double>();
  d.max_per_sec = int(num(s, "max_per_sec", d.max_per_sec));
  d.stuck_arrow_s = num(s, "stuck_arrow_s", d.stuck_arrow_s);
  for (const auto& [name, rec] : object(root, "kinds").items()) {
    if (!rec.is_object()) continue;
    // Starting from Kind's defaults lets a record name only what differs: one with just a flash
    // still gets recoil 5 and a 35 ms pause.
    Kind k;
    k.tmpl = text(rec, "template", k.tmpl);
    k.flash = num(rec, "flash", k.flash);
    k.recoil = num(rec, "recoil", k.recoil);
    k.recoil_s = num(rec, "recoil_s", k.recoil_s);
    k.hitstop_ms = num(rec, "hitstop_ms", k.hitstop_ms);
    k.shake = num(rec, "shake", k.shake);
    k.stick = flag(rec, "stick", k.stick);
    k.sound = text(rec, "sound", k.sound);
    d.kinds[name] = k;
  }
  const Dict& c = object(root, "crit");
  d.crit_mult = num(c, "mult", d.crit_mult);
  d.crit_template = text(c, "template", d.crit_template);
  d.crit_hitstop_add = num(c, "hitstop_add", d.crit_hitstop_add);
  d.crit_sound = text(c, "sound", d.crit_sound);
  const Dict& me = object(root, "target_is_me");
  d.me_shake_mult = num(me, "shake_mult", d.me_shake_mult);
  if (const Dict* v = engine::find(me, "sound"); v && v->is_string()) d.me_sound = v->get<std::string>();
  return d;
}

double level(const Data& d, const std::optional<std::string>& setting) {
  double lv = d.intensity;
  if (setting) {
    // A setting value without an entry in levels leaves the intensity as it is.
    auto it = d.levels.find(*setting);
    lv *= it == d.levels.end() ? 1.0 : it->second;
  }
  return lv;
}

// Times must not go backwards, since expiry stops at the first recent entry. A refused hit is not
// recorded and so does not prolong the wait, but criticals are: after 20 of them with max 16, five
// must expire before an ordinary hit passes.
bool RateGate::admit(int64_t now, bool crit, int max) {
  while (!_times.empty() && now - _times.front() >= 1000) _times.pop_front();
  if (int(_times.size()) >= max && !crit) return false;
  _times.push_back(now);
  return true;
}

double weight(int amount, int max_hp, bool crit, double lv) {
  // A quarter of the maximum health is full weight: 10 damage against 80 health gives 10 / 20 =
  // 0.5, or 0.85 when critical. Unknown health counts as 0.4. The strength is applied after the
  // clamp, so the result can exceed 1.
  double w = max_hp > 0 ? std::clamp(double(amount) / std::max(max_hp / 4.0, 1.0), 0.0, 1.0) : 0.4;
  if (crit) w = std::min(1.0, w + 0.35);
  return w * lv;
}

std::string kind_of(std::string_view dmg_type, bool own, std::string_view anim) {
  const std::string t = lower(dmg_type);
  if (t == "projectile") return "arrow";
  if (t == "magic") return "magic";
  if (own && anim == "thrust") return "pierce";
  return "slash";
}

double mult(double inten, double lv, bool crit, const Data& d) {
  return (0.75 + 0.5 * inten) * lv * (crit ? d.crit_mult : 1.0);
}

double flash_white(double lv) { return std::clamp(1.6 + 0.8 * lv, 1.6, 2.8); }

std::optional<Plan> plan(const Data& d, const Hit& h, double lv) {
  if (lv <= 0) return std::nullopt;
  Plan p;
  p.inten = weight(h.amount, h.max_hp, h.crit, lv);
  p.kind = kind_of(h.dmg_type, h.own_attacker, h.attack_anim);
  auto it = d.kinds.find(p.kind);
  if (it == d.kinds.end()) return std::nullopt;
  const Kind& k = it->second;
  p.mult = mult(p.inten, lv, h.crit, d);
  p.ctx_intensity = std::min(p.inten, 1.0);
  p.pscale = std::clamp(lv, 0.4, 1.6);
  p.tmpl = k.tmpl;
  if (h.crit) p.crit_tmpl = d.crit_template;
  p.flash_hold = k.flash * (h.crit ? 1.4 : 1.0);
  p.flash_level = flash_white(lv);
  p.recoil_px = k.recoil * p.mult;
  p.recoil_s = k.recoil_s;
  // The pause stays absent unless the local player struck someone else. With 35 ms, strength 1 and
  // weight 0.5 it is 35 × 1 × (0.7 + 0.3) = 35 ms.
  if (h.own_attacker && !h.target_is_me)
    p.hitstop_ms = (k.hitstop_ms + (h.crit ? d.crit_hitstop_add : 0)) * std::min(lv, 1.4) * (0.7 + 0.6 * p.inten);
  if (h.own_attacker || h.target_is_me) {
    p.shake_amp = k.shake * p.mult * (h.target_is_me ? d.me_shake_mult : 1.0);
    p.shake_s = 0.09 + 0.1 * p.inten;
  }
  p.stick = k.stick;
  p.stick_s = d.stuck_arrow_s;
  p.sound = h.target_is_me ? d.me_sound.value_or(k.sound) : k.sound;
  if (h.crit) p.crit_sound = d.crit_sound;
  return p;
}

engine::Color arrow_pixel(char c) {
  switch (c) {
    case 'F': return *engine::Color::from_html("#e8e4d0");
    case 'S': return *engine::Color::from_html("#8a5a2e");
    case 'H': return *engine::Color::from_html("#c4c8d0");
    default: return {0, 0, 0, 0};
  }
}

// Steps 9 px back against the flight and 14 px up: direction (1, 0) gives (-9, -14).
engine::Vector2 arrow_spot(engine::Vector2 dir) { return engine::Vector2{0, -14} - dir * 9.0f; }

}  // namespace client::impact
