#pragma once
// The desktop world select screen ("scenes/hud/world_select_screen"): makes
// sure the character service is reachable, lists the worlds (asked for every
// 4 s) with state, population and a measured connection time, remembers the
// last world entered and sends the choice.
#include <vector>

#include "client/entry/world_select_model.h"
#include "engine/ui/button_group.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Button;
class ColorRect;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class AuthManager;
class NetworkClient;

class WorldSelectScreen : public engine::Control {
 public:
  static constexpr const char* SCENE = "scenes/hud/world_select_screen";
  static constexpr double CONNECT_WAIT_S = 5.0;
  static constexpr double LOGOUT_AFTER_FAIL_S = 1.5;

  // Probes open their sockets through `probe_factory` (the real TCP
  // transport when empty).
  explicit WorldSelectScreen(engine::net::TransportFactory probe_factory = {});
  std::string_view get_class() const override { return "WorldSelectScreen"; }
  void _ready() override;
  void _process(double delta) override;

  const WorldSelectModel& model() const { return _model; }
  struct Card {
    engine::Button* button = nullptr;
    engine::ColorRect* dot = nullptr;
    engine::Label* name = nullptr;
    engine::Label* population = nullptr;
    engine::Label* ping = nullptr;
  };
  const std::vector<Card>& cards() const { return _cards; }
  engine::VBoxContainer* world_list() const { return _list; }
  engine::Button* enter_button() const { return _enter; }
  engine::Button* logout_button() const { return _logout; }
  engine::Button* retry_button() const { return _retry; }
  engine::Label* error_label() const { return _error; }
  engine::Label* subtitle_label() const { return _subtitle; }

 private:
  void _connection_step();
  void _connection_done();
  void _on_worlds(const engine::Dict& worlds);
  void _rebuild();
  void _refresh();
  void _select(int i);
  void _enter_world();
  void _on_chosen(bool ok, const std::string& reason, const std::string& world_id);
  void _show_error(const std::string& text);
  void _do_logout();
  bool _connected() const;

  WorldSelectModel _model;
  AuthManager* _auth = nullptr;
  // The network client service, asked at each use.
  NetworkClient* _network() const;
  bool _opened = false;
  double _connect_wait = -1.0;  // >= 0 while waiting frame by frame for the link
  double _logout_in = -1.0;     // >= 0 after a failed re-login
  engine::PanelContainer* _panel = nullptr;
  engine::Label* _logo = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _list = nullptr;
  engine::Label* _subtitle = nullptr;
  engine::Label* _error = nullptr;
  engine::Button* _enter = nullptr;
  engine::Button* _logout = nullptr;
  engine::Button* _retry = nullptr;
  engine::ButtonGroupPtr _group;
  std::vector<Card> _cards;
};

}  // namespace client
