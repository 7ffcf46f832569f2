#pragma once
// Animations the generator gives the water art of its tile set: the
// waterfall and water objects of the approved-tiles file (four frames
// downward) and the grass-bank block (four frames six columns apart).
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/render/tile_set.h"

namespace client::mapgen {

inline constexpr int ANIM_FRAMES = 4;
inline constexpr double ANIM_FRAME_SEC = 0.15;
inline constexpr int ISLAND_ANIM_STRIDE = 6;

// The grass-bank block on the "water" sheet: each role's cell is the origin
// plus its offset; the centre is animated too but is no role.
inline constexpr engine::Vector2i GRASS_BANK_ORIGIN{7, 7};
inline constexpr engine::Vector2i GRASS_BANK_CENTER{2, 2};
struct BankRole {
  std::string_view role;
  engine::Vector2i offset;
};
inline constexpr std::array<BankRole, 12> GRASS_BANK_ROLES = {{
    {"edge_n", {2, 4}},
    {"edge_s", {2, 0}},
    {"edge_w", {4, 2}},
    {"edge_e", {0, 2}},
    {"outer_nw", {3, 3}},
    {"outer_ne", {1, 3}},
    {"outer_sw", {3, 1}},
    {"outer_se", {1, 1}},
    {"inner_nw", {3, 4}},
    {"inner_ne", {1, 4}},
    {"inner_sw", {3, 0}},
    {"inner_se", {1, 0}},
}};

// A bbox of four numbers (column, row, width, height), else nullopt.
std::optional<engine::Rect2i> bbox_of(const engine::Dict& object);

// Animates one base cell: nothing when it is no tile of the source or is
// animated already; on refusal one warning naming the cell, and it stays
// still. Vertical frames lie one below another; horizontal ones
// ISLAND_ANIM_STRIDE columns apart. The frames' own tiles leave the source.
bool animate_cell(engine::TileAtlasSource& source, engine::Vector2i base, bool vertical);

// Animates the water objects of `approved` (null when the file is missing)
// and the grass-bank block on the water sheet's source; returns the
// one-row rectangles usable as water decoration.
std::vector<engine::Rect2i> animate_water_tiles(engine::TileAtlasSource& water, const engine::Dict* approved);

}  // namespace client::mapgen
