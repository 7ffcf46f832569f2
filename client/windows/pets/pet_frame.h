#pragma once
// The active pet's unit frame on the desktop HUD ("PetFrame"): portrait,
// name, the stance button that cycles, HP and SP bars. A click outside the
// stance button opens or closes the pet window.
#include <string>

#include "client/windows/pets/pet_frame_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Button;
class Label;
class ProgressBar;
class TextureRect;
}  // namespace engine

namespace client {

class PetFrame : public engine::PanelContainer {
 public:
  static constexpr const char* NODE_NAME = "PetFrame";
  static constexpr float WIDTH = 210;
  static constexpr float STANCE_ICON_MARGIN = 3;
  PetFrame();
  std::string_view get_class() const override { return "PetFrame"; }

  void set_pet(const PetRecord& pet);
  const PetFrameModel& model() const { return _model; }
  engine::Button* stance_button() const { return _stance.get(); }

  engine::Signal<> clicked;
  engine::Signal<std::string> stance_requested;

  void _gui_input(engine::InputEvent& event) override;

 private:
  void _stance_icon();
  void _bar(engine::ProgressBar* bar, engine::Label* text, int value, int maximum);

  PetFrameModel _model;
  engine::Ref<engine::TextureRect> _portrait;
  engine::Ref<engine::Label> _name, _hp_text, _sp_text;
  engine::Ref<engine::Button> _stance;
  bool _stance_styled = false;
  engine::Ref<engine::ProgressBar> _hp, _sp;
};

}  // namespace client
