#pragma once
// The stack of timed invitation cards at the top centre, on its own layer
// above the HUD and the windows. Rules in InviteCenterModel; this builds
// a card per invitation, counts the shown ones down and hears Y and N.
#include <map>

#include "client/faces/invite_face.h"
#include "client/windows/invites/invite_center_model.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class VBoxContainer;
}  // namespace engine

namespace client {

class InviteCenter : public engine::CanvasLayer, public InviteFace {
 public:
  InviteCenter();
  std::string_view get_class() const override { return "InviteCenter"; }

  void add_invite(const std::string& kind, const std::string& key, const std::string& who, const std::string& detail,
                  double seconds, std::function<void()> on_accept, std::function<void()> on_decline,
                  bool decline_on_timeout = true) override;
  void remove_invite(const std::string& kind, const std::string& key) override;
  bool has_invite(const std::string& kind) const override { return _model.has_invite(kind); }
  bool expecting(const std::string& kind) override { return _model.expecting(kind); }
  bool respond_first(bool accept) override;
  std::vector<Card> pending() const override;
  void hide_layer() override { set_visible(false); }
  int count() const { return int(_model.count()); }

  // A card's parts, in the model's order.
  struct CardView {
    engine::Control* node = nullptr;
    engine::Label* title = nullptr;
    engine::Label* body = nullptr;
    engine::ProgressBar* bar = nullptr;
    engine::Button* accept = nullptr;
    engine::Button* decline = nullptr;
  };
  const CardView* card_view(size_t index) const;
  engine::VBoxContainer* stack() const { return _stack; }
  invites::InviteCenterModel& model() { return _model; }

  void _ready() override;
  void _process(double delta) override;
  void _unhandled_key_input(engine::InputEvent& event) override;

 private:
  void _sync();
  void _layout();
  CardView _make_card(const invites::TimedCard& card);
  bool _typing() const;

  invites::InviteCenterModel _model;
  engine::VBoxContainer* _stack = nullptr;
  std::map<uint64_t, CardView> _views;
  uint64_t _shown_revision = ~uint64_t(0);
  engine::Vector2 _screen;
};

}  // namespace client
