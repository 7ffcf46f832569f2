#pragma once
// The column of the hero's own frame (name, level, bars) where the world
// shows the hero's guild badge. The HUD's frame installs itself for this
// face while it is in the tree; without it no badge is shown.
namespace engine {
class Control;
}  // namespace engine

namespace client {

class ProfileColumn {
 public:
  virtual ~ProfileColumn() = default;
  virtual engine::Control* profile_column() const = 0;
};

}  // namespace client
