#pragma once
// The shader-quad layer types: glows, rings, slashes, thrusts, claws, cuts,
// beams, bolts, light columns, halos, pillars and shock waves. Each record
// becomes one plan (a few for "thrustwave"); ring modes "rune" and "disc"
// belong to the ground layers.
#include <array>
#include <string_view>
#include <vector>

#include "client/vfx/layers/quad_plan.h"

namespace client::shape_layers {

inline constexpr std::array<std::string_view, 16> TYPES{"glow",  "ring",  "arc",        "streak", "beam", "pillar",
                                                        "shock", "bolt2", "cuts",       "smear",  "rays", "blade",
                                                        "thrustwave", "claw", "halo", "lightcol"};

// Plans of one layer record (empty for a type outside TYPES).
std::vector<vfx_layers::QuadPlan> plans(const engine::Dict& L, const VfxContext& ctx);
void draw(const engine::Dict& L, const VfxContext& ctx);
// Registers every type of TYPES with the engine ("ring" hands its ground
// modes to the decal drawing when one is registered).
void register_all();

}  // namespace client::shape_layers
