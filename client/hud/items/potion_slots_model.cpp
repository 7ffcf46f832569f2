/*
 * Holds the rules of the potion slots without widgets: which bag entries are potions, which one to
 * use, what each server answer means and where the slots go. item_used() and item_error() write
 * the cooldown state, an end time and a length per kind, and time_left_ms(), shade_fraction() and
 * redraw_until() read it. Callers pass in the time, and it has to come from one clock, as end
 * times are stored in its milliseconds.
 */
#include "client/hud/items/potion_slots_model.h"

#include <algorithm>
#include <cmath>

#include "client/game/dict_keys.h"
#include "client/tokens/palette.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

namespace {
const char* word(PotionSlotsModel::Kind k) { return k == PotionSlotsModel::HEALTH ? "vida" : "mana"; }
double heal(const engine::Dict& e, PotionSlotsModel::Kind k) {
  return engine::get_float(e, k == PotionSlotsModel::HEALTH ? "healHp" : "healMp");
}
double heal_pct(const engine::Dict& e, PotionSlotsModel::Kind k) {
  return engine::get_float(e, k == PotionSlotsModel::HEALTH ? "healHpPct" : "healMpPct");
}
// Rounds up: 1 and 1000 give 1, 1001 gives 2.
int64_t ceil_seconds(int64_t ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }
}  // namespace

// A consumable that restores both health and mana passes for both kinds, so it can appear in both
// slots and is counted in each.
bool PotionSlotsModel::is_potion(const engine::Dict& entry, Kind kind) {
  if (!entry.is_object()) return false;
  const std::string type = engine::utf8_lower(dict_keys::first_text(entry, {"itemTypeStr", "item_type"}));
  return type == "consumable" && (heal(entry, kind) > 0 || heal_pct(entry, kind) > 0);
}

std::optional<size_t> PotionSlotsModel::choose(const engine::Dict& bag, Kind kind) {
  if (!bag.is_array()) return std::nullopt;
  std::optional<size_t> best;
  double best_score = 0;
  for (size_t i = 0; i < bag.size(); ++i) {
    if (!is_potion(bag[i], kind)) continue;
    // Flat and percentage healing are weighed on one scale: a percentage value of 0.3 scores 300
    // and beats a flat 250. On a tie the earlier entry stays, because only a higher score replaces
    // it.
    const double score = heal(bag[i], kind) + heal_pct(bag[i], kind) * 1000;
    if (!best || score > best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

int64_t PotionSlotsModel::count(const engine::Dict& bag, Kind kind) {
  int64_t n = 0;
  if (!bag.is_array()) return 0;
  for (const engine::Dict& e : bag)
    if (is_potion(e, kind)) n += engine::get_int64(e, "quantity", 1);
  return n;
}

std::vector<PotionSlotsModel::Notice> PotionSlotsModel::item_used(const engine::Dict& payload, int64_t now_ms) {
  std::vector<Notice> out;
  // Each healed kind gets this cooldown separately. The length is stored with the end because the
  // shade needs the whole span as well as the rest.
  const int64_t cooldown = engine::get_int64(payload, "cooldownMs", DEFAULT_COOLDOWN_MS);
  const int64_t hp = engine::get_int64(payload, "healHp", 0), mp = engine::get_int64(payload, "healMp", 0);
  if (hp > 0) {
    _end[HEALTH] = now_ms + cooldown;
    _length[HEALTH] = cooldown;
    out.push_back({"+" + std::to_string(hp) + " vida", Palette::DMG_HEAL});
  }
  if (mp > 0) {
    _end[MANA] = now_ms + cooldown;
    _length[MANA] = cooldown;
    out.push_back({"+" + std::to_string(mp) + " mana", Palette::DMG_MANA});
  }
  return out;
}

PotionSlotsModel::Notice PotionSlotsModel::item_error(const engine::Dict& payload, const engine::Dict& bag,
                                                      int64_t now_ms) {
  // Health is the answer when the id is empty or not in the bag, and also for a potion that heals
  // both.
  Kind kind = HEALTH;
  const std::string id = engine::get_id_str(payload, "itemId");
  if (bag.is_array())
    for (const engine::Dict& e : bag)
      if (e.is_object() && !id.empty() && engine::get_id_str(e, "id") == id) {
        kind = heal(e, HEALTH) > 0 || heal_pct(e, HEALTH) > 0 ? HEALTH : MANA;
        break;
      }
  const std::string reason = engine::get_str(payload, "reason");
  if (reason == "dead") return {"Você está morto.", Palette::NEGATIVE};
  if (reason == "full") return {kind == HEALTH ? "Vida cheia." : "Mana cheia.", Palette::TEXT_DIM};
  if (reason == "cooldown") {
    const int64_t left = std::max<int64_t>(0, engine::get_int64(payload, "cooldownRemainingMs", 0));
    // Only the end moves to the server's figure; the length stays that of the last use. After a
    // 10000 ms cooldown, a remainder of 4000 shades 0.4 of the slot.
    _end[kind] = now_ms + left;
    return {"Poção em recarga " + std::to_string(ceil_seconds(left)) + " s.", Palette::TEXT_DIM};
  }
  return {"Não deu para usar a poção.", Palette::TEXT_DIM};
}

PotionSlotsModel::Notice PotionSlotsModel::none_of(Kind kind) {
  return {std::string("Sem poção de ") + word(kind) + ".", Palette::TEXT_DIM};
}

int64_t PotionSlotsModel::time_left_ms(Kind kind, int64_t now_ms) const { return std::max<int64_t>(0, _end[kind] - now_ms); }

// The length is raised to at least 1 to avoid dividing by zero, and the clamp keeps a remainder
// longer than the stored length at a full shade.
float PotionSlotsModel::shade_fraction(Kind kind, int64_t now_ms) const {
  const double length = static_cast<double>(std::max<int64_t>(1, _length[kind]));
  return static_cast<float>(std::clamp(static_cast<double>(time_left_ms(kind, now_ms)) / length, 0.0, 1.0));
}

// The later of the two ends, plus 100 ms so that a frame after the end can clear the shade.
int64_t PotionSlotsModel::redraw_until() const { return std::max(_end[0], _end[1]) + 100; }

engine::Vector2 PotionSlotsModel::place(std::optional<engine::Rect2> bar, bool touch, engine::Vector2 viewport) {
  if (bar && touch) {
    // The inner max keeps the upper bound from falling below 8 on a narrow viewport; std::clamp is
    // undefined when its bounds are reversed.
    const float x = std::clamp(bar->end().x - SIZE.x - 24, 8.0f, std::max(8.0f, viewport.x - SIZE.x - 8));
    return {x, bar->position.y - 50};
  }
  // To the right of the bar with bottom edges level: a bar ending at x 800 puts the slots at 856.
  if (bar) return {bar->end().x + 56, bar->end().y - SIZE.y};
  // No bar to follow: a 1280 by 720 viewport gives (890, 642).
  return {viewport.x / 2 + 250, viewport.y - 78};
}

}  // namespace client
