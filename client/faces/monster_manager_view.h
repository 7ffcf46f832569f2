#pragma once
// What the HUD and the skill use read of the world's monster manager (the
// node "MonsterManager"): the selected monster and the nearest ally.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class SceneTree;
}

namespace client {

struct MonsterRef {
  std::string id;
  bool summoned = false;  // a summoned monster is an ally of the hero
};

class MonsterManagerView {
 public:
  static constexpr const char* NODE_NAME = "MonsterManager";
  static constexpr float ALLY_RANGE = 500;
  virtual ~MonsterManagerView() = default;
  // The selected monster; none when nothing is selected or it is gone.
  virtual std::optional<MonsterRef> get_target() const = 0;
  // The nearest living summoned monster within `distance` of `from`.
  virtual std::optional<MonsterRef> find_nearest_ally(engine::Vector2 from, float distance = ALLY_RANGE) const = 0;

  static MonsterManagerView* find(engine::SceneTree& tree);
  // A live target: the manager exists and its target is there.
  static bool has_target(engine::SceneTree& tree);
};

}  // namespace client
