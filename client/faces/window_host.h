#pragma once
// Where a part beside the world opens a window it makes on the spot (the
// auctioneer's, a vendor's shop): the world's window layer, once placed.
// The world scene installs itself for this face (the entry ends when it is
// freed); without it, or before the layer is placed, null, and the part
// opens the window under its own parent.
namespace engine {
class Node;
}

namespace client {

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual engine::Node* window_parent() const = 0;
};

}  // namespace client
