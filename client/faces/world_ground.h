#pragma once
// The world's ground as the parts placed beside it reach it (the day and
// night and the weather are built for it, next to it). The world's loader
// installs itself for this face while it is in the tree.
namespace engine {
class Node;
}  // namespace engine

namespace client {

class WorldGround {
 public:
  virtual ~WorldGround() = default;
  virtual engine::Node* ground_node() = 0;
};

}  // namespace client
