#pragma once
// The two drawings of the void rifts, as programs of the engine's shader
// registry: the swirling portal on the ground and the dimension shift over
// the screen while the hero is inside. Their look is this display's own.
#include <string>
#include <vector>

namespace client::rift_programs {

inline constexpr const char* PORTAL = "shaders/world/rift_portal";
inline constexpr const char* SHIFT = "shaders/hud/rift_shift";

// Registers both once per process (later calls do nothing).
void ensure();
std::vector<std::string> paths();

}  // namespace client::rift_programs
