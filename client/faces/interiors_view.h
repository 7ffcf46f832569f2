#pragma once
// Whether the hero is inside a building or cave, for the parts that only
// tint or sound by it (the vignette). The world's interior manager installs
// itself for this face while it is in the tree.
namespace client {

class InteriorsView {
 public:
  virtual ~InteriorsView() = default;
  virtual bool is_inside() const = 0;
};

}  // namespace client
