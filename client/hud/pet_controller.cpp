/*
 * Builds the pet parts of the HUD once and picks which window the smart toggle opens. Entering the
 * tree hands the frame, stable, pet window and capture prompt to their parent through add_child,
 * keeping a Ref to each. Before that first entry the getters return null, and toggle_smart then
 * does nothing.
 */
#include "client/hud/pet_controller.h"

#include "client/hud/plain_window.h"
#include "client/tokens/palette.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box.h"

namespace client {

PetController::PetController() : engine::Node(NODE_NAME) {}

void PetController::_enter_tree() {
  engine::Node::_enter_tree();
  // The parts outlive a removal and re-entry of this node; without the flag each entry would add a
  // second set.
  if (_built) return;
  _built = true;
  // With no layer set, the controller itself becomes the parent. The layer is read on the first
  // entry only, so a later change moves nothing.
  engine::Node* into = layer.get() ? static_cast<engine::Node*>(layer.get()) : this;
  // The frame of the active pet: empty and hidden while there is none.
  auto frame = std::make_unique<engine::Panel>("PetFrame");
  frame->set_size({180, 56});
  frame->set_visible(false);
  frame->set_mouse_filter(engine::MouseFilter::Ignore);
  auto box = std::make_shared<engine::StyleBoxFlat>();
  box->set_bg_color(Palette::BG_DEEPEST.with_alpha(0.8f));
  box->set_border_color(Palette::GOLD);
  box->set_border_width_all(1);
  frame->add_theme_stylebox_override("panel", box);
  _pet_frame = engine::Ref<engine::Control>(into->add_child(std::move(frame)));
  auto stable = make_hud_window(window_id::STABLE);
  stable->center_on_open = false;
  _stable = engine::Ref<DraggableWindow>(into->add_child(std::move(stable)));
  auto pet = make_hud_window(window_id::PET_WINDOW);
  pet->center_on_open = false;
  _pet_window = engine::Ref<DraggableWindow>(into->add_child(std::move(pet)));
  auto capture = std::make_unique<engine::Control>("CapturePrompt");
  capture->set_size({CAPTURE_WIDTH, 96});
  capture->set_visible(false);
  capture->set_mouse_filter(engine::MouseFilter::Ignore);
  _capture = engine::Ref<engine::Control>(into->add_child(std::move(capture)));
}

void PetController::toggle_smart() {
  // The whole "or" is the condition: with both queries false, !has_pets() is true and the pet
  // window is chosen.
  DraggableWindow* w = has_active_pet() || !has_pets() ? _pet_window.get() : _stable.get();
  if (w) w->toggle();
}

}  // namespace client
