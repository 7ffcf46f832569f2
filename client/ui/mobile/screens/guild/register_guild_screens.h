#pragma once
// The guild and ranking touch screens at the paths the presenters' screen
// table names, each over the running router's presenters.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_guild_screens(engine::SceneRegistry& registry);

}  // namespace client
