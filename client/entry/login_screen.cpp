/*
 * Builds the fixed part of the login panel in the constructor, then adds what depends on the
 * services and connects the signals once the node is ready. While there is an auth service, each
 * frame hands the link state and the clock to the model and paints the answer on the status line
 * and the buttons. A submit asks the same model first, and only then do the credentials go to the
 * auth service. Its success signal changes the scene; its failure signal releases the model's
 * pending guard and shows the reason. The panel is fitted to the window shortly after opening and
 * its height held from then on.
 */
#include "client/entry/login_screen.h"

#include "client/session/auth_manager.h"
#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_layout.h"
#include "client/session/entry_messages.h"
#include "client/entry/entry_screen_kit.h"
#include "client/net/network_client.h"
#include "client/net/server_endpoints.h"
#include "client/entry/server_picker.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"

namespace client {

NetworkClient* LoginScreen::_network() const { return engine::services::get<NetworkClient>(); }

using namespace engine;

namespace {
uint64_t now_ms() { return engine::clock().ticks_msec(); }
}  // namespace

LoginScreen::LoginScreen(net::TransportFactory probe_factory)
    : Control("LoginScreen"), _probe_factory(std::move(probe_factory)) {
  // The box shows its children in the order they are added, so the order of these calls is the
  // layout. _ready places the notice by the error label's index and the picker by the index of the
  // fields.
  _parts = entry_kit::build_panel(this);
  Label* title = entry_kit::add_label(_parts.vbox, "TitleLabel", "Quintarra", "TitleLabel");
  title->set_horizontal_alignment(HAlignment::Center);
  _parts.compact_hidden.push_back(title);
  Label* subtitle = entry_kit::add_label(_parts.vbox, "SubtitleLabel", "Entre na sua conta", "HeaderLabel");
  subtitle->set_horizontal_alignment(HAlignment::Center);
  _parts.subtitle = subtitle;
  _status = entry_kit::add_label(_parts.vbox, "StatusLabel", "", "SmallLabel");
  _parts.fields = _parts.vbox->add_child<VBoxContainer>("FieldsVBox");
  _user = entry_kit::add_field(_parts.fields, "Usuário", "UsernameEdit", false);
  _pass = entry_kit::add_field(_parts.fields, "Senha", "PasswordEdit", true);
  _error = entry_kit::add_label(_parts.vbox, "ErrorLabel", "", "BodyLabel");
  _parts.actions = _parts.vbox->add_child<VBoxContainer>("ActionsVBox");
  _login = _parts.actions->add_child(entry_kit::named(UiKit::button("ENTRAR", "PrimaryButton", 48), "LoginButton"));
  _register = _parts.actions->add_child(entry_kit::named(UiKit::button("Criar conta", "", 44), "RegisterLink"));
  _register->set_flat(true);
}

void LoginScreen::_ready() {
  // A second run would connect the signals twice and add another version label, retry button and
  // check box.
  if (_opened) return;
  _opened = true;
  EntryNeighbours& neighbours = EntryNeighbours::get();
  // After a redirect _auth stays null and _fit_frames stays -1, so _process has nothing to do on a
  // screen that was only half set up.
  if (neighbours.redirect_entry(this)) return;
  neighbours.set_menu();
  _auth = services::get<AuthManager>();

  _version = add_child<Label>("VersionLabel",
                              format("v%s (%d)", {neighbours.version_name(), neighbours.version_code()}));
  _version->set_theme_type_variation("SmallLabel");
  _version->set_modulate(Color(1, 1, 1, 0.55f));
  _version->set_mouse_filter(MouseFilter::Ignore);
  _version->set_anchors_and_offsets_preset(LayoutPreset::BottomRight, LayoutPresetMode::Minsize, 8);

  if (_auth) {
    _auth->login_success.connect(this, [this](const std::string& u) { _on_login_success(u); });
    _auth->login_failed.connect(this, [this](const std::string& r) { _on_login_failed(r); });
    if (NetworkClient* net = _network()) {
      net->connected.connect(this, [this] {
        if (_user) _user->grab_focus();
      });
      net->disconnected.connect(this, [this] { _show_error(LoginScreenModel::DISCONNECTED); });
    }
  }

  VBoxContainer* actions = _parts.actions;
  // The two are alternatives: with the picker placed at opening _dev_link stays null, which is why
  // its signal is connected further down only if it exists.
  if (AuthManager::picker_on_login()) {
    _add_picker();
  } else if (server_endpoints::dev_enabled()) {
    _dev_link = actions->add_child(
        entry_kit::named(UiKit::button(LoginScreenModel::DEV_LINK_TEXT, "SmallLabel", 44), "DevLink"));
    _dev_link->set_flat(true);
  }
  _retry = actions->add_child(
      entry_kit::named(UiKit::button(LoginScreenModel::RETRY_TEXT, "PrimaryButton", 48), "RetryButton"));
  // Puts the retry above the login button. On a compact window that is offline the model hides the
  // login button, so the retry stands in its place.
  actions->move_child(_retry, 0);
  _retry->hide();

  entry_kit::error_box(_error);
  entry_kit::setup_responsive_entry(_parts.panel, entry_layout::SCREEN_BASE_WIDTH);
  // Has to come after the retry button and the developer link are added, or they would miss the
  // minimum height. A picker added later gets its own pass in _toggle_picker.
  entry_kit::raise_buttons(this, 46);
  _error->hide();

  _remember = _parts.fields->add_child<CheckBox>("RememberBox", LoginScreenModel::REMEMBER_TEXT);
  _remember->set_custom_minimum_size({0, 44});
  if (entry_messages::remember_flag()) {
    _remember->set_pressed(true);
    _user->set_text(entry_messages::saved_user());
  }

  const std::string notice = _auth ? _auth->take_notice() : std::string();
  if (!notice.empty()) {
    _notice = _parts.vbox->add_child<Label>("NoticeLabel", notice);
    _notice->set_theme_type_variation("BodyLabel");
    entry_kit::set_font_color(_notice, Palette::GOLD_BRIGHT);
    _notice->set_horizontal_alignment(HAlignment::Center);
    _notice->set_autowrap_mode(text::Autowrap::Word);
    // Taking over the error label's index pushes that label down one, so the notice ends up
    // directly above it.
    _parts.vbox->move_child(_notice, _error->get_index());
  }

  entry_kit::compact_pass(_parts);
  _fit_frames = entry_layout::FIT_DELAY_FRAMES;

  _login->pressed.connect(this, [this] { _submit(); });
  _pass->text_submitted.connect(this, [this](const std::string&) { _submit(); });
  _user->text_submitted.connect(this, [this](const std::string&) { _pass->grab_focus(); });
  _register->pressed.connect(this, [this] {
    if (get_tree()) get_tree()->change_scene(REGISTER_SCENE);
  });
  _retry->pressed.connect(this, [this] { _on_retry(); });
  if (_dev_link) _dev_link->pressed.connect(this, [this] { _toggle_picker(); });
  // Typing in either field clears the tint of both; the error text itself stays until the next
  // submit.
  auto untint = [this](const std::string&) { _tint_fields(Color::white()); };
  _user->text_changed.connect(this, untint);
  _pass->text_changed.connect(this, untint);

  // With no auth service this is the only status the screen ever paints, because _process then
  // skips the update.
  _update_status();
  // A link that is already up won't announce itself again, so the focus is set here; otherwise the
  // connected handler above sets it.
  if (_network() && _network()->is_connected_to_server()) _user->grab_focus();
  // The scene swaps in after this frame's tweens stepped: the intro's first
  // step is taken here so that the frame drawn next already shows it.
  if (Ref<Tween> intro = entry_kit::play_intro(this, _parts.panel, LoginScreenModel::INTRO_FADE_S,
                                               LoginScreenModel::INTRO_GROW_S, LoginScreenModel::INTRO_FROM_SCALE))
    intro->custom_step(LoginScreenModel::INTRO_FIRST_FRAME_S);
}

// With a delay of 2, the first frame counts down to 1 and does nothing, the second reaches 0,
// measures the room and fits the panel, and from the third on hold_room runs. The room has to be
// measured before the fitting, which uses it.
void LoginScreen::_process(double) {
  if (_fit_frames > 0 && --_fit_frames == 0) {
    _room = entry_kit::room_for(_parts.panel, {_error, _retry});
    entry_kit::fit_panel_now(_parts, _room);
  } else if (_fit_frames == 0) {
    entry_kit::hold_room(_parts.panel, _room, {_error, _retry});
  }
  if (_auth) _update_status();
}

void LoginScreen::_update_status() {
  const bool connected = _network() && _network()->is_connected_to_server();
  auto s = _model.update(connected, now_ms(), entry_kit::is_compact(this));
  // Made on the first update and kept, since status_dot may be called only once per label.
  if (!_dot) _dot = entry_kit::status_dot(_status);
  entry_kit::set_status(_status, _dot, s.text, s.color);
  _login->set_text(s.button_text);
  _login->set_disabled(!s.button_enabled);
  // An empty value means no change: while the link is still connecting, both buttons keep the
  // visibility they last had.
  if (s.button_shown) _login->set_visible(*s.button_shown);
  if (s.retry_shown) _retry->set_visible(*s.retry_shown);
}

void LoginScreen::_submit() {
  // The old error and tint go before the model is asked, so even a submit that is dropped as
  // pending clears them.
  _error->hide();
  _tint_fields(Color::white());
  const bool connected = _network() && _network()->is_connected_to_server();
  // Answering Send also marks the login as pending, so a second Enter before the reply gets
  // Pending and sends nothing.
  switch (_model.submit(connected, now_ms())) {
    case LoginScreenModel::Submit::NotConnected:
      _show_error(LoginScreenModel::NO_CONNECTION);
      _tint_fields(LoginScreenModel::FIELD_ERROR_TINT);
      return;
    case LoginScreenModel::Submit::Pending:
      return;
    case LoginScreenModel::Submit::Send:
      break;
  }
  // Takes effect at once instead of at the next status update, which then keeps the button
  // disabled for as long as the model is busy.
  _login->set_disabled(true);
  if (_notice) _notice->hide();
  _auth->login(_user->get_text(), _pass->get_text());
}

void LoginScreen::_show_error(const std::string& text) {
  _error->set_text(text);
  _error->show();
}

void LoginScreen::_tint_fields(Color c) {
  _user->set_modulate(c);
  _pass->set_modulate(c);
}

void LoginScreen::_on_retry() {
  // Restarts the model's offline clock. The status goes back to connecting, and if the link is
  // still down after more than 4000 ms the next update shows the retry button again.
  _model.retry(now_ms());
  _retry->hide();
  // The picker knows which server the player is looking at; without it the
  // rules choose the endpoint.
  if (ServerPicker* picker = server_picker())
    picker->reconnect();
  else if (_auth)
    _auth->connect_login_endpoint();
}

// _toggle_picker frees the picker without resetting _picker, so the toggle depends on this giving
// null once the node is gone.
ServerPicker* LoginScreen::server_picker() const { return _picker.get(); }

ServerPicker* LoginScreen::_add_picker() {
  auto* picker = _parts.vbox->add_child(std::make_unique<ServerPicker>(_network(), _probe_factory));
  _parts.vbox->move_child(picker, _parts.fields->get_index());
  _picker = picker;
  return picker;
}

void LoginScreen::_toggle_picker() {
  if (ServerPicker* picker = server_picker()) {
    picker->free();
    return;
  }
  // Same touch height as the one placed at opening.
  entry_kit::raise_buttons(_add_picker(), 46);
}

void LoginScreen::_on_login_success(const std::string& user) {
  // Called only on success and with the box as it is at that moment, so a refused login leaves the
  // remembered name alone.
  entry_messages::remember_user(user, _remember->is_pressed());
  if (!get_tree()) return;
  get_tree()->change_scene(_auth && _auth->uses_world_select() ? WORLD_SELECT_SCENE : CHAR_SELECT_SCENE);
}

void LoginScreen::_on_login_failed(const std::string& reason) {
  // Without this the button would stay disabled until the pending login times out.
  _model.login_failed();
  _show_error(reason);
  _tint_fields(LoginScreenModel::FIELD_ERROR_TINT);
}

}  // namespace client
