#pragma once
// The kit's component previews and the touch HUD and world-text previews,
// registered under their scene paths (development builds).
namespace engine {
class SceneRegistry;
}

namespace client {

void register_ui_previews(engine::SceneRegistry& registry);

}  // namespace client
