#pragma once
// Registers the touch settings screen at its screen path.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_configuracoes_screens(engine::SceneRegistry& registry);

}  // namespace client
