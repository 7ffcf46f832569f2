/*
 * Shows a blocking panel when the connection is gone, with the decisions left to
 * ConnectionLostModel. Network signals go through _live() into the model, which answers with
 * panel_shown, panel_removed and status_changed, and these build, drop or update the widgets. The
 * model's links lead the other way, to the HUD, the AuthManager and the network client.
 * _enter_tree sets all of this up once; buttons and keys then end in a retry, a return to the
 * worlds or the login screen.
 */
#include "client/hud/loading/connection_lost.h"

#include "client/session/auth_manager.h"
#include "client/hud/hud_manager.h"
#include "client/hud/loading/net_quality.h"
#include "client/net/network_client.h"
#include "client/ui_kit/hud_theme.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

ConnectionLost::ConnectionLost(NetworkClient* net) : engine::CanvasLayer(NODE_NAME), _net(net) { set_layer(LAYER); }

ConnectionLostModel& ConnectionLost::_live() {
  // in_game is read anew whenever a panel may be built.
  _model.in_game = in_game;
  return _model;
}

AuthManager* ConnectionLost::_auth() const { return engine::services::get<AuthManager>(); }

// The _wired flag keeps a second entry into the tree from connecting every signal again, which
// would run each handler twice. The quality indicator is also created only here, so setting
// in_game later does not add one.
void ConnectionLost::_enter_tree() {
  if (_wired) return;
  _wired = true;
  set_process_unhandled_input(true);
  if (!_net) _net = engine::services::get<NetworkClient>();
  _model.in_game = in_game;
  // The links read the token and look up the services when called, so a new session token or a HUD
  // created later is seen.
  _model.links.session_token_held = [this] { return _net && !_net->session_token.empty(); };
  _model.links.notify = [](const std::string& text, engine::Color color, bool important) {
    if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, color, important);
  };
  _model.links.set_pending_notice = [this](const std::string& notice) {
    if (auto* auth = _auth()) auth->pending_notice = notice;
  };
  _model.links.reconnect = [this] {
    if (_net) _net->connect_to_server(_net->host(), _net->port());
  };
  _model.panel_shown.connect(this, [this] { _show_panel(); });
  _model.panel_removed.connect(this, [this] { _remove_panel(); });
  _model.status_changed.connect(this, [this] { _update_status(); });

  if (_net) {
    _net->disconnected.connect(this, [this] { _live().on_disconnected(); });
    _net->connected.connect(this, [this] { _live().on_connected(); });
    _net->reconnect_attempt.connect(this, [this](const int& a, const double& w) { _live().on_reconnect_attempt(a, w); });
    _net->rejoin_failed.connect(this, [this](const std::string& r) { _live().on_rejoin_failed(r); });
    _net->session_kicked.connect(this, [this](const std::string& r) { _live().on_session_kicked(r); });
    _net->error_received.connect(this, [this](const std::string& r) {
      _live().on_error(r, static_cast<int64_t>(engine::clock().ticks_msec()));
    });
    _net->attack_rejected.connect(this, [this](const std::string& code) { _live().on_attack_rejected(code); });
  }

  if (in_game) {
    _quality = add_child(std::make_unique<NetQuality>(_net));
    engine::call_deferred([self = engine::Ref<ConnectionLost>(this)] {
      if (self) self->place_quality();
    });
    engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { place_quality(); });
  }
}

// Keeps the indicator 8 from the right edge and 6 from the top. The position is absolute, so each
// change of viewport size needs a new call.
void ConnectionLost::place_quality() {
  if (!_quality || !get_tree()) return;
  const engine::Vector2 visible = engine::Gui::of(*get_tree()).viewport_rect().size;
  _quality->set_position({visible.x - NetQualityModel::SIZE.x - 8.0f, 6.0f});
}

void ConnectionLost::_process(double delta) { _live().process(delta); }

// Builds the widgets from the model's current panel and leaves things as they are if it has none.
// Any earlier panel goes first, so repeated panel_shown signals replace it instead of stacking
// blockers.
void ConnectionLost::_show_panel() {
  const auto& shown = _model.panel();
  if (!shown) return;
  _remove_panel();

  // The full-screen blocker stops the mouse from reaching the screen below, while the dim and the
  // centring container ignore it.
  auto blocker = std::make_unique<engine::Control>("Blocker");
  blocker->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  blocker->set_mouse_filter(engine::MouseFilter::Stop);
  blocker->set_theme(HudTheme::get());
  auto* root = add_child(std::move(blocker));
  _panel = root;
  auto dim = std::make_unique<engine::ColorRect>("Dim");
  dim->set_color(DIM);
  dim->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  dim->set_mouse_filter(engine::MouseFilter::Ignore);
  root->add_child(std::move(dim));
  auto center = std::make_unique<engine::CenterContainer>("Center");
  center->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  center->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* c = root->add_child(std::move(center));
  auto box = std::make_unique<engine::PanelContainer>("Box");
  box->set_theme_type_variation("ModalPanel");
  box->set_custom_minimum_size({PANEL_MIN_W, 0});
  auto* b = c->add_child(std::move(box));
  auto column = std::make_unique<engine::VBoxContainer>("VBox");
  column->add_theme_constant_override("separation", 12);
  auto* col = b->add_child(std::move(column));

  auto title = std::make_unique<engine::Label>("Title");
  title->set_theme_type_variation("TitleLabel");
  title->set_horizontal_alignment(engine::HAlignment::Center);
  title->set_text(shown->title);
  _title = col->add_child(std::move(title));
  auto reason = std::make_unique<engine::Label>("Reason");
  reason->set_theme_type_variation("BodyLabel");
  reason->set_horizontal_alignment(engine::HAlignment::Center);
  reason->set_autowrap_mode(engine::text::Autowrap::Word);
  reason->set_text(shown->reason);
  _reason = col->add_child(std::move(reason));
  if (shown->has_status) {
    auto status = std::make_unique<engine::Label>("Status");
    status->set_theme_type_variation("BodyLabel");
    status->set_horizontal_alignment(engine::HAlignment::Center);
    status->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    _status = col->add_child(std::move(status));
    // Fills the new label at once, because a status_changed sent before it existed had nothing to
    // write to.
    _update_status();
  }
  using FB = ConnectionLostModel::FirstButton;
  // With neither choice _first stays null, and Return falls back to the login button.
  if (shown->first == FB::BackToWorlds) {
    auto* btn = col->add_child(UiKit::button(ConnectionLostModel::BACK_TO_WORLDS, "GoldButton", BUTTON_H));
    btn->set_name("WorldsButton");
    btn->pressed.connect(this, [this] {
      if (auto* auth = _auth()) auth->back_to_worlds(*get_tree());
    });
    _first = btn;
  } else if (shown->first == FB::Retry) {
    auto* btn = col->add_child(UiKit::button(ConnectionLostModel::RETRY, "GoldButton", BUTTON_H));
    btn->set_name("RetryButton");
    btn->pressed.connect(this, [this] { _live().retry(); });
    _first = btn;
  }
  auto* login = col->add_child(UiKit::button(ConnectionLostModel::BACK_TO_LOGIN, "PrimaryButton", BUTTON_H));
  login->set_name("LoginButton");
  // Logs out before the scene changes; without an AuthManager the login screen is still requested.
  login->pressed.connect(this, [this] {
    if (auto* auth = _auth()) auth->logout();
    get_tree()->change_scene(LOGIN_SCENE);
  });
  _login = login;
}

// Keys emit the button's own pressed signal, so they take the same path as a click. Repeats and
// keys bound to neither action return before accept() and stay unhandled here.
void ConnectionLost::_unhandled_input(engine::InputEvent& e) {
  if (!_panel || !_login || e.type != engine::InputType::Key || !e.pressed || e.echo) return;
  const engine::InputMap& map = engine::input_map();
  if (map.event_is_action(e, "ui_accept"))
    (_first ? _first.get() : _login.get())->pressed.emit();
  else if (map.event_is_action(e, "ui_cancel"))
    _login->pressed.emit();
  else
    return;
  e.accept();
}

// The panel is only queued for deletion, so a button whose handler leads here is not destroyed in
// the middle of its own signal. The references are cleared at once, which keeps later keys and
// status updates off the old panel.
void ConnectionLost::_remove_panel() {
  if (_panel) _panel->queue_free();
  _panel = nullptr;
  _title = nullptr;
  _reason = nullptr;
  _status = nullptr;
  _first = nullptr;
  _login = nullptr;
}

// Does nothing while no status label exists, as on a panel without has_status.
void ConnectionLost::_update_status() {
  if (_status) _status->set_text(_model.status_text());
}

}  // namespace client
