#pragma once
// The desktop registration screen ("scenes/hud/register_screen"): user name,
// e-mail, password and confirmation, checked before anything is sent.
#include "client/entry/entry_screen_kit.h"
#include "client/entry/register_screen_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class LineEdit;
class Button;
class ColorRect;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class AuthManager;
class NetworkClient;

class RegisterScreen : public engine::Control {
 public:
  static constexpr const char* SCENE = "scenes/hud/register_screen";

  RegisterScreen();
  std::string_view get_class() const override { return "RegisterScreen"; }
  void _ready() override;
  void _process(double delta) override;

  engine::LineEdit* username_edit() const { return _user; }
  engine::LineEdit* email_edit() const { return _email; }
  engine::LineEdit* password_edit() const { return _pass; }
  engine::LineEdit* confirm_edit() const { return _confirm; }
  engine::Button* register_button() const { return _register; }
  engine::Button* back_link() const { return _back; }
  engine::Label* status_label() const { return _status; }
  engine::Label* error_label() const { return _error; }

 private:
  void _update_status();
  void _submit();
  void _show_error(const std::string& text);

  RegisterScreenModel _model;
  AuthManager* _auth = nullptr;
  // The network client service, asked at each use.
  NetworkClient* _network() const;
  bool _opened = false;
  int _fit_frames = -1;  // frames until the panel fitting runs
  float _room = 0;       // kept in the panel for the lines that come and go
  entry_kit::EntryPanel _parts;
  engine::LineEdit *_user = nullptr, *_email = nullptr, *_pass = nullptr, *_confirm = nullptr;
  engine::Button* _register = nullptr;
  engine::Button* _back = nullptr;
  engine::Label* _status = nullptr;
  engine::ColorRect* _dot = nullptr;
  engine::Label* _error = nullptr;
};

}  // namespace client
