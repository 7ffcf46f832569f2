#pragma once
// The key and action of the nearest interactable thing, above the bars.
#include "engine/core/object.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Label;
class Tween;
}  // namespace engine

namespace client {

class InteractionPrompt : public engine::PanelContainer {
 public:
  static constexpr const char* KEY = "E";
  static constexpr double FADE_IN_S = 0.2;
  InteractionPrompt();
  std::string_view get_class() const override { return "InteractionPrompt"; }
  // An empty prompt hides the panel; any other shows `action`.
  void show_prompt(const std::string& prompt, const std::string& action);
  void _enter_tree() override;

 private:
  engine::Ref<engine::Tween> _fade;
  engine::Ref<engine::Label> _key, _action;
  bool _connected = false;
};

}  // namespace client
