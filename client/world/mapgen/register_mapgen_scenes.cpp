#include "client/world/mapgen/register_mapgen_scenes.h"

#include "client/player/player.h"
#include "client/world/mapgen/biome_setup.h"
#include "engine/core/scene_registry.h"
#include "engine/render/camera_2d.h"

namespace client::mapgen {

void register_mapgen_scenes(engine::SceneRegistry& registry) {
  registry.add(BIOME_SETUP_SCENE, [] {
    auto root = std::make_unique<engine::Node2D>("GeneratedMap");
    // The hero first: the set-up finds it as a sibling when it enters.
    auto* hero = root->add_child<Player>();
    engine::services::install<HeroFace>(hero);
    // The view stays on the map: past its edges there is nothing to show.
    engine::Camera2D* camera = hero->camera();
    camera->set_limit_left(0);
    camera->set_limit_top(0);
    camera->set_limit_right(BIOME_MAP_WIDTH * BIOME_TILE_SIZE);
    camera->set_limit_bottom(BIOME_MAP_HEIGHT * BIOME_TILE_SIZE);
    root->add_child<BiomeSetup>();
    return root;
  });
}

}  // namespace client::mapgen
