#include "client/dev/register_dev_scenes.h"

#include "client/debug/dev_tools.h"
#include "client/dev/world/tile_tools.h"
#include "client/dev/world/wardrobe_gallery.h"
#include "engine/core/scene_registry.h"

namespace client::dev {

void register_dev_scenes(engine::SceneRegistry& registry, debug::DevTools& tools) {
  register_tile_tools(registry, tools);
  registry.add(WARDROBE_GALLERY_SCENE, [] { return std::make_unique<WardrobeGallery>(); });
}

}  // namespace client::dev
