/*
 * Draws a named one-shot sprite under the tree's current scene; outside a tree, or with no current
 * scene, the request is dropped.
 */
#include "client/app/app_effect_sprites.h"

#include "client/vfx/vfx_sprites.h"
#include "engine/core/scene_tree.h"

namespace client {

void AppEffectSprites::play_sprite_at(const std::string& name, engine::Vector2 pos, float scale, engine::Color tint,
                                      int z, bool additive) {
  engine::SceneTree* tree = get_tree();
  if (!tree || !tree->current_scene()) return;
  vfx_sprites::play_sprite_at(tree->current_scene(), name, pos, scale, tint, z, additive);
}

}  // namespace client
