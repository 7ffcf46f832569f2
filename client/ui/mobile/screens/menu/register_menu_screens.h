#pragma once
// The game menu's scene, at the path the presenters' screen table names.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_menu_screens(engine::SceneRegistry& registry);

}  // namespace client
