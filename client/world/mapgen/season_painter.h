#pragma once
// Spring in the west, autumn, winter in the east: the season band of a
// cell, the re-skin of painted tiles with the season sheets where the art
// has the same shape, and frozen winter water (step 13 of the generator).
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

#include "engine/core/math.h"
#include "engine/core/simplex_noise.h"
#include "engine/render/tile_set.h"

namespace client::mapgen {

class MapGenerator;

inline constexpr int64_t SEASON_NOISE_OFFSET = 8080;
inline constexpr double SEASON_NOISE_FREQUENCY = 0.03;
inline constexpr double SEASON_WAVE = 0.08;
inline constexpr double SPRING_BELOW = 0.34, AUTUMN_BELOW = 0.67;
inline constexpr double SHAPE_ALPHA = 0.1;
inline constexpr int SHAPE_MAX_DIFFERENT = 20;
inline constexpr engine::Vector2i ICE_FILL{5, 17};
inline constexpr engine::Vector2i SNOW_BANK_ORIGIN{7, 17};

engine::SimplexNoise::Settings season_noise_settings(int64_t seed);
std::string_view season_band(double t);

// Whether two sources draw the same outline at one atlas cell, remembered
// per source pair and cell (the tile set's sources keep their images).
class ShapeCache {
 public:
  bool same(const engine::TileAtlasSource* a, int a_id, const engine::TileAtlasSource* b, int b_id,
            engine::Vector2i cell);
  void clear() { _known.clear(); }

 private:
  std::map<std::tuple<int, int, int, int>, bool> _known;
};

// Pixels whose coverage (alpha above SHAPE_ALPHA) differs between the two
// tiles; -1 when a tile lies partly outside its image or has none.
int shape_difference(const engine::TileAtlasSource& a, const engine::TileAtlasSource& b, engine::Vector2i cell);

// Returns the cells that took season art.
int reskin_layers(MapGenerator& gen, ShapeCache& shapes);
void freeze_winter_water(MapGenerator& gen);
void paint_seasons(MapGenerator& gen);

}  // namespace client::mapgen
