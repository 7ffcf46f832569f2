#pragma once
// The social screens' scenes (chat, friends, mail, inspect) at the paths
// the presenters' screen table names, each over the running router's
// presenters.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_social_screens(engine::SceneRegistry& registry);

}  // namespace client
