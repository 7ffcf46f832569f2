#pragma once
// The drawing-layer plan of the interface, lowest first, and the HUD's
// windows, typed.
#include <vector>

namespace engine {
class Control;
class SceneTree;
}  // namespace engine

namespace client {

class UiLayers {
 public:
  static constexpr int WORLD_FX = 5;
  static constexpr int HUD = 10;
  static constexpr int WINDOWS = 20;
  static constexpr int TOUCH = 90;
  static constexpr int MODAL = 90;
  static constexpr int NOTICE = 140;
  static constexpr int OVERLAY = 150;
  static constexpr int ROTATE_NOTICE = 200;

  // The members of "hud_window" (the draggable windows and the dialogue
  // panel), in tree order, shown or not.
  static std::vector<engine::Control*> windows(engine::SceneTree& tree);
  // A visible member of "hud_window" other than "ChatWindow".
  static bool window_open(engine::SceneTree& tree);
};

}  // namespace client
