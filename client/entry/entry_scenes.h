#pragma once
// Registers the desktop entry screens under their scene paths.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_entry_scenes(engine::SceneRegistry& registry);

}  // namespace client
