#pragma once
// The touch crafting and pet screens at the paths the presenters' screen
// table names, each over the running router's presenters, and their
// previews.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_craft_pet_screens(engine::SceneRegistry& registry);

}  // namespace client
