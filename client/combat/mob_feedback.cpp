/*
 * Translates the fields of cast and tick messages into texts, elements, radii and scales, with a
 * fallback for input it does not know. Only DotTicks keeps state: one tick count shared by all
 * targets, plus a sum for each target.
 */
#include "client/combat/mob_feedback.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::mob_feedback {

std::string_view effect_text(std::string_view id) {
  for (const auto& [key, text] : EFFECT_TEXT)
    if (key == id) return text;
  return {};
}

std::string dot_element(std::string_view damage_type) {
  for (const auto& [key, el] : DOT_EL_BY_TYPE)
    if (key == damage_type) return std::string(el);
  return "bleed";
}

std::string cast_element(const std::string& element) {
  return element.empty() || element == "species" ? "none" : element;
}

double cast_radius(const engine::Dict& size) {
  if (!size.is_object()) return 0;
  // The first positive field wins. A tile is 16 px, and a length counts half: 6 tiles give 48.
  if (double r = engine::get_float(size, "radius_tiles", 0); r > 0) return r * 16;
  if (double r = engine::get_float(size, "outer_tiles", 0); r > 0) return r * 16;
  if (double r = engine::get_float(size, "length_tiles", 0); r > 0) return r * 8;
  return 0;
}

double cast_scale(double radius) { return radius > 0 ? std::clamp(radius / 40.0, 0.6, 3.0) : 1.0; }

std::string cast_text(const std::string& name, const std::string& skill_id) {
  return name.empty() ? engine::title_case(skill_id) : name;
}

std::vector<std::string> effect_ids(const engine::Dict& effects) {
  std::vector<std::string> out;
  if (!effects.is_array()) return out;
  for (const engine::Dict& e : effects) {
    if (out.size() >= EFFECTS_READ_MAX) break;
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

DotTicks::Outcome DotTicks::tick(uint64_t target, int amount, int64_t now_ms) {
  if (!_window_open || now_ms - _window_start > TICK_WINDOW_MS) {
    _window_open = true;
    _window_start = now_ms;
    _count = 0;
  }
  ++_count;
  if (_count <= DOT_AGG_N) return {Show::Single, amount};
  // Making room discards pending sums, but only when a new target arrives.
  if (_acc.size() > DOT_ACC_MAX && !_acc.count(target)) _acc.clear();
  Acc& a = _acc[target];
  a.amount += amount;
  // A target's first tick here shows at once. After that, ticks of 5 at 200 and 400 ms are
  // swallowed and one at 650 ms shows 15. A leftover sum waits for a later merged tick.
  if (a.flushed && now_ms - a.ms < DOT_AGG_MS) return {Show::Swallowed, 0};
  const int sum = a.amount;
  a = Acc{0, now_ms, true};
  return {Show::Merged, sum};
}

}  // namespace client::mob_feedback
