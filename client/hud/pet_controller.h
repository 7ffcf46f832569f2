#pragma once
// The pet controller as the HUD extras reach it, until the pet windows
// exist: it makes its pet frame, stable window, pet window and capture
// prompt in the layer it is given, and opens the right one. Without pets
// (none are known yet) the smart toggle opens the pet window.
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class CanvasLayer;
class Control;
}  // namespace engine

namespace client {

class DraggableWindow;

class PetController : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "PetController";
  static constexpr float CAPTURE_WIDTH = 440;
  PetController();
  std::string_view get_class() const override { return "PetController"; }

  // Set before the controller enters the tree: where its windows go.
  engine::Ref<engine::CanvasLayer> layer;

  engine::Control* pet_frame() const { return _pet_frame.get(); }
  DraggableWindow* stable_window() const { return _stable.get(); }
  DraggableWindow* pet_window() const { return _pet_window.get(); }
  engine::Control* capture_prompt() const { return _capture.get(); }
  bool has_active_pet() const { return false; }
  bool has_pets() const { return false; }

  // The pet window with an active pet, else the stable with pets, else the pet window.
  void toggle_smart();

  void _enter_tree() override;

 private:
  engine::Ref<engine::Control> _pet_frame, _capture;
  engine::Ref<DraggableWindow> _stable, _pet_window;
  bool _built = false;
};

}  // namespace client
