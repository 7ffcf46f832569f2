#pragma once
// The GLSL behind every effect shader path. Each program draws on a coarse
// cell grid (the quad's `pixels`/`px` when the engine passes one, else a
// fixed one), so effects stay as blocky as the sprites around them, and
// treats `fade` as the overall opacity (the quad builder sets it to 1).
#include <string>
#include <vector>

namespace client::vfx_programs {

inline constexpr const char* PROJECTILE_GLOW = "shaders/vfx_projectile_glow";
inline constexpr const char* PROJECTILE_BODY = "shaders/vfx_projectile_body";
inline constexpr const char* FLAME = "shaders/vfx/vfx_flame";

// Adds the programs missing from the shared registry; cheap after the first call.
void ensure();
// Every path ensure() provides.
std::vector<std::string> paths();

}  // namespace client::vfx_programs
