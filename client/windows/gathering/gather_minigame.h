#pragma once
// The timing game over a resource node: the prompt, the bar with its zone
// and marker, the pips, flashes and result texts, and the touch gather
// button. Covers the screen and lets the mouse through. Rules in
// GatherMinigameModel; this reads the world, forwards input and paints.
#include <memory>
#include <optional>
#include <string>

#include "client/net/forward_requests.h"
#include "client/windows/gathering/gather_minigame_model.h"
#include "client/faces/gather_play_face.h"
#include "client/faces/window_faces.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace engine {
class Button;
class Texture;
}  // namespace engine
namespace engine::text {
class Font;
}

namespace client {

class GatherNodesFace;

// The world as the minigame reads it: the node layer, the hero, the rift.
class LayerMinigameWorld : public minigame::MinigameWorld {
 public:
  explicit LayerMinigameWorld(engine::SceneTree* tree) : _tree(tree) {}
  bool has_layer() const override;
  std::optional<engine::Vector2> player_pos() const override;
  std::optional<minigame::Offer> nearest(float max) const override;
  std::optional<engine::Vector2> node_pos(const std::string& id) const override;
  bool inside_rift() const override;
  GatherNodesFace* layer() const;

 private:
  engine::SceneTree* _tree;
};

class GatherMinigame : public engine::Control, public ChatCovered, public GatherPlayFace {
 public:
  static constexpr const char* NODE_NAME = "GatherMinigame";
  static constexpr float BUTTON_PX = 64;

  GatherMinigame();
  std::string_view get_class() const override { return "GatherMinigame"; }

  // Read by the mobile HUD.
  bool _running() const { return _model.running(); }
  const std::optional<minigame::Run>& _s() const { return _model.run(); }
  const std::optional<minigame::Offer>& _hint_node() const { return _model.hint(); }
  Play gather_play() const override;

  minigame::GatherMinigameModel& model() { return _model; }
  engine::Button* touch_button() const { return _button; }
  void on_message(const std::string& type, const engine::Dict& data);
  void set_hidden_by_chat(bool) override {}

  void _ready() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;
  void _unhandled_key_input(engine::InputEvent& event) override;
  void _draw(engine::DrawList& list) override;

 private:
  bool _touch_on() const;
  std::shared_ptr<engine::text::Font> _font() const;
  engine::Vector2 _screen() const;
  void _layout_button();
  engine::Vector2 _anchor() const;
  void _draw_prompt(engine::DrawList& list, float k);
  void _draw_bar(engine::DrawList& list, float k);

  ForwardRequests _net;
  minigame::GatherMinigameModel _model;
  std::unique_ptr<LayerMinigameWorld> _world;
  engine::Button* _button = nullptr;
  std::string _icon_key;
  engine::Vector2 _laid_for{-1, -1};
  bool _drawn = false;
  bool _touch = false;
  double _touch_age = 0;
};

}  // namespace client
