/*
 * Pairs each program path with the names of the uniforms its material takes, so C++ and GLSL can
 * be matched against one table. The path constants are the keys: code that makes a material and
 * the rows of CONTRACT use the same constant, so a renamed shader changes in one place. Everything
 * is constexpr and built on string literals, so the views never dangle and no start-up order
 * matters.
 */
#pragma once
// The effect shaders' paths and the uniforms the engine sets on each. The
// programs come with the layer families; every fresh effect material gets
// `fade` 1 because GLSL ES 3.00 has no uniform initialisers and several
// layers write `fade` only while fading.
#include <array>
#include <string_view>

namespace client::vfx_shaders {

inline constexpr const char* GLOW = "shaders/vfx/vfx_glow";
inline constexpr const char* RING = "shaders/vfx/vfx_ring";
inline constexpr const char* ARC = "shaders/vfx/vfx_arc";
inline constexpr const char* BEAM = "shaders/vfx/vfx_beam";
inline constexpr const char* PILLAR = "shaders/vfx/vfx_pillar";
inline constexpr const char* SHOCK = "shaders/vfx/vfx_shock";
inline constexpr const char* BOLT = "shaders/vfx/vfx_bolt";
inline constexpr const char* CUTS = "shaders/vfx/vfx_cuts";
inline constexpr const char* SMEAR = "shaders/vfx/vfx_smear";
inline constexpr const char* RAYS = "shaders/vfx/vfx_rays";
inline constexpr const char* BLADE = "shaders/vfx/vfx_blade";
inline constexpr const char* THRUST = "shaders/vfx/vfx_thrust";
inline constexpr const char* CLAW = "shaders/vfx/vfx_claw";
inline constexpr const char* HALO = "shaders/vfx/vfx_halo";
inline constexpr const char* LIGHTCOL = "shaders/vfx/vfx_lightcol";
inline constexpr const char* FISSURE = "shaders/vfx/vfx_fissure";
inline constexpr const char* SIGIL = "shaders/vfx/vfx_sigil";
inline constexpr const char* MARKER = "shaders/vfx/vfx_marker";
inline constexpr const char* DECAL = "shaders/vfx/vfx_decal";
inline constexpr const char* AURA = "shaders/vfx/vfx_aura";
inline constexpr const char* ARROW = "shaders/vfx/vfx_arrow";
inline constexpr const char* METEOR = "shaders/vfx/vfx_meteor";
inline constexpr const char* SANCTUARY = "shaders/vfx/vfx_sanctuary";
inline constexpr const char* TRAIL = "shaders/vfx/vfx_trail";
inline constexpr const char* ORB = "shaders/vfx/vfx_orb";
// Joined with the id at run time, so the id "glow" would give "shaders/vfx/vfx_glow", the same
// path as GLOW. A preset id must therefore not reuse a name above unless that very program is
// wanted.
inline constexpr const char* PRESET_PREFIX = "shaders/vfx/vfx_";  // + preset id, for sprite layers

// The array has a fixed size so that the table can be constexpr; slots a row leaves out are
// value-initialised to empty views.
struct Contract {
  std::string_view path;
  // Stop at the first empty name or after 14, whichever comes first: the DECAL row fills every
  // slot and has no empty one to end on.
  std::array<std::string_view, 14> uniforms;  // "" past the last
};
// Row count and array size must change together. A 26th row without a new size fails to compile,
// but a removed row would compile and leave an entry with an empty path. TRAIL and ORB list no
// uniforms, so their first slot is already the end. GLOW, ARROW, METEOR and SANCTUARY have
// uniforms but no `fade`.
inline constexpr std::array<Contract, 25> CONTRACT{{
    {GLOW, {"color_a", "color_b", "pixels", "flicker", "energy"}},
    {RING, {"color_a", "color_b", "mode", "thickness", "pixels", "noise_amt", "progress", "fade"}},
    {ARC, {"dir", "half_arc", "width", "color_a", "color_b", "pixels", "progress", "fade"}},
    {BEAM, {"color_a", "color_b", "px_x", "px_y", "width", "jag", "seed", "grow", "fade"}},
    {PILLAR, {"color_a", "color_b", "px", "fade", "scroll"}},
    {SHOCK, {"strength", "progress", "fade"}},
    {BOLT, {"color_a", "color_b", "seed", "amp", "grow", "fade"}},
    {CUTS, {"color_a", "color_b", "count", "spread", "seed", "progress", "fade"}},
    {SMEAR, {"color_a", "color_b", "curve", "seed", "progress", "fade"}},
    {RAYS, {"color_a", "color_b", "n", "seed", "fade", "progress"}},
    {BLADE, {"dir", "span", "thickness", "radius", "trail", "flip", "color_a", "color_b", "seed", "progress", "fade"}},
    {THRUST, {"color_a", "color_b", "body", "seed", "progress", "fade"}},
    {CLAW, {"color_a", "color_b", "claws", "angle", "seed", "progress", "fade"}},
    {HALO, {"style", "color_a", "color_b", "seed", "progress", "fade"}},
    {LIGHTCOL, {"color_a", "color_b", "seed", "progress", "fade"}},
    {FISSURE, {"color_glow", "color_hot", "color_dark", "glow", "branches", "seed", "progress", "fade"}},
    {SIGIL, {"style", "color_a", "color_b", "spin", "seed", "progress", "fade"}},
    {MARKER, {"color_a", "color_b", "seed", "progress", "fade"}},
    {DECAL, {"runes", "noise", "streak", "color_a", "color_b", "color_c", "fill_amt", "rune_amt", "spin_outer",
             "spin_mid", "spin_inner", "t", "intro", "fade"}},
    {AURA, {"pattern", "color_a", "color_b", "speed", "seed", "fade"}},
    {ARROW, {"glow", "glow_amt", "seed", "dissolve"}},
    {METEOR, {"glow_color", "glow_intensity"}},
    {SANCTUARY, {"holy_color", "pulse_speed"}},
    {TRAIL, {}},
    {ORB, {}},
}};

}  // namespace client::vfx_shaders
