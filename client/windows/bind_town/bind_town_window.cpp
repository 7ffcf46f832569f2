/*
 * Shows the bind-town model and carries out what it decides. A press or a server result goes to
 * the model first, which changes its fields and returns effects. _refresh then copies the fields
 * into the labels and the button, and _effects plays the sound, posts the notice, emits town_bound
 * and plans the closing. The widgets are made once, by whichever of _ready, open_for_town and
 * on_result comes first.
 */
#include "client/windows/bind_town/bind_town_window.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"

namespace client {

using namespace engine;

namespace {
const Dict& record() {
  if (auto* auth = services::get<AuthManager>()) return auth->get_current_character();
  // Returned by reference, so the fallback must outlive the call; bound_town reads this empty
  // object as "capital".
  static const Dict none = Dict::object();
  return none;
}
}  // namespace

BindTownWindow::BindTownWindow() : DraggableWindow(NODE_NAME) {
  can_resize = false;
  can_minimize = false;
  can_drag = true;
  can_close = true;
  auto_scroll = false;
  center_on_open = true;
  min_window_size = {440, 340};
}

void BindTownWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // Entering the tree again must not connect twice, or each result would be handled twice. Without
  // a network client the flag stays false and the next entry tries again.
  if (_connected) return;
  if (auto* net = services::get<NetworkClient>()) {
    _connected = true;
    net->bind_town_result_received.connect(this, [this](const Dict& msg) { on_result(msg); });
  }
}

void BindTownWindow::_ready() {
  // Built before the base's _ready runs, so the nodes and title_bar_path are already in place for
  // it.
  _build();
  DraggableWindow::_ready();
}

void BindTownWindow::_build() {
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, "");
  _margin = body.margin;
  _title = body.title;
  _title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _lore = body.body->add_child(HudWidgets::label(BindTownModel::LORE, "BodyLabel"));
  _lore->set_name("Lore");
  _lore->set_autowrap_mode(text::Autowrap::WordSmart);
  _lore->add_theme_color_override("font_color", Palette::TEXT);
  auto* info = body.body->add_child<PanelContainer>("Info");
  info->set_theme_type_variation("ElevatedPanel");
  auto* margin = info->add_child<MarginContainer>("Margin");
  margin->set_margin_all(HudWidgets::GAP);
  auto* rows = margin->add_child<VBoxContainer>("Rows");
  // Adds one caption and value line and returns the value label, which _refresh fills later.
  auto row = [&](const char* name, const char* caption, Color colour) {
    auto* r = rows->add_child<HBoxContainer>(name);
    r->add_child(HudWidgets::label(caption, "SmallLabel", 130));
    Label* value = r->add_child(HudWidgets::label("", "BodyLabel"));
    value->set_h_size_flags(SIZE_EXPAND_FILL);
    value->add_theme_color_override("font_color", colour);
    return value;
  };
  _bound = row("BoundRow", BOUND_CAPTION, Palette::TEXT_DIM);
  _target = row("NewRow", NEW_CAPTION, Palette::GOLD_BRIGHT);
  _status = body.body->add_child(HudWidgets::label("", "BodyLabel"));
  _status->set_name("Status");
  _status->set_autowrap_mode(text::Autowrap::WordSmart);
  auto* buttons = body.body->add_child<HBoxContainer>("Buttons");
  _bind = buttons->add_child<Button>("BindButton", BindTownModel::BIND_TEXT);
  _bind->set_theme_type_variation("GoldButton");
  _bind->set_h_size_flags(SIZE_EXPAND_FILL);
  _bind->set_custom_minimum_size({0, 44});
  _bind->pressed.connect(this, [this] { press_bind(); });
  _cancel = buttons->add_child<Button>("CancelButton", CANCEL_TEXT);
  _cancel->set_custom_minimum_size({120, 44});
  _cancel->pressed.connect(this, [this] { _close(); });
  _refresh();
}

void BindTownWindow::open_for_town(const std::string& town_id, const std::string& town_name) {
  _build();
  _model.open_for(town_id, town_name, record());
  // The new title has to be in its label before the minimum size is measured below.
  _refresh();
  // A long town name widens the title: the window grows to hold it.
  if (_margin) {
    const Vector2 need = _margin->get_combined_minimum_size();
    // Starts from min_window_size each time, so a short name after a long one shrinks the window
    // back. A need of 520 x 300 gives 520 x 340.
    const Vector2 size{std::max(min_window_size.x, need.x), std::max(min_window_size.y, need.y)};
    set_custom_minimum_size(size);
    set_size(size);
  }
  open();
}

void BindTownWindow::press_bind() {
  auto* net = services::get<NetworkClient>();
  // The hook, when set, replaces the network client's answer entirely; sending still needs a
  // client.
  const bool online = connected ? connected() : net && net->is_connected_to_server();
  const BindTownEffects fx = _model.press(online);
  if (fx.send && net) net->send_bind_town(fx.town);
  _refresh();
  _effects(fx);
}

void BindTownWindow::on_result(const Dict& msg) {
  _build();
  // Anything but an object is read as an empty one, which the model takes as a failure.
  const BindTownEffects fx = _model.on_result(msg.is_object() ? msg : Dict::object());
  // The record is written before town_bound goes out in _effects, so listeners that read it find
  // the new town.
  if (fx.emit_bound)
    if (auto* auth = services::get<AuthManager>()) BindTownModel::write_home(auth->current_character_record(), fx.town);
  _refresh();
  _effects(fx);
}

void BindTownWindow::_effects(const BindTownEffects& fx) {
  if (!fx.sound.empty()) UiSounds::play(fx.sound);
  if (!fx.notice.empty())
    if (auto* hub = services::get<HUDManager>()) hub->notify(fx.notice, Palette::GOLD_BRIGHT, false);
  if (fx.emit_bound) town_bound.emit(fx.town);
  // Visibility is asked again when the 1.2 seconds are over, as the player may have closed the
  // window by then.
  if (fx.close_later)
    wait_seconds(this, BindTownModel::CLOSE_AFTER_S, [this] {
      if (DraggableWindow::is_visible()) _close();
    });
}

void BindTownWindow::_refresh() {
  // The label and button pointers are null until _build has run.
  if (!_built) return;
  if (_title) _title->set_text(_model.title());
  _bound->set_text(_model.bound_name());
  _target->set_text(_model.target_name());
  _status->set_text(_model.status());
  _status->add_theme_color_override("font_color", _model.status_color());
  _bind->set_text(_model.button_text());
  _bind->set_disabled(!_model.button_enabled());
}

}  // namespace client
