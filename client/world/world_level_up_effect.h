#pragma once
// The level-up effect as the world's combat plays it.
#include "client/effects/level_up_effect.h"
#include "client/world/world_combat.h"

namespace client {

class WorldLevelUpEffect : public LevelUpEffect, public CombatLevelUpEffect {
 public:
  void play(engine::Node* target, int new_level) override { LevelUpEffect::play(target, new_level); }
};

}  // namespace client
