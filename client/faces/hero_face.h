#pragma once
// The local hero as parts beside the world reach it. The scene that places
// the hero installs it for this face (the entry ends when it is freed), so
// no part looks it up by the world's node names.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"

namespace client {

class HeroFace {
 public:
  virtual ~HeroFace() = default;
  virtual engine::Node2D* hero_node() = 0;
};

// The installed hero, or null outside the world.
inline engine::Node2D* local_hero() {
  HeroFace* face = engine::services::has<HeroFace>() ? engine::services::get<HeroFace>() : nullptr;
  return face ? face->hero_node() : nullptr;
}

inline std::optional<engine::Vector2> local_hero_position() {
  if (engine::Node2D* hero = local_hero()) return hero->get_global_position();
  return std::nullopt;
}

}  // namespace client
