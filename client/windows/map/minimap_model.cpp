/*
 * Pure helpers shared by the minimap's drawing and input: zoom steps and their text, the pull to
 * the rim and the choice of icon.
 */
#include "client/windows/map/minimap_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace client {

float minimap_zoom_by(float zoom, float factor) {
  return std::clamp(zoom * factor, MINIMAP_ZOOM_MIN, MINIMAP_ZOOM_MAX);
}

// The tests run from the top down, so values between the steps also land on one: 1.25 becomes 2,
// 0.75 becomes 1.
float minimap_tap_zoom(float zoom) {
  if (zoom >= 2.0f) return 0.5f;
  if (zoom >= 1.0f) return 2.0f;
  return 1.0f;
}

std::string minimap_zoom_text(float zoom) {
  // Shortest form at two decimals, with a decimal comma.
  std::string t = fmt::format("{:.2f}", std::round(zoom * 100.0f) / 100.0f);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  std::replace(t.begin(), t.end(), '.', ',');
  return "Minimapa " + t + "x";
}

// With d = (30, 40), length 50 and limit 25, the point lands at middle + (15, 20).
engine::Vector2 minimap_rim(engine::Vector2 point, engine::Vector2 middle, float limit) {
  engine::Vector2 d = point - middle;
  float len = d.length();
  if (len <= limit || len <= 0.0f) return point;
  return middle + d * (limit / len);
}

// Rank is tested before is_elite, so an elite boss stays Boss.
std::optional<MonsterIconKind> monster_icon_kind(std::string_view state, std::string_view rank, bool is_elite) {
  if (state == "dead") return std::nullopt;
  if (rank == "boss" || rank == "alpha" || rank == "miniboss") return MonsterIconKind::Boss;
  if (is_elite || rank == "elite") return MonsterIconKind::Elite;
  return MonsterIconKind::Normal;
}

}  // namespace client
