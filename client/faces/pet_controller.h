#pragma once
// The pet controller as the HUD extras reach it: the displays they place on
// the screen and the smart toggle. The controller is built by a window
// family and made from the catalogue's "pets" row.
namespace engine {
class CanvasLayer;
class Control;
}  // namespace engine

namespace client {

class DraggableWindow;

class PetDisplays {
 public:
  static constexpr const char* FACE = "PetDisplays";
  static constexpr float CAPTURE_WIDTH = 440;
  virtual ~PetDisplays() = default;
  // Before the controller enters the tree: where its displays go.
  virtual void set_layer(engine::CanvasLayer* layer) = 0;
  virtual engine::Control* pet_frame() const = 0;
  virtual DraggableWindow* stable_window() const = 0;
  virtual DraggableWindow* pet_window() const = 0;
  virtual engine::Control* capture_prompt() const = 0;
  // The pet window with an active pet, else the stable with pets, else the pet window.
  virtual void toggle_smart() = 0;
};

}  // namespace client
