/*
 * Holds the names, offsets and sheet facts that several effect modules must agree on, as constexpr
 * tables with lookup functions beside them. Order and values are part of the data: some tables are
 * indexed by position, others map a name to the integer a shader or sheet expects. The fallbacks
 * differ between lookups, so check for -1, null or an empty view where one is returned.
 */
#pragma once
// Constants the effect engine shares with the layer families, projectiles
// and the warm-up.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/math.h"

namespace client::vfx {

struct NamedOffset {
  std::string_view name;
  engine::Vector2 off;
};
// Negative y is up, with the feet as origin. An unknown anchor also yields (0, 0) and so behaves
// like "feet".
inline constexpr std::array<NamedOffset, 3> ANCHOR_OFF{{{"head", {0, -40}}, {"chest", {0, -20}}, {"feet", {0, 0}}}};
engine::Vector2 anchor_off(std::string_view anchor);
// Same value as the "chest" entry above; change both together.
inline constexpr engine::Vector2 CHEST{0, -20};
inline constexpr float MUZZLE_PX = 14;
inline constexpr float FRONT_D = 28;
inline constexpr float AHEAD_PX = 40;
inline constexpr engine::Vector2 TARGET_LIFT{0, -8};
inline constexpr engine::Vector2 GROUND_DROP{0, 4};
// A ground circle of radius 100 is drawn 62 high from its centre.
inline constexpr float GROUND_ASPECT = 0.62f;  // ellipse height over width on the ground

struct NamedInt {
  std::string_view name;
  int value;
};
inline constexpr std::array<NamedInt, 4> MODES{{{"ring", 0}, {"disc", 1}, {"cone", 2}, {"rune", 3}}};
int ring_mode(std::string_view mode);  // unknown modes draw as "ring"

inline constexpr std::array<std::string_view, 5> GROUND_TYPES{"sigil", "marker", "fissure", "zone", "decal"};
inline constexpr std::array<std::string_view, 17> GROUND_SPRITES{
    "cp_crack",     "cp_lava_pool",    "cp_smoke_ring", "cp_explosion_circle", "cp_geyser",   "zone_lightning",
    "zone_meteor",  "zone_mud",        "zone_holy",     "fx_fire_nova",        "fx_poison_cloud", "fx_ice_nova",
    "fx_blizzard",  "fx_quake",        "fx_caltrops",   "fx_bear_trap",        "craft_levelup"};
// The position is the frame number, so "poison" is frame 3. Inserting a name in the middle shifts
// the frames after it.
inline constexpr std::array<std::string_view, 10> ARROW_NAMES{"wood", "fire",   "ice",    "poison", "lightning",
                                                              "holy", "shadow", "arcane", "wind",   "blood"};
// Ordered differently from ARROW_NAMES, where "ice" is 2 and not 0, so an index into one is not
// valid for the other.
inline constexpr std::array<std::string_view, 6> ELEM_ARROW_NAMES{"ice", "fire", "poison", "wind", "arcane", "lightning"};
int arrow_frame(std::string_view name);  // -1 when none

inline constexpr const char* TEX_DIR = "assets/vfx/tex/";
inline constexpr const char* ARROWS_TEX = "assets/vfx/tex/arrows.png";
inline constexpr const char* LANCES_TEX = "assets/vfx/tex/lances.png";
inline constexpr const char* KNIVES_TEX = "assets/vfx/tex/knives.png";
inline constexpr const char* JAVELIN_TEX = "assets/vfx/tex/javelin.png";
// Equal to the number of ARROW_NAMES.
inline constexpr int STRIP_FRAMES = 10;
inline constexpr const char* PROJ_DIR = "assets/vfx/tex/projectiles/";
inline constexpr int PROJ_FRAMES = 2;

struct ProjSheet {
  std::string_view name;
  float vis;  // visible fraction of the frame width
  float rot;  // degrees
};
// With vis 0.8, a frame 64 px wide shows about 51 px of projectile. The knife is the one entry
// with a rotation.
inline constexpr std::array<ProjSheet, 15> PROJ_SHEETS{{
    {"ice", 0.9f, 0},        {"fire", 0.9f, 0},       {"poison", 0.9f, 0},     {"wind", 0.9f, 0},
    {"arcane", 0.9f, 0},     {"lightning", 0.9f, 0},  {"normal", 0.9f, 0},     {"javelin", 0.9f, 0},
    {"fire_orb", 0.8f, 0},   {"ice_orb", 0.8f, 0},    {"arcane_orb", 0.8f, 0}, {"shadow_orb", 0.75f, 0},
    {"holy_orb", 0.85f, 0},  {"spirit_lance", 0.95f, 0}, {"knife", 0.8f, 45},
}};
const ProjSheet* proj_sheet(std::string_view name);

// Maps an effect sprite to a projectile sheet. Every second name is an entry of PROJ_SHEETS, so a
// non-empty result can be passed to proj_sheet().
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> ORB_SHEETS{{
    {"cp_fireball", "fire_orb"},
    {"ss_icespear", "ice_orb"},
    {"dw_darkness_bolt", "shadow_orb"},
    {"dw_arcane_bolt", "arcane_orb"},
    {"dw_light_bolt", "holy_orb"},
}};
std::string_view orb_sheet(std::string_view sprite);  // "" when none
// Elements without a style, such as "poison" or "wind", give -1, which must not be taken for style
// 0, "fire".
inline constexpr std::array<NamedInt, 6> ORB_STYLES{
    {{"fire", 0}, {"ice", 1}, {"arcane", 2}, {"lightning", 3}, {"shadow", 4}, {"holy", 5}}};
int orb_style(std::string_view element);  // -1 when none

// Shader grid cells across a quad of `size` px: one per pixel below 48 px,
// one per two from there, 8 to 128.
int pixels(float size);

}  // namespace client::vfx
