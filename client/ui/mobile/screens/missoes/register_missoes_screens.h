#pragma once
namespace engine {
class SceneRegistry;
}

namespace client {

// The quests screen, for the touch HUD's "quests" id.
void register_missoes_screens(engine::SceneRegistry& registry);

}  // namespace client
