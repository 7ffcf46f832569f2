/*
 * Lays out the registration form in the constructor and completes it in _ready, where the terms
 * row goes in and the signals are connected. On submit the typed texts go through the model, and
 * only what it answers with Send reaches the auth service. The outcome comes back as a signal:
 * success changes the scene, failure frees the model's guard and shows the reason. Each frame
 * counts down to the panel fitting or holds the fitted height, and repaints the status while there
 * is an auth service.
 */
#include "client/entry/register_screen.h"

#include "client/session/auth_manager.h"
#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_layout.h"
#include "client/session/entry_messages.h"
#include "client/entry/entry_screen_kit.h"
#include "client/entry/login_screen.h"
#include "client/net/network_client.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/link_button.h"
#include "engine/ui/panel_container.h"

namespace client {

NetworkClient* RegisterScreen::_network() const { return engine::services::get<NetworkClient>(); }

using namespace engine;

RegisterScreen::RegisterScreen() : Control("RegisterScreen") {
  _parts = entry_kit::build_panel(this);
  Label* title = entry_kit::add_label(_parts.vbox, "TitleLabel", "Criar conta", "TitleLabel");
  title->set_horizontal_alignment(HAlignment::Center);
  _parts.compact_hidden.push_back(title);
  _status = entry_kit::add_label(_parts.vbox, "StatusLabel", "", "SmallLabel");
  _parts.fields = _parts.vbox->add_child<VBoxContainer>("FieldsVBox");
  VBoxContainer* fields = _parts.fields;
  _user = entry_kit::add_field(fields, "Usuário", "UsernameEdit", false);
  _email = entry_kit::add_field(fields, "E-mail", "EmailEdit", false);
  _pass = entry_kit::add_field(fields, "Senha", "PasswordEdit", true);
  _confirm = entry_kit::add_field(fields, "Confirmar senha", "ConfirmEdit", true);
  _confirm->set_placeholder("Confirmar senha");
  _error = entry_kit::add_label(_parts.vbox, "ErrorLabel", "", "BodyLabel");
  _parts.actions = _parts.vbox->add_child<VBoxContainer>("ActionsVBox");
  VBoxContainer* actions = _parts.actions;
  _register = actions->add_child(entry_kit::named(UiKit::button("CRIAR CONTA", "PrimaryButton", 48), "RegisterButton"));
  _back = actions->add_child(entry_kit::named(UiKit::button("Voltar ao login", "", 44), "BackLink"));
  _back->set_flat(true);
}

void RegisterScreen::_ready() {
  if (_opened) return;
  _opened = true;
  // After a redirect _auth is still null and the countdown still -1, which leaves _process idle.
  if (EntryNeighbours::get().redirect_entry(this)) return;
  _auth = services::get<AuthManager>();
  if (_auth) {
    _auth->register_success.connect(this, [this](const std::string&) {
      if (get_tree())
        get_tree()->change_scene(_auth->uses_world_select() ? LoginScreen::WORLD_SELECT_SCENE
                                                            : LoginScreen::CHAR_SELECT_SCENE);
    });
    _auth->register_failed.connect(this, [this](const std::string& reason) {
      // Ends the pending state right away, so the button comes back with the next update on a live
      // link instead of after the timeout.
      _model.register_failed();
      _show_error(reason);
    });
  }
  entry_kit::raise_buttons(this, 46);
  _error->hide();
  entry_kit::error_box(_error);
  entry_kit::setup_responsive_entry(_parts.panel, entry_layout::SCREEN_BASE_WIDTH);

  auto* terms = _parts.vbox->add_child<HFlowContainer>("TermsRow");
  terms->set_alignment(FlowAlignment::Center);
  auto* terms_text = terms->add_child<Label>("TermsText", RegisterScreenModel::TERMS_TEXT);
  terms_text->set_theme_type_variation("SmallLabel");
  auto* link = terms->add_child<LinkButton>("TermsLink", RegisterScreenModel::TERMS_LINK);
  link->set_underline_mode(LinkUnderline::Always);
  // The row is created after raise_buttons has run, so the link gets its height from this line.
  link->set_custom_minimum_size({0, 44});
  link->pressed.connect(this, [] { EntryNeighbours::get().open_url(entry_messages::TERMS_URL); });
  // The row was appended at the end of the box; taking the index of the actions puts it between
  // the error line and the buttons.
  _parts.vbox->move_child(terms, _parts.actions->get_index());

  _pass->set_placeholder(RegisterScreenModel::PASSWORD_PLACEHOLDER);
  entry_kit::compact_pass(_parts);
  _fit_frames = entry_layout::FIT_DELAY_FRAMES;

  _register->pressed.connect(this, [this] { _submit(); });
  _confirm->text_submitted.connect(this, [this](const std::string&) { _submit(); });
  // Enter walks from user name to e-mail, password and confirmation, and only the last field
  // submits.
  _user->text_submitted.connect(this, [this](const std::string&) { _email->grab_focus(); });
  _email->text_submitted.connect(this, [this](const std::string&) { _pass->grab_focus(); });
  _pass->text_submitted.connect(this, [this](const std::string&) { _confirm->grab_focus(); });
  _back->pressed.connect(this, [this] {
    if (get_tree()) get_tree()->change_scene(LoginScreen::SCENE);
  });
  _user->grab_focus();
  _update_status();
  entry_kit::play_intro(this, _parts.panel, 0.35, 0.42, 0.94f);
}

void RegisterScreen::_process(double) {
  // The branch runs once, in the frame where the countdown reaches 0; later frames take the one
  // below. Only the error line needs room here, as no other line of this panel comes and goes.
  if (_fit_frames > 0 && --_fit_frames == 0) {
    _room = entry_kit::room_for(_parts.panel, {_error});
    entry_kit::fit_panel_now(_parts, _room);
  } else if (_fit_frames == 0) {
    entry_kit::hold_room(_parts.panel, _room, {_error});
  }
  if (_auth) _update_status();
}

void RegisterScreen::_update_status() {
  const bool connected = _network() && _network()->is_connected_to_server();
  auto s = _model.update(connected, engine::clock().ticks_msec());
  if (!_dot) _dot = entry_kit::status_dot(_status);
  entry_kit::set_status(_status, _dot, s.text, s.color);
  _register->set_disabled(!s.button_enabled);
}

void RegisterScreen::_submit() {
  // Hidden before the model is asked, so an old error also disappears when the submit is ignored
  // because a registration is pending.
  _error->hide();
  const bool connected = _network() && _network()->is_connected_to_server();
  auto r = _model.submit(connected, engine::clock().ticks_msec(), _user->get_text(), _email->get_text(),
                         _pass->get_text(), _confirm->get_text());
  switch (r.kind) {
    case RegisterScreenModel::Submit::Kind::Ignored:
      return;
    case RegisterScreenModel::Submit::Kind::Error:
      _show_error(r.message);
      return;
    case RegisterScreenModel::Submit::Kind::Send:
      break;
  }
  // Covers the time until the next status update, which keeps the button disabled while the model
  // is busy.
  _register->set_disabled(true);
  // Sends the values from the model's answer and not the fields' texts, because those are the ones
  // that were checked: a user name typed as " ana " goes out as "ana".
  _auth->register_account(r.username, r.email, r.password, r.confirm);
}

void RegisterScreen::_show_error(const std::string& text) {
  _error->set_text(text);
  _error->show();
  // An error longer than the room kept for it: the screen scrolls rather
  // than letting the panel run off the window.
  if (_fit_frames == 0) entry_kit::fit_panel_now(_parts);
}

}  // namespace client
