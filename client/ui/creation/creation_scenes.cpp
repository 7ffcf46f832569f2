/*
 * Maps the scene path of each of the two screens to a factory, so a screen is built only when the
 * registry calls for it.
 */
#include "client/ui/creation/creation_scenes.h"

#include "client/ui/creation/character_customize.h"
#include "client/ui/creation/character_select.h"
#include "engine/core/scene_registry.h"

namespace client {

void register_creation_scenes(engine::SceneRegistry& registry) {
  registry.add(CharacterSelect::SCENE, [] { return std::make_unique<CharacterSelect>(); });
  registry.add(CharacterCustomize::SCENE, [] { return std::make_unique<CharacterCustomize>(); });
}

}  // namespace client
