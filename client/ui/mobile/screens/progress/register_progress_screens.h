#pragma once
// The skills, world map and bestiary touch screens, at the paths the
// presenters' screen table names.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_progress_screens(engine::SceneRegistry& registry);

}  // namespace client
