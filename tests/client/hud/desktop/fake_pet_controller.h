/*
 * Stands in for the pet controller by making plain, empty displays and handing them out through
 * the PetDisplays face. The catalogue's factory makes the node, set_layer names the layer to fill,
 * and entering the tree creates the four displays there. Until then each getter returns null.
 */
#pragma once
// A pet controller for the HUD's own tests: the four displays the extras
// place, made in the layer it is given, and no pets, so the smart toggle
// opens the pet window.
#include <memory>

#include "client/faces/pet_controller.h"
#include "client/hud/plain_window.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/node.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/control.h"

namespace client::test {

class FakePetController : public engine::Node, public PetDisplays {
 public:
  FakePetController() : engine::Node("PetController") {}
  // Must be called before the node enters the tree; the displays are made once and do not move to
  // a layer given later.
  void set_layer(engine::CanvasLayer* l) override { layer = engine::Ref<engine::CanvasLayer>(l); }
  engine::Control* pet_frame() const override { return _frame.get(); }
  DraggableWindow* stable_window() const override { return _stable.get(); }
  DraggableWindow* pet_window() const override { return _window.get(); }
  engine::Control* capture_prompt() const override { return _capture.get(); }
  // With no pets to choose between, the toggle always means the pet window, and does nothing
  // before that window exists.
  void toggle_smart() override {
    if (auto* w = _window.get()) w->toggle();
  }
  void _enter_tree() override {
    engine::Node::_enter_tree();
    // A node can enter the tree again after being moved; without this the displays would be made
    // twice.
    if (_frame) return;
    // With no layer given, the displays become children of this node.
    engine::Node* into = layer.get() ? static_cast<engine::Node*>(layer.get()) : this;
    auto frame = std::make_unique<engine::Control>("PetFrame");
    frame->set_size({180, 56});
    frame->set_visible(false);
    _frame = engine::Ref<engine::Control>(into->add_child(std::move(frame)));
    for (auto [id, ref] : {std::pair{window_id::STABLE, &_stable}, std::pair{window_id::PET_WINDOW, &_window}}) {
      auto w = make_hud_window(id);
      // Opening must not centre the window, or it would lose the position it was given.
      w->center_on_open = false;
      *ref = engine::Ref<DraggableWindow>(into->add_child(std::move(w)));
    }
    auto capture = std::make_unique<engine::Control>("CapturePrompt");
    capture->set_size({CAPTURE_WIDTH, 96});
    capture->set_visible(false);
    _capture = engine::Ref<engine::Control>(into->add_child(std::move(capture)));
  }
  static void install(WindowCatalogue& catalogue) {
    // Registers a factory, not an object, so each world built gets a fresh controller of its own.
    catalogue.set_factory(window_id::PETS,
                          [] { return WindowPart::serving<PetDisplays>(std::make_unique<FakePetController>()); });
  }

  engine::Ref<engine::CanvasLayer> layer;

 private:
  // The parents own these nodes, since add_child takes over the unique_ptr; here they are only
  // referred to.
  engine::Ref<engine::Control> _frame, _capture;
  engine::Ref<DraggableWindow> _stable, _window;
};

}  // namespace client::test
