#pragma once
// A panel naming a monster with its capture chance and a capture button.
// Hidden in play; the developer preview fills it.
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Button;
class Label;
class ProgressBar;
}  // namespace engine

namespace client {

class CapturePrompt : public engine::PanelContainer {
 public:
  static constexpr const char* NODE_NAME = "CapturePrompt";
  CapturePrompt();
  std::string_view get_class() const override { return "CapturePrompt"; }

  void show_target(const engine::Dict& record);
  void hide_target() { set_visible(false); }
  engine::Button* capture_button() const { return _button.get(); }
  engine::Label* info() const { return _info.get(); }

  engine::Signal<> capture_requested;

 private:
  engine::Ref<engine::Label> _title, _info;
  engine::Ref<engine::ProgressBar> _chance;
  engine::Ref<engine::Button> _button;
};

}  // namespace client
