#pragma once
// Registers the mobile entry screens under their twin paths, so the
// router hands the desktop login, registration, world, hero list and
// hero creation screens over.
namespace engine {
class SceneRegistry;
}

namespace client {

void register_mobile_entry_scenes(engine::SceneRegistry& registry);

}  // namespace client
