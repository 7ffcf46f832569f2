#include "client/world/mapgen/register_mapgen_scenes.h"

#include "client/player/player.h"
#include "client/world/mapgen/biome_setup.h"
#include "engine/core/scene_registry.h"

namespace client::mapgen {

void register_mapgen_scenes(engine::SceneRegistry& registry) {
  registry.add(BIOME_SETUP_SCENE, [] {
    auto root = std::make_unique<engine::Node2D>("GeneratedMap");
    // The hero first: the set-up finds it as a sibling when it enters.
    root->add_child<Player>();
    root->add_child<BiomeSetup>();
    return root;
  });
}

}  // namespace client::mapgen
