#pragma once
// The screen that takes over when the hero dies: the world greyed behind a
// modal with the cause, the losses and the ways on, or a small banner while
// the hero waits for a cleric. A drawing layer above the HUD, made by the
// world scene; it reaches the hero through the hero face.
#include "client/windows/combat/death_window_model.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class ColorRect;
class Control;
class Node2D;
class Label;
class Material;
class PanelContainer;
}  // namespace engine

namespace client {

class DeathWindow : public engine::CanvasLayer {
 public:
  static constexpr const char* NODE_NAME = "DeathWindow";
  static constexpr const char* GREY_SHADER = "shaders/hud/death_grey";

  DeathWindow();
  std::string_view get_class() const override { return "DeathWindow"; }

  void on_died(const engine::Dict& msg);
  void on_respawned(const engine::Dict& msg);
  void on_error(const engine::Dict& msg);
  void request_respawn();
  void wait_for_ally();

  const DeathWindowModel& model() const { return _model; }
  engine::Control* root() const { return _root; }
  engine::PanelContainer* modal() const { return _modal; }
  engine::PanelContainer* banner() const { return _banner; }
  engine::Button* respawn_button() const { return _respawn; }
  engine::Label* respawn_text() const { return _respawn_text; }
  engine::Button* wait_button() const { return _wait; }
  engine::Button* banner_button() const { return _banner_button; }
  engine::Label* cause_label() const { return _cause; }
  engine::Label* penalty_label() const { return _penalty; }
  engine::Label* message_label() const { return _message; }
  float grey_amount() const { return _grey_amount; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void build();
  void show_mode();
  void centre_banner();
  void close();
  void update_buttons();
  void set_grey(float amount);
  engine::Node2D* hero() const;

  DeathWindowModel _model;
  bool _wired = false;
  engine::Control* _root = nullptr;
  engine::ColorRect* _grey = nullptr;
  std::shared_ptr<engine::Material> _grey_material;
  float _grey_amount = -1;
  engine::PanelContainer* _modal = nullptr;
  engine::PanelContainer* _banner = nullptr;
  engine::Label* _cause = nullptr;
  engine::Label* _penalty = nullptr;
  engine::Label* _message = nullptr;
  engine::Label* _banner_text = nullptr;
  engine::Button* _respawn = nullptr;
  engine::Label* _respawn_text = nullptr;
  engine::Button* _wait = nullptr;
  engine::Button* _banner_button = nullptr;
  DeathWindowModel::Buttons _shown;
  float _banner_top = 8;
};

}  // namespace client
