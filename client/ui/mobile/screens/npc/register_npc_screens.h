#pragma once
// The NPC service and trade screens' scenes (dialogue, shop, trade, bank) at the
// paths the presenters' screen table names, each over the running router's presenters.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_npc_screens(engine::SceneRegistry& registry);

}  // namespace client
