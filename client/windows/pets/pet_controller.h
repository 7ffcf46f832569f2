/*
 * Declares a scene node that answers to two interfaces, PetDisplays and PetFace, and keeps the
 * decisions out of itself. Its PetControllerModel holds the pet state and returns a PetEffects
 * value, the type _apply takes, while _send takes one PetRequest at a time. The displays are held
 * through Ref members and handed out twice: as base types through the interface overrides and as
 * concrete types through the plain accessors.
 */
#pragma once
// The desktop hub of the player's pets: makes the six displays, turns the
// server's pet messages into their updates and their events into pet
// requests, and shows a short banner on recalls and faints. Found by the
// group "pet_controller".
#include <string>

#include "client/faces/pet_face.h"
#include "client/faces/pet_controller.h"
#include "client/windows/pets/pet_controller_model.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class CanvasLayer;
class Label;
class Tween;
}  // namespace engine

namespace client {

class PetWindow;
class PetStableWindow;
class PetFrame;
class CapturePrompt;
class CaptureStrike;
class TameWheel;

class PetController : public engine::Node, public PetDisplays, public PetFace {
 public:
  static constexpr const char* NODE_NAME = "PetController";
  static constexpr int BANNER_LAYER = 95;
  PetController();
  std::string_view get_class() const override { return "PetController"; }

  engine::Ref<engine::CanvasLayer> layer;
  void set_layer(engine::CanvasLayer* l) override { layer = engine::Ref<engine::CanvasLayer>(l); }

  engine::Control* pet_frame() const override;
  DraggableWindow* stable_window() const override;
  DraggableWindow* pet_window() const override;
  engine::Control* capture_prompt() const override;
  // Concrete types for code that needs more than the interface's base pointers. Each returns the
  // raw pointer of its Ref, so expect null while that display has not been made.
  PetWindow* window() const { return _window.get(); }
  PetStableWindow* stable() const { return _stable.get(); }
  PetFrame* frame() const { return _frame.get(); }
  CapturePrompt* prompt() const { return _prompt.get(); }
  CaptureStrike* capture_minigame() const { return _strike.get(); }
  TameWheel* tame_roulette() const { return _wheel.get(); }
  engine::Label* banner() const { return _banner.get(); }

  // Read-only on purpose: outside code changes the model only through this class.
  const PetControllerModel& model() const { return _model; }
  bool has_active_pet() const { return _model.has_active_pet(); }
  // A copy, so a record taken earlier does not follow later messages; it is empty when no pet is
  // active.
  PetRecord active_pet() const { return _model.active_pet(); }

  void toggle_smart() override;
  void toggle_stable();
  void set_capture_target(const engine::Dict& record) override;
  void request_capture(const std::string& template_id) override;
  void request_feed() override;
  void on_message(const std::string& type, const engine::Dict& msg);
  // Goes straight to the model and yields no effects, so a new bag alone redraws nothing.
  void set_bag(const engine::Dict& items) { _model.set_bag(items); }

  ActivePet pet() const override;

  void _enter_tree() override;

 private:
  void _build();
  void _apply(const PetEffects& e);
  void _send(const PetRequest& r);
  void _show_active();
  void _show_banner(const std::string& text);

  PetControllerModel _model;
  engine::Ref<PetWindow> _window;
  engine::Ref<PetStableWindow> _stable;
  engine::Ref<PetFrame> _frame;
  engine::Ref<CapturePrompt> _prompt;
  engine::Ref<CaptureStrike> _strike;
  engine::Ref<TameWheel> _wheel;
  engine::Ref<engine::CanvasLayer> _banner_layer;
  engine::Ref<engine::Label> _banner;
  engine::Ref<engine::Tween> _banner_fade;
  bool _built = false;
};

}  // namespace client
