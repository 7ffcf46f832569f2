#include "client/dev/register_dev_scenes.h"

#include "client/debug/dev_tools.h"
#include "engine/core/scene_registry.h"

namespace client::dev {

void register_dev_scenes(engine::SceneRegistry& registry, debug::DevTools& tools) {
  (void)registry;
  (void)tools;
}

}  // namespace client::dev
