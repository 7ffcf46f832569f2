/*
 * Turns skill records into bar entries and works out the texts, looks and geometry a slot row is
 * drawn with. Both fill and apply_hotbar pass records through from_skill_data, which takes the key
 * text from the record's slot, so the slot has to be right before the conversion. The sizing
 * functions build on one another: touch_place starts from fit_scale and squeezes further. Only
 * LongPress keeps state between calls, and it expects press, then wait_ended or release.
 */
#include "client/hud/bars/ability_bar_model.h"

#include <algorithm>
#include <cmath>

#include "client/game/skill_data_client.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace client {

AbilityData AbilityData::from_skill_data(const SkillDataClient& r) {
  AbilityData a;
  a.id = r.id;
  a.display_name = r.name;
  a.description = r.description;
  a.icon_key = r.icon;
  a.mana_cost = r.mana_cost;
  // Dividing by a double keeps the fraction: 1500 ms becomes 1.5 s, not 1.
  a.cooldown = r.cooldown_ms / 1000.0;
  a.key = AbilityBarModel::key_text(r.slot);
  a.element = r.element;
  a.category = r.category;
  a.required_level = r.required_level;
  a.awakening_level = r.awakening_level;
  return a;
}

std::string AbilityBarModel::key_text(int position) {
  static constexpr const char* PREFIX[] = {"", "S", "C"};
  // Position 10 gives bar 1 and column 3, so "S3".
  const int bar = std::clamp(position / COLS, 0, 2);
  return std::string(PREFIX[bar]) + std::to_string(position % COLS + 1);
}

AbilityBarModel::Entries AbilityBarModel::fill(const std::vector<SkillDataClient>& records) {
  Entries out;
  for (const SkillDataClient& r : records) out[std::clamp(r.slot, 0, COLS - 1)] = AbilityData::from_skill_data(r);
  return out;
}

AbilityBarModel::Entries AbilityBarModel::apply_hotbar(std::vector<SkillDataClient>& records,
                                                       const std::array<std::string, COLS>& hotbar) {
  // A slot of -1 also means "not placed yet" in the search below; a slot left over from before
  // would make its record be skipped. One record whose id stands in two columns therefore fills
  // only the first.
  for (SkillDataClient& r : records) r.slot = -1;
  Entries out;
  for (int i = 0; i < COLS; ++i) {
    if (hotbar[i].empty()) continue;
    for (SkillDataClient& r : records) {
      if (r.id != hotbar[i] || r.slot >= 0) continue;
      r.slot = i;
      out[i] = AbilityData::from_skill_data(r);
      break;
    }
  }
  return out;
}

std::string AbilityBarModel::style_variation(bool empty, bool selected, bool active, bool hovered) {
  // The order decides: an empty slot that is merely active still looks disabled, while selection
  // or hovering lifts it out of that look.
  if (empty && !selected && !hovered) return "SlotPanelDisabled";
  if (selected || active) return "SlotPanelSelected";
  if (hovered) return "SlotPanelHover";
  return "SlotPanel";
}

std::string AbilityBarModel::tip_text(std::string_view name, int mana, double cooldown_s) {
  return engine::format("%s · Mana %d · %.1fs", {name.empty() ? std::string_view("Skill") : name, mana, cooldown_s});
}

AbilityBarModel::Fonts AbilityBarModel::fonts(float side) {
  return {std::clamp(static_cast<int>(side * 0.3f), 11, 20), std::clamp(static_cast<int>(side * 0.2f), 9, 13)};
}

float AbilityBarModel::gap(float separation, float viewport_height) {
  return viewport_height < 560 ? std::max(separation, 8.0f) : separation;
}

float AbilityBarModel::fit_scale(float viewport_width, float side, float gap) {
  // With side 52 and gap 8 the row wants 472 px; a 400 px viewport leaves 376, so the scale is
  // about 0.8.
  const float available = std::max(160.0f, viewport_width - 24);
  return std::min(1.0f, available / desired_width(side, gap));
}

AbilityBarModel::Placement AbilityBarModel::touch_place(const TouchLayer& touch, engine::Vector2 viewport,
                                                        engine::Vector2 current_size, float min_height, float side,
                                                        float gap) {
  const float left = touch.hotbar_left, right = touch.buttons_left - 12;
  const float desired = desired_width(side, gap);
  const float w = std::max(current_size.x, desired);
  float scale = fit_scale(viewport.x, side, gap);
  if (w > 0) scale = std::min(scale, (right - left) / w);
  // A squeeze that leaves no room still draws the bar, at its smallest.
  scale = std::max(scale, 0.01f);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; a bar too wide for the space starts at its left edge.
  const float x = std::clamp((viewport.x - w * scale) / 2, left, std::max(left, right - w * scale));
  const float h = std::max(current_size.y, min_height);
  // The size stays unscaled, so only the scaled height counts in placing the bar 26 px above the
  // bottom.
  return {{x, viewport.y - 26 - h * scale}, {w, h}, scale};
}

bool AbilityBarModel::moved_off(float top, float placed_top, float screen_top, float placed_screen_top) {
  return std::abs(top - placed_top) > 0.5f || std::abs(screen_top - placed_screen_top) > 1.5f;
}

std::string AbilityBarModel::cooldown_label(const SkillCooldown& cooldown) {
  return engine::format("%.1f", {cooldown.remaining});
}

int64_t LongPress::press(int64_t now_ms) {
  pressed_at_ = now_ms;
  fired_ = false;
  return now_ms;
}

bool LongPress::wait_ended(int64_t token, bool has_entry) {
  // An empty slot never fires, so its release still reports a use.
  if (pressed_at_ < 0 || token != pressed_at_ || !has_entry) return false;
  fired_ = true;
  return true;
}

bool LongPress::release() {
  const bool use = pressed_at_ >= 0 && !fired_;
  pressed_at_ = -1;
  return use;
}

}  // namespace client
