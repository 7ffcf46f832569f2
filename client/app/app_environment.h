#pragma once
// Day and night and the weather, as the combat hub makes them beside the
// world loader once the loader and the camera exist.
namespace engine {
class SceneTree;
}

namespace client {

void register_environment(engine::SceneTree& tree);

}  // namespace client
