#pragma once
// The role of a cell within a set of cells (an outer corner, an edge, an
// inner corner or the fill), from which neighbours are in the set. Pure.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace client::mapgen {

// Neighbour bits of a cell's neighbourhood in the set.
enum Neighbour : uint8_t { N_N = 1, N_S = 2, N_W = 4, N_E = 8, N_NW = 16, N_NE = 32, N_SW = 64, N_SE = 128 };

struct RoleRule {
  std::string_view role;
  uint8_t present;  // every one of these neighbours is in the set
  uint8_t absent;   // none of these is
};

// Looked up in this order; the last always holds.
inline constexpr std::array<RoleRule, 13> ROLE_RULES = {{
    {"outer_nw", 0, N_N | N_W},
    {"outer_ne", 0, N_N | N_E},
    {"outer_sw", 0, N_S | N_W},
    {"outer_se", 0, N_S | N_E},
    {"edge_n", 0, N_N},
    {"edge_s", 0, N_S},
    {"edge_w", 0, N_W},
    {"edge_e", 0, N_E},
    {"inner_nw", N_N | N_W, N_NW},
    {"inner_ne", N_N | N_E, N_NE},
    {"inner_sw", N_S | N_W, N_SW},
    {"inner_se", N_S | N_E, N_SE},
    {"fill", 0, 0},
}};

inline std::string_view role_for_neighbours(uint8_t in_set) {
  for (const auto& r : ROLE_RULES)
    if ((in_set & r.present) == r.present && (in_set & r.absent) == 0) return r.role;
  return "fill";
}

// `in_set(cell)` says whether a cell belongs to the set.
template <class InSet>
std::string_view role_for_cell(const InSet& in_set, engine::Vector2i c) {
  uint8_t bits = 0;
  if (in_set(engine::Vector2i(c.x, c.y - 1))) bits |= N_N;
  if (in_set(engine::Vector2i(c.x, c.y + 1))) bits |= N_S;
  if (in_set(engine::Vector2i(c.x - 1, c.y))) bits |= N_W;
  if (in_set(engine::Vector2i(c.x + 1, c.y))) bits |= N_E;
  if (in_set(engine::Vector2i(c.x - 1, c.y - 1))) bits |= N_NW;
  if (in_set(engine::Vector2i(c.x + 1, c.y - 1))) bits |= N_NE;
  if (in_set(engine::Vector2i(c.x - 1, c.y + 1))) bits |= N_SW;
  if (in_set(engine::Vector2i(c.x + 1, c.y + 1))) bits |= N_SE;
  return role_for_neighbours(bits);
}

}  // namespace client::mapgen
