#pragma once
// The rules of the villages' shop and place signs, without nodes: reading
// the signs file, where each sign and its name label go, which sign is near
// enough to name, and the composed wall plank.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/io/image.h"

namespace client::town_signs {

inline constexpr float NAME_PX = 240.0f;
inline constexpr float TILE = 32.0f;
inline constexpr double TICK = 0.12;
inline constexpr const char* FILE = "data/world/signs.json";
inline constexpr const char* DIR = "assets/tilesets/generated/signs/";
inline constexpr int ICON_TOP = 12;

struct SignRecord {
  bool ground = false;
  std::string kind, name;
  int tx = 0, ty = 0;
  float dy = 0;
};

// The records in file order; a record without a kind, tile or name (or a
// wall record without "dy") is skipped, and `skipped` counts them.
std::vector<SignRecord> parse(const engine::Dict& file, int* skipped = nullptr);

inline float scale(bool touch) { return touch ? 2.0f : 1.5f; }
inline float ground_scale(float sc) { return sc > 1.5f ? 1.5f : 1.0f; }
inline int label_font_size(float sc) { return sc > 1.5f ? 14 : 12; }

// The wall sprite's centre, or the ground sign's foot point.
engine::Vector2 position(const SignRecord& r);
inline float label_drop(const SignRecord& r, float sc) { return r.ground ? 4.0f : 18.0f * sc; }
// The label box's top-left: 200 px wide, centred under the sign.
inline engine::Vector2 label_position(engine::Vector2 sign, float drop) { return sign + engine::Vector2{-100.0f, drop + 2.0f}; }

// The sign strictly within NAME_PX of `player` that is nearest; the first in
// order on a tie; -1 when none.
int nearest(const std::vector<engine::Vector2>& signs, engine::Vector2 player);

// The icon blended over the plank, centred across and 12 px from the top.
engine::Image compose_wall(const engine::Image& plank, const engine::Image& icon);

}  // namespace client::town_signs
