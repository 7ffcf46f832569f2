#pragma once
// Registers the desktop hero-creation screens under their scene paths.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_creation_scenes(engine::SceneRegistry& registry);

}  // namespace client
