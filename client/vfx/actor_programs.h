#pragma once
// The GLSL of the actor effects: the elemental's palette swap, the
// silhouette outline and the level-up flash, ring and vignette.
#include <string>
#include <vector>

namespace client::actor_programs {

inline constexpr const char* PALETTE_ELEM = "shaders/vfx/vfx_palette_elem";
inline constexpr const char* SILHOUETTE = "shaders/vfx/vfx_silhouette_aura";
inline constexpr const char* LEVELUP_FLASH = "shaders/effects/levelup_flash";
inline constexpr const char* LEVELUP_RING = "shaders/effects/levelup_ring";
inline constexpr const char* LEVELUP_VIGNETTE = "shaders/effects/levelup_vignette";

// Adds the programs missing from the shared registry; cheap after the first call.
void ensure();
std::vector<std::string> paths();

}  // namespace client::actor_programs
