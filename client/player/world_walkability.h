#pragma once
// What the hero asks of the world it walks in: the first node of the group
// "world_walkability" (the streaming world loader) implements this. The
// interior state is read through it; without one the hero counts as
// outside and the server mode as off.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class SceneTree;
}  // namespace engine

namespace client {

// The interior manager as the hero sees it.
class InteriorState {
 public:
  virtual ~InteriorState() = default;
  virtual bool is_inside() const = 0;
  // True when the client enters interiors by itself (no server decides).
  virtual bool auto_enter() const = 0;
  // The map offset added to what the server says inside.
  virtual engine::Vector2 current() const = 0;
};

class WorldWalkability {
 public:
  static constexpr const char* GROUP = "world_walkability";
  virtual ~WorldWalkability() = default;
  virtual bool can_walk_world(engine::Vector2 p) = 0;
  virtual void notify_teleport(engine::Vector2 position) = 0;
  // The interior manager, or null while there is none.
  virtual const InteriorState* interiors() const { return nullptr; }

  // The tree's providers in the order they joined the group: the one place
  // that knows how they are registered.
  static std::vector<WorldWalkability*> all(engine::SceneTree& tree);
};

}  // namespace client
