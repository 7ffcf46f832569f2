/*
 * Reads effect records from server data and works out what the row shows: how many chips fit, what
 * the overflow chip says and how a tooltip counts down. These functions keep no state, so the
 * caller passes in sizes and elapsed time.
 */
#include "client/hud/bars/effect_row_model.h"

#include "engine/core/log.h"

#include <algorithm>

#include <fmt/printf.h>

#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

// Missing fields give one stack, a buff and no time limit; any kind other than "debuff" counts as
// a buff.
EffectRecord EffectRecord::from_dict(const engine::Dict& d) {
  EffectRecord e;
  e.name = engine::get_str(d, "name");
  e.debuff = engine::get_str(d, "kind", "buff") == "debuff";
  e.icon = engine::get_str(d, "icon");
  e.stacks = engine::get_int(d, "stacks", 1);
  e.remaining_ms = engine::get_int64(d, "remainingMs", 0);
  return e;
}

// "skill:abc" gives "abc". An icon without the prefix, or with nothing after it, gives an empty
// id, which the row takes as no skill.
std::string EffectRecord::skill_id() const {
  static constexpr std::string_view PREFIX = "skill:";
  if (!engine::starts_with(icon, PREFIX)) return {};
  return icon.substr(PREFIX.size());
}

std::string EffectRecord::letter() const {
  const std::string first = engine::first_char(name);
  return first.empty() ? "?" : engine::utf8_upper(first);
}

std::vector<EffectRecord> EffectRowModel::parse(const engine::Dict& effects) {
  std::vector<EffectRecord> out;
  // A faulty list or entry is skipped; it is told once per kind of fault,
  // not on every message that carries it.
  if (!effects.is_array()) {
    // Null means no list was sent and passes without a warning.
    if (!effects.is_null())
      engine::log_warning_once("effects:list", "[EffectRow] Lista de efeitos ignorada: não é uma lista");
    return out;
  }
  for (const engine::Dict& e : effects) {
    if (e.is_object())
      out.push_back(EffectRecord::from_dict(e));
    else
      engine::log_warning_once("effects:entry", "[EffectRow] Efeito ignorado: entrada que não é um registro");
  }
  return out;
}

// Drops chips one at a time until the row fits, counting the overflow chip as soon as one is
// dropped. Say SPACING is 2 and MAX_SHOWN at least 5: five 20 px chips take 108 px. For a width of
// 70, showing 4 still takes 108 because of the overflow chip, 3 takes 86 and 2 takes 64, so 2 are
// shown and 3 overflow.
EffectRowLayout EffectRowModel::layout(int count, int chip, int max_width) {
  EffectRowLayout l;
  count = std::max(0, count);
  chip = std::max(1, chip);
  int shown = std::min(count, MAX_SHOWN);
  for (;;) {
    const int chips = shown + (count > shown ? 1 : 0);
    const int width = chips * chip + std::max(0, chips - 1) * SPACING;
    if (max_width <= 0 || shown <= 1 || width <= max_width) break;
    --shown;
  }
  l.shown = shown;
  l.overflow = count - shown;
  // A limited row needs room for two chips and the gap between them, whatever the count; below
  // that it is hidden.
  l.visible = count > 0 && (max_width <= 0 || max_width >= chip * 2 + SPACING);
  return l;
}

std::string EffectRowModel::overflow_text(int overflow) { return fmt::sprintf("+%d", overflow); }

std::string EffectRowModel::overflow_tooltip(const std::vector<EffectRecord>& effects, int first) {
  std::string out;
  for (int i = std::max(0, first); i < static_cast<int>(effects.size()); ++i) {
    if (!out.empty()) out += '\n';
    out += effects[i].name;
  }
  return out;
}

// An effect without a time limit gives its plain name; no value means the time has run out, and
// the row hides the chip.
std::optional<std::string> EffectRowModel::countdown_tooltip(const EffectRecord& e, int64_t elapsed_ms) {
  if (e.remaining_ms <= 0) return e.name;
  const int64_t left = e.remaining_ms - elapsed_ms;
  if (left <= 0) return std::nullopt;
  // 1 ms left reads as 1 s, 1500 ms and 2000 ms both as 2 s, so a running effect never shows 0 s.
  const int64_t secs = (left + 999) / 1000;  // whole seconds, rounded up
  return fmt::sprintf("%s (%ds)", e.name, secs);
}

}  // namespace client
