#pragma once
// The shared rules of the village scenes, free of nodes: masks and their
// cleaning, the role of a mask cell, a sheet's pieces by material and role
// (a "fill" only when fully opaque), painting a mask and filling a
// rectangle, and the regions and foot points of props.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/io/image.h"

namespace client::dev::village {

inline constexpr int TILE = 16;

struct CellLess {
  bool operator()(engine::Vector2i a, engine::Vector2i b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using Mask = std::set<engine::Vector2i, CellLess>;

inline constexpr std::array<const char*, 13> ROLES = {"outer_nw", "outer_ne", "outer_sw", "outer_se", "edge_n",
                                                       "edge_s",   "edge_w",   "edge_e",   "inner_nw", "inner_ne",
                                                       "inner_sw", "inner_se", "fill"};

// Repeats until a pass removes nothing: a cell without a north or south
// neighbour, or without an east or west one, goes.
void clean_mask(Mask& mask);
// The first matching row of the role table for a cell of `mask`.
std::string_view cell_role(const Mask& mask, engine::Vector2i cell);

// A sheet's cells by role for one material, from its approved-tiles record
// ("cells": "col,row" → {"material", "role"}) and its image; a "fill" cell
// counts only when its 16 × 16 pixels are fully opaque.
struct Pieces {
  std::array<std::vector<engine::Vector2i>, ROLES.size()> by_role;
  const std::vector<engine::Vector2i>& of(std::string_view role) const;
};
Pieces pieces_for(const engine::Dict& sheet_record, const engine::Image& image, std::string_view material);
// One uniform draw among the role's cells; none, and no draw, when it has none.
std::optional<engine::Vector2i> pick(const Pieces& pieces, std::string_view role, engine::Rng& rng);

// Cell → sheet cell for a cleaned `mask`: each cell's role piece, else a
// "fill" piece, else nothing.
std::vector<std::pair<engine::Vector2i, engine::Vector2i>> paint_mask(Mask mask, const Pieces& pieces, engine::Rng& rng);
// Row by row, every cell of the rectangle a "fill" piece.
std::vector<std::pair<engine::Vector2i, engine::Vector2i>> fill_rect(engine::Rect2i cells, const Pieces& pieces,
                                                                      engine::Rng& rng);

// An object's region in the sheet's pixels: "px", else "bbox" × 16; none
// when neither is four numbers.
std::optional<engine::Rect2i> prop_region(const engine::Dict& object);
// The sprite's offset from its foot point: the region's bottom centre
// stands on it.
engine::Vector2 prop_offset(engine::Rect2i region);
// The sheet's objects of `type` in file order with a usable region. A type
// with none is warned of once per `warned` set (one build's).
std::vector<engine::Dict> objects_of_type(const engine::Dict& sheet_record, std::string_view type,
                                          std::set<std::string>* warned = nullptr);

}  // namespace client::dev::village
