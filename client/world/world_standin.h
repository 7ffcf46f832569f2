#pragma once
// The in-game scene's place holder ("scenes/world/world") until the world
// exists: a scene named "World" with a "Player" where the chosen hero
// stands, so entering the world runs the loading overlay to its end.
#include "engine/render/node_2d.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class WorldStandin : public engine::Node2D {
 public:
  static constexpr const char* SCENE = "scenes/world/world";
  WorldStandin();
  std::string_view get_class() const override { return "WorldStandin"; }
};

void register_world_standin(engine::SceneRegistry& registry);

}  // namespace client
