#pragma once
// The mobile name plate's world-pixel unit of an actor, as the cast tag asks
// it. Installed as a service by whoever owns the mobile plate style; absent,
// every actor's unit is 1.
namespace engine {
class Node;
}

namespace client {

class PlateUnit {
 public:
  virtual ~PlateUnit() = default;
  virtual float bp_world(const engine::Node* actor) const = 0;
};

float plate_unit_of(const engine::Node* actor);

}  // namespace client
