#pragma once
// The programs of the world's wind: the foliage's sway (the loader's foliage
// material names it) and the rift's screen distortion the weather lays over
// the view near a void rift.
namespace client::weather {

inline constexpr const char* WIND_FOLIAGE_SHADER = "shaders/foliage/wind_foliage";
inline constexpr const char* RIFT_DISTORTION_SHADER = "shaders/foliage/rift_wind_distortion";

const char* wind_foliage_fragment();
const char* rift_distortion_fragment();
// Registers both with the engine's shader registry (once).
void register_environment_programs();

}  // namespace client::weather
