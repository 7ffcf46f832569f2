#pragma once
// The world's target frame as the parts beside it read it: the game menu
// takes a shown frame for combat. The frame installs itself for this face
// while it is in the tree.
namespace engine {
class Control;
}

namespace client {

class TargetFrameView {
 public:
  virtual ~TargetFrameView() = default;
  virtual engine::Control* target_frame() = 0;
};

}  // namespace client
