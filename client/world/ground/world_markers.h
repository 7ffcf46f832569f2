#pragma once
// Map markers read from the level-design files: the capital, villages,
// camps, minibosses, bosses and caves, in that order.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client::world {

struct WorldMarkerRecord {
  std::string kind;  // "vila", "camp", "miniboss", "boss", "caverna"
  std::string name;
  int lv = 0;
  engine::Vector2 pos;
  std::string biome;  // camps only
  bool operator==(const WorldMarkerRecord&) const = default;
};

// The capital stands at the centre of tile (1028, 1028) until the skeleton
// names it.
inline constexpr int DEFAULT_CAPITAL_TILE = 1028;

struct WorldMarkers {
  std::vector<WorldMarkerRecord> list;
  engine::Vector2 capital_px;
};

// An empty skeleton gives no markers at all (the world data is not read).
WorldMarkers read_markers(const engine::Dict& skeleton, const engine::Dict& world_data);
// A level-design file as an object; missing or not an object is empty
// ("[WorldLoader] sem <path>" when missing).
engine::Dict read_level_file(const std::string& path);

// The camp colour of a faction id: a hue from its djb2 hash.
engine::Color faction_color(const std::string& faction_id);

}  // namespace client::world
