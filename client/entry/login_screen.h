#pragma once
// The desktop login screen ("scenes/hud/login_screen"): user name and
// password, the link status every frame, the retry when the server can't be
// reached, the remembered user name and the session hub's pending notice.
// When the server list asks for it the server picker sits above the fields;
// in developer mode a "Conexão" link shows and hides it.
#include "client/entry/entry_screen_kit.h"
#include "client/entry/login_screen_model.h"
#include "engine/net/transport.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class LineEdit;
class Button;
class CheckBox;
class ColorRect;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class AuthManager;
class NetworkClient;
class ServerPicker;

class LoginScreen : public engine::Control {
 public:
  static constexpr const char* SCENE = "scenes/hud/login_screen";
  static constexpr const char* REGISTER_SCENE = "scenes/hud/register_screen";
  static constexpr const char* WORLD_SELECT_SCENE = "scenes/hud/world_select_screen";
  static constexpr const char* CHAR_SELECT_SCENE = "scenes/hud/char_select_screen";

  // The server picker's probes open their sockets through `probe_factory`
  // (real ones when empty).
  explicit LoginScreen(engine::net::TransportFactory probe_factory = {});
  std::string_view get_class() const override { return "LoginScreen"; }

  void _ready() override;
  void _process(double delta) override;

  const LoginScreenModel& model() const { return _model; }
  engine::LineEdit* username_edit() const { return _user; }
  engine::LineEdit* password_edit() const { return _pass; }
  engine::Button* login_button() const { return _login; }
  engine::Button* retry_button() const { return _retry; }
  engine::CheckBox* remember_box() const { return _remember; }
  engine::Label* status_label() const { return _status; }
  engine::Label* error_label() const { return _error; }
  engine::Label* notice_label() const { return _notice; }
  engine::Label* version_label() const { return _version; }
  // The developer link "Conexão", null unless it was added.
  engine::Button* dev_link() const { return _dev_link; }
  // The picker in the panel's box, null when there is none.
  ServerPicker* server_picker() const;

 private:
  void _update_status();
  void _submit();
  void _show_error(const std::string& text);
  void _tint_fields(engine::Color c);
  void _on_retry();
  void _toggle_picker();
  ServerPicker* _add_picker();
  void _on_login_success(const std::string& user);
  void _on_login_failed(const std::string& reason);

  LoginScreenModel _model;
  engine::net::TransportFactory _probe_factory;
  AuthManager* _auth = nullptr;
  // The network client service, asked at each use.
  NetworkClient* _network() const;
  bool _opened = false;
  int _fit_frames = -1;  // frames until the panel fitting runs
  float _room = 0;       // kept in the panel for the lines that come and go
  entry_kit::EntryPanel _parts;
  engine::Ref<ServerPicker> _picker;
  engine::LineEdit* _user = nullptr;
  engine::LineEdit* _pass = nullptr;
  engine::Button* _login = nullptr;
  engine::Button* _register = nullptr;
  engine::Button* _retry = nullptr;
  engine::Button* _dev_link = nullptr;
  engine::CheckBox* _remember = nullptr;
  engine::Label* _status = nullptr;
  engine::ColorRect* _dot = nullptr;
  engine::Label* _error = nullptr;
  engine::Label* _notice = nullptr;
  engine::Label* _version = nullptr;
};

}  // namespace client
