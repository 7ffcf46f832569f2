#pragma once
// The minimap's scale, its zoom steps and tap cycle, the rim for far rifts,
// and the icon chosen for each monster. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace client {

inline constexpr float MINIMAP_ZOOM_MIN = 0.5f;
inline constexpr float MINIMAP_ZOOM_MAX = 2.0f;
inline constexpr float MINIMAP_TILES_ACROSS = 64.0f;
inline constexpr double MINIMAP_REFRESH = 0.2;
// Side of the overview window the minimap keeps, in the image's pixels
// (one a tile): the widest view (128 tiles) with 192 more each side.
inline constexpr int MINIMAP_CUT = 512;

struct MinimapScale {
  float side = 0;  // the drawing square, min(width, height)
  float zoom = 1;
  float px_per_tile() const { return side / (MINIMAP_TILES_ACROSS / zoom); }
  float radius() const { return side * 0.5f; }
  // The control point of a tile around the player's tile.
  engine::Vector2 to_local(engine::Vector2 tile, engine::Vector2 player_tile) const {
    return engine::Vector2(side * 0.5f, side * 0.5f) + (tile - player_tile) * px_per_tile();
  }
};

float minimap_zoom_by(float zoom, float factor);
// 1 → 2 → 0.5 → 1: 2 or more becomes 0.5, 1 or more becomes 2, else 1.
float minimap_tap_zoom(float zoom);
// "Minimapa 0,5x", "Minimapa 1x", "Minimapa 1,25x".
std::string minimap_zoom_text(float zoom);
// A point beyond `limit` from the middle is pulled in along its direction.
engine::Vector2 minimap_rim(engine::Vector2 point, engine::Vector2 middle, float limit);
// Whether a point lies within `limit` of the middle.
inline bool minimap_inside(engine::Vector2 point, engine::Vector2 middle, float limit) {
  return point.distance_to(middle) <= limit;
}

enum class MonsterIconKind { Normal, Elite, Boss };
// nullopt for a dead monster, which is not drawn.
std::optional<MonsterIconKind> monster_icon_kind(std::string_view state, std::string_view rank, bool is_elite);
// The icon is drawn 1.5 times its size from a map radius of 70 px.
inline float monster_icon_scale(float radius) { return radius < 70.0f ? 1.0f : 1.5f; }
// The target ring: half the icon's larger side plus 3.
inline float monster_ring_radius(float icon_w, float icon_h) { return (icon_w > icon_h ? icon_w : icon_h) * 0.5f + 3.0f; }

// What a point names: within 24 px on the mobile interface, else 9.
inline float minimap_reach(bool touch_compact) { return touch_compact ? 24.0f : 9.0f; }

}  // namespace client
