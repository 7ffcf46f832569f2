#pragma once
// The developer scenes and tools of a development build: scenes under their
// script paths, tools under their short names. Nothing in the game's menus
// reaches them; --scene= and --run= do (client/debug/dev_runner.h).
namespace engine {
class SceneRegistry;
}

namespace client::debug {
class DevTools;
}

namespace client::dev {

void register_dev_scenes(engine::SceneRegistry& registry, debug::DevTools& tools);

}  // namespace client::dev
