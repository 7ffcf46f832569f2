#pragma once
// The hand-off point to the mobile HUD's floating numbers. The mobile HUD
// installs `spawner`; until it exists nothing is shown and null is given.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace client {

class MobileCombatText {
 public:
  using Spawner = std::function<engine::Node*(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                                              const std::string& kind, const std::string& target_key)>;
  // Adds a floating number to `parent` at a global position; the mobile HUD
  // runs its motion and removal. Null when nothing was made.
  static engine::Node* spawn(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                             const std::string& kind = "dmg", const std::string& target_key = {});
  static Spawner& spawner();
};

}  // namespace client
