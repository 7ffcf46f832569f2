#pragma once
// The hand-off point to the mobile HUD's floating numbers: the mobile HUD
// implements it and is installed as its service; until it exists nothing is
// shown.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace client {

class MobileCombatText {
 public:
  virtual ~MobileCombatText() = default;
  // Adds a floating number to `parent` at a global position; the mobile HUD
  // runs its motion and removal. Null when nothing was made.
  virtual engine::Node* spawn(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                              const std::string& kind, const std::string& target_key) = 0;
};

}  // namespace client
