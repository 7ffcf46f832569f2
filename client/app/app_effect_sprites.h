#pragma once
// The world's one-shot effect sprites (gathering nodes, crafting stations)
// as the app has them: the effect sheets, played in the current scene.
#include "client/world/ground/place_host.h"
#include "engine/core/node.h"

namespace client {

class AppEffectSprites final : public engine::Node, public EffectSprites {
 public:
  AppEffectSprites() : engine::Node("AppEffectSprites") {}
  void play_sprite_at(const std::string& name, engine::Vector2 pos, float scale, engine::Color tint, int z,
                      bool additive) override;
};

}  // namespace client
