#pragma once
// Pointer tests for world input: clicks that land on the interface must not
// reach the world.
#include "engine/core/math.h"

namespace engine {
class Control;
class SceneTree;
}  // namespace engine

namespace client {

class UiBlocker {
 public:
  // The pointer is over a HUD window or a control that blocks it.
  static bool over_ui(engine::SceneTree& tree);
  // The same test for the control found under the pointer (null: none).
  static bool blocks(const engine::Control* under_pointer);
  // `position` (canvas units) lies inside a visible "hud_window" member.
  static bool over_window(engine::SceneTree& tree, engine::Vector2 position);
};

}  // namespace client
