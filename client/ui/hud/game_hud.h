#pragma once
// The simple HUD layer of a scene that holds a local player and no game
// server: portrait, name, level line and a health bar that follows the
// player's health component.
#include "engine/core/object.h"
#include "engine/core/color.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Label;
class ProgressBar;
class StyleBoxFlat;
}  // namespace engine

namespace client {

class LPCCharacter;

class GameHUD : public engine::CanvasLayer {
 public:
  static constexpr const char* NODE_NAME = "GameHUD";
  static constexpr const char* PANEL = "TopLeft/PortraitPanel";

  GameHUD();
  std::string_view get_class() const override { return "GameHUD"; }

  engine::Label* name_label() const { return _name.get(); }
  engine::Label* level_label() const { return _level.get(); }
  engine::ProgressBar* health_bar() const { return _health.get(); }
  engine::Label* health_label() const { return _health_label.get(); }
  LPCCharacter* portrait() const { return _portrait.get(); }
  engine::Color health_tint() const;
  // True once the player was found and the layer follows it.
  bool attached() const { return _attached; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _attach();
  void _on_health(int current, int maximum);

  engine::Ref<engine::Label> _name, _level, _health_label;
  engine::Ref<engine::ProgressBar> _health;
  engine::Ref<LPCCharacter> _portrait;
  std::shared_ptr<engine::StyleBoxFlat> _fill;
  bool _looked = false, _attached = false;
};

}  // namespace client
