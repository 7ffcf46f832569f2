#pragma once
// The touch interface's bag, pause and character screens at their paths,
// each over the running router's presenters.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_character_screens(engine::SceneRegistry& registry);

}  // namespace client
