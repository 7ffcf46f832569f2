#pragma once
#include <string>

#include "client/hud/loading/connection_lost_model.h"
#include "engine/core/object.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Control;
class Label;
class Button;
}  // namespace engine

namespace client {

class NetworkClient;
class AuthManager;
class NetQuality;

// The connection-lost overlay (node "ConnectionLost", drawing layer 150): a
// view over ConnectionLostModel, fed by the network client's signals. Each
// screen that wants one adds its own; set `in_game` before it enters the tree.
// In the world it also carries the quality indicator, top right.
class ConnectionLost : public engine::CanvasLayer {
 public:
  static constexpr int LAYER = 150;
  static constexpr const char* NODE_NAME = "ConnectionLost";
  static constexpr const char* LOGIN_SCENE = "scenes/hud/login_screen";
  static constexpr engine::Color DIM{0.03f, 0.02f, 0.02f, 0.78f};
  static constexpr float PANEL_MIN_W = 360;
  static constexpr float BUTTON_H = 48;

  // A null network client means the NetworkClient service (or the hub's).
  explicit ConnectionLost(NetworkClient* net = nullptr);
  std::string_view get_class() const override { return "ConnectionLost"; }

  bool in_game = true;

  void _enter_tree() override;
  void _process(double delta) override;
  // On a shown panel Return presses its first button and Escape goes back
  // to the login.
  void _unhandled_input(engine::InputEvent& event) override;

  ConnectionLostModel& model() { return _model; }
  NetQuality* quality() const { return _quality.get(); }
  // The panel's parts while one is shown (null otherwise).
  engine::Control* panel() const { return _panel.get(); }
  engine::Label* title_label() const { return _title.get(); }
  engine::Label* reason_label() const { return _reason.get(); }
  engine::Label* status_label() const { return _status.get(); }
  engine::Button* first_button() const { return _first.get(); }
  engine::Button* login_button() const { return _login.get(); }
  void place_quality();

 private:
  void _show_panel();
  void _remove_panel();
  void _update_status();
  AuthManager* _auth() const;
  ConnectionLostModel& _live();

  NetworkClient* _net;
  ConnectionLostModel _model;
  bool _wired = false;
  engine::Ref<NetQuality> _quality;
  engine::Ref<engine::Control> _panel;
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _reason;
  engine::Ref<engine::Label> _status;
  engine::Ref<engine::Button> _first;
  engine::Ref<engine::Button> _login;
};

}  // namespace client
