#pragma once
// Where the quest client shows a quest's one-time hint: the HUD's right-hand
// dock, just after the quest tracker while the tracker is docked there. The
// HUD's docks install themselves for this face while they are in the tree.
namespace engine {
class Control;
class Node;
}  // namespace engine

namespace client {

class HintDockFace {
 public:
  virtual ~HintDockFace() = default;
  // Null until the dock is built.
  virtual engine::Control* hint_dock() const = 0;
  // The panel the hint follows (the quest tracker) when there is one; the
  // hint goes first in the dock while that panel is elsewhere.
  virtual engine::Node* hint_follows() const = 0;
};

}  // namespace client
