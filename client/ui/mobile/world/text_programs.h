#pragma once
// The two looks of the floating numbers as programs of the engine's shader
// registry: the two-tone metal fill of the glyphs and the glow over a
// critical's picture. Their look is this display's own.
#include <string>
#include <vector>

namespace client::text_programs {

// top_color, base_color, split_y (in the target's pixels, y down).
inline constexpr const char* METAL = "ui/mobile/world/text_metal";
// glow_color, glow_radius (texels), intensity, flash.
inline constexpr const char* GLOW = "ui/mobile/world/crit_glow";

// Registers both once per process (later calls do nothing).
void ensure();
std::vector<std::string> paths();

}  // namespace client::text_programs
