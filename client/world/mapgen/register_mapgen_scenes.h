#pragma once
// The generator's developer scenes, for the developer harness only.
namespace engine {
class SceneRegistry;
}

namespace client::mapgen {

inline constexpr const char* BIOME_SETUP_SCENE = "scripts/world/biome_setup";

// Adds BIOME_SETUP_SCENE: the generated map with the hero ("Player", whose
// camera follows it, held inside the map) beside its BiomeSetup.
void register_mapgen_scenes(engine::SceneRegistry& registry);

}  // namespace client::mapgen
