#pragma once
// Ground classes of a 16-pixel cell read from its colours: the cell is cut
// into 3 × 3 bands by fixed pixel ranges and each band is classed by its
// plain average colour. Pure: no engine state.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/io/image.h"

namespace client::mapgen {

enum class Band : uint8_t { Empty, Water, Grass, DarkGrass, Dirt, Sand, Cliff };
inline constexpr int BAND_COUNT = 7;
// "water", "grass", "dark_grass", "dirt", "sand", "cliff", "empty".
std::string_view band_name(Band b);
// The class of a name; Empty for anything unknown.
Band band_from_name(std::string_view name);

inline constexpr double ALPHA_THRESHOLD = 0.2;
inline constexpr double WATER_BLUE_MIN = 0.3;
inline constexpr double GRASS_GREEN_MIN = 0.25;
inline constexpr double DARK_GRASS_MAX = 0.3;
inline constexpr double DIRT_BROWN_R = 0.3;
inline constexpr double CLIFF_GRAY_MIN = 0.3;
inline constexpr double CLIFF_GRAY_MAX = 0.7;
inline constexpr double SAND_YELLOW_MIN = 0.4;

// Directions of the peering map, the catalogue's own numbering.
inline constexpr int PEER_TOP = 0;
inline constexpr int PEER_RIGHT = 1;
inline constexpr int PEER_BOTTOM = 2;
inline constexpr int PEER_LEFT = 3;
inline constexpr int PEER_TOP_RIGHT = 4;
inline constexpr int PEER_BOTTOM_RIGHT = 5;
inline constexpr int PEER_BOTTOM_LEFT = 6;
inline constexpr int PEER_TOP_LEFT = 7;

// Bands in reading order (top-left .. bottom-right); the centre is index 4.
inline constexpr int CENTER_BAND = 4;
// The direction of each band; -1 for the centre.
inline constexpr std::array<int, 9> BAND_DIRECTION = {PEER_TOP_LEFT,    PEER_TOP,    PEER_TOP_RIGHT,
                                                      PEER_LEFT,        -1,          PEER_RIGHT,
                                                      PEER_BOTTOM_LEFT, PEER_BOTTOM, PEER_BOTTOM_RIGHT};
// Inclusive pixel ranges of the three band rows and columns: they fit a
// 16-pixel cell whatever the tile size.
inline constexpr std::array<std::array<int, 2>, 3> BAND_RANGES = {{{0, 5}, {6, 10}, {11, 15}}};

// The class of a mean colour (channels 0..1); the rules in order, strict
// comparisons.
Band classify_color(double r, double g, double b, double a);
// The nine band classes of the cell whose top-left pixel is (px, py).
std::array<Band, 9> cell_bands(const engine::Image& image, int px, int py);

}  // namespace client::mapgen
