/*
 * Shows the world list and leads the player from login to character select. Opening it moves the
 * connection to the character endpoint, if one is configured, and then asks for the worlds; an
 * arriving list goes to the model, which decides between new row buttons and an update of the
 * present ones. Entering saves the choice and sends it through AuthManager, whose answer either
 * changes the scene or shows an error. Each frame advances the connection wait, then the delayed
 * logout, then the model's timers.
 */
#include "client/entry/world_select_screen.h"

#include "client/session/auth_manager.h"
#include "client/hud/loading/connection_lost.h"
#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_layout.h"
#include "client/entry/entry_screen_kit.h"
#include "client/entry/login_screen.h"
#include "client/net/network_client.h"
#include "client/net/server_endpoints.h"
#include "client/ui_kit/ui_kit.h"
#include "client/util/settings_store.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

// Looked up on each call instead of being kept, so a client registered later is found. The result
// can be null.
NetworkClient* WorldSelectScreen::_network() const { return engine::services::get<NetworkClient>(); }

using namespace engine;

// An empty factory is replaced by the real transports here, because the model marks each row it
// probes unreachable when it has none.
WorldSelectScreen::WorldSelectScreen(net::TransportFactory probe_factory)
    : Control("WorldSelectScreen"),
      _model(probe_factory ? std::move(probe_factory) : net::TransportFactory(&net::make_transport)) {
  auto p = entry_kit::build_panel(this);
  _panel = p.panel;
  _logo = entry_kit::add_label(p.vbox, "Logo", "Quintarra", "TitleLabel");
  _logo->set_horizontal_alignment(HAlignment::Center);
  _subtitle = entry_kit::add_label(p.vbox, "SubtitleLabel", "", "HeaderLabel");
  _subtitle->set_horizontal_alignment(HAlignment::Center);
  _scroll = p.vbox->add_child<ScrollContainer>("Scroll");
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _scroll->set_custom_minimum_size({0, 260});
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _list = _scroll->add_child<VBoxContainer>("WorldList");
  _list->set_h_size_flags(SIZE_EXPAND_FILL);
  _error = entry_kit::add_label(p.vbox, "ErrorLabel", "", "BodyLabel");
  entry_kit::error_box(_error);
  _error->hide();
  auto* row = p.vbox->add_child<HBoxContainer>("ButtonRow");
  _enter = row->add_child(entry_kit::named(UiKit::button(WorldSelectModel::ENTER_TEXT, "GoldButton", 48), "EnterButton"));
  _enter->set_h_size_flags(SIZE_EXPAND_FILL);
  _logout = row->add_child(entry_kit::named(UiKit::button("Sair", "PrimaryButton", 48), "LogoutButton"));
}

bool WorldSelectScreen::_connected() const {
  return _network() && _network()->is_connected_to_server();
}

void WorldSelectScreen::_ready() {
  if (_opened) return;
  _opened = true;
  // A redirected screen stops before it connects signals or starts a connection. `_opened` is
  // already set, so a second _ready does not resume the setup.
  if (EntryNeighbours::get().redirect_entry(this)) return;
  _auth = services::get<AuthManager>();
  if (_auth) {
    _auth->worlds_loaded.connect(this, [this](const Dict& w) { _on_worlds(w); });
    _auth->world_chosen.connect(
        this, [this](bool ok, const std::string& r, const std::string& id) { _on_chosen(ok, r, id); });
    // An empty reason is ignored. Any other one releases a pending entry and stays readable for
    // LOGOUT_AFTER_FAIL_S seconds, until _process logs out.
    _auth->login_failed.connect(this, [this](const std::string& reason) {
      if (reason.empty()) return;
      _model.clear_busy();
      _show_error(reason);
      _logout_in = LOGOUT_AFTER_FAIL_S;
    });
    // During the connection step no request is sent from here, because _connection_done sends one
    // when that step ends with a connection.
    _auth->login_success.connect(this, [this](const std::string&) {
      if (!_model.connecting() && _auth) _auth->request_worlds();
    });
  }
  _enter->pressed.connect(this, [this] { _enter_world(); });
  _logout->pressed.connect(this, [this] { _do_logout(); });
  auto* row = _enter->get_parent();
  _retry = row->add_child(entry_kit::named(UiKit::button(WorldSelectModel::RETRY_TEXT, "PrimaryButton", 48), "RetryButton"));
  row->move_child(_retry, 0);
  _retry->hide();
  _retry->pressed.connect(this, [this] { _connection_step(); });

  {
    // The drop notice in its entry-screen form.
    auto overlay = std::make_unique<ConnectionLost>(_network());
    overlay->in_game = false;
    add_child(std::move(overlay));
  }
  _subtitle->set_text(format("Conta: %s", {_auth ? _auth->get_current_user() : std::string()}));
  const Vector2 win = entry_kit::window_size(this);
  _panel->set_custom_minimum_size({static_cast<float>(entry_layout::responsive_min_width(win.x, 560.0, 24.0)), 0});
  // The list gives up height on short windows. Where 400 counts as compact it gets 170; at 300 the
  // difference would be 70, so the floor of 96 applies.
  if (entry_layout::is_compact_height(win.y)) {
    _logo->hide();
    _scroll->set_custom_minimum_size({0, std::max(96.0f, win.y - 230.0f)});
  }
  // This label sits in the list itself, so the first _rebuild removes it along with the other
  // children. The model reports a rebuild for the first list even when that is empty, so the label
  // does not outlast it.
  entry_kit::add_label(_list, "LoadingLabel", WorldSelectModel::LOADING_TEXT, "BodyLabel");
  // There are no cards yet, so this only sets the enter button, which is disabled because nothing
  // is selected.
  _refresh();
  _connection_step();
  entry_kit::play_intro(this, _panel, 0.3, 0.0, 1.0f);
}

// Runs on opening and again from the retry button. The connecting flag holds back the model's
// periodic requests until _connection_done clears it. With a configured host the work goes to
// goto_endpoint; without one, the screen waits in _process for a connection or, if there already
// is one, finishes at once.
void WorldSelectScreen::_connection_step() {
  _model.set_connecting(true);
  _retry->hide();
  _error->hide();
  const Dict endpoint = server_endpoints::character();
  const std::string host = get_str(endpoint, "host");
  if (_auth && !host.empty()) {
    Ref<WorldSelectScreen> self(this);
    // The result passed to the callback is ignored, since _connection_done checks the connection
    // itself. The Ref is tested before use because the answer can come later than this call.
    _auth->goto_endpoint(host, get_int(endpoint, "port"), [self](bool) {
      if (self) self->_connection_done();
    });
    return;
  }
  if (!_connected()) {
    // Zero starts the wait that _process counts up; a negative value means that no wait is
    // running.
    _connect_wait = 0.0;
    return;
  }
  _connection_done();
}

void WorldSelectScreen::_connection_done() {
  // Ending the wait comes first, so that _process does not call this again on the next frame.
  _connect_wait = -1.0;
  _model.set_connecting(false);
  // When the answer arrives after the screen has left the tree, the state is reset but no error is
  // shown and nothing is requested.
  if (!is_inside_tree()) return;
  if (!_connected()) {
    _show_error(WorldSelectModel::NO_SERVICE);
    _retry->show();
    return;
  }
  _auth->request_worlds();
}

void WorldSelectScreen::_process(double delta) {
  if (!_auth) return;
  if (_connect_wait >= 0.0) {
    _connect_wait += delta;
    // Ends early once connected. When the time runs out instead, _connection_done finds no
    // connection and offers the retry button.
    if (_connected() || _connect_wait >= CONNECT_WAIT_S) _connection_done();
  }
  if (_logout_in >= 0.0) {
    _logout_in -= delta;
    if (_logout_in <= 0.0) {
      // Disarmed before the logout so that it runs once. The frame then ends, so no world request
      // follows the logout.
      _logout_in = -1.0;
      _do_logout();
      return;
    }
  }
  NetworkClient* net = _network();
  // Without a client the host is empty and the port 0, which makes the model mark the worlds
  // served "here" as unreachable when it probes them.
  auto t = _model.tick(delta, _connected(), net ? net->host() : std::string(), net ? net->port() : 0);
  if (t.request_worlds) _auth->request_worlds();
  if (t.probes_finished) _refresh();
}

void WorldSelectScreen::_on_worlds(const Dict& worlds) {
  if (_model.set_worlds(worlds, SettingsStore::get_string("ui", "server")))
    _rebuild();
  else
    _refresh();
}

void WorldSelectScreen::_rebuild() {
  for (Node* child : _list->get_children()) _list->remove_child(child);
  // The cards point to widgets of the rows just removed, so they have to go at the same time. They
  // are refilled in model order, because _refresh pairs card i with row i.
  _cards.clear();
  // A new group for each build holds just the new buttons and keeps one of them pressed at a time.
  _group = std::make_shared<ButtonGroup>();
  for (size_t i = 0; i < _model.size(); ++i) {
    Card c;
    c.button = _list->add_child(entry_kit::named(UiKit::button("", "PrimaryButton", 56), format("World%d", {i})));
    c.button->set_toggle_mode(true);
    c.button->set_button_group(_group);
    c.button->set_h_size_flags(SIZE_EXPAND_FILL);
    const int index = static_cast<int>(i);
    c.button->pressed.connect(this, [this, index] { _select(index); });
    auto* margin = c.button->add_child<MarginContainer>("Margin");
    margin->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    margin->set_margin_all(12);
    // The margin covers the whole button. It and everything inside it ignore the mouse, or clicks
    // would land on them and not on the button.
    margin->set_mouse_filter(MouseFilter::Ignore);
    auto* hbox = margin->add_child<HBoxContainer>("Row");
    hbox->add_theme_constant_override("separation", 10);
    hbox->set_mouse_filter(MouseFilter::Ignore);
    c.dot = hbox->add_child<ColorRect>("StatusDot");
    c.dot->set_custom_minimum_size({12, 12});
    c.dot->set_v_size_flags(SIZE_SHRINK_CENTER);
    c.name = entry_kit::add_label(hbox, "NameLabel", "", "BodyLabel");
    c.name->set_h_size_flags(SIZE_EXPAND_FILL);
    c.population = entry_kit::add_label(hbox, "PopulationLabel", "", "BodyLabel");
    c.ping = entry_kit::add_label(hbox, "PingLabel", "", "BodyLabel");
    c.ping->set_custom_minimum_size({84, 0});
    c.ping->set_horizontal_alignment(HAlignment::Right);
    for (Control* part : {static_cast<Control*>(c.dot), static_cast<Control*>(c.name),
                          static_cast<Control*>(c.population), static_cast<Control*>(c.ping)})
      part->set_mouse_filter(MouseFilter::Ignore);
    for (Label* l : {c.name, c.population, c.ping}) l->set_vertical_alignment(VAlignment::Center);
    _cards.push_back(c);
  }
  // Pressed without its signal, because _select would run otherwise and hide an error that is on
  // show.
  if (_model.selection_valid()) _cards[_model.selection()].button->set_pressed_no_signal(true);
  _refresh();
}

// Copies the model's state to the widgets, the enter button included, so a change of the selection
// or the busy flag becomes visible only after a call to this.
void WorldSelectScreen::_refresh() {
  for (size_t i = 0; i < _cards.size(); ++i) {
    const auto r = _model.row(i);
    Card& c = _cards[i];
    c.button->set_disabled(r.disabled);
    c.dot->set_color(r.dot);
    c.name->set_text(r.name);
    entry_kit::set_font_color(c.name, r.name_color);
    c.population->set_text(r.population);
    entry_kit::set_font_color(c.population, r.population_color);
    c.ping->set_text(r.ping);
    entry_kit::set_font_color(c.ping, r.ping_color);
  }
  _enter->set_disabled(!_model.enter_enabled());
  _enter->set_text(_model.enter_text());
}

void WorldSelectScreen::_select(int i) {
  _model.select(i);
  _error->hide();
  _refresh();
}

void WorldSelectScreen::_enter_world() {
  if (!_auth || !_model.enter_enabled()) return;
  // Sets the busy flag, so a second press ends at the test above. The _refresh further down then
  // disables the button and shows the "Entrando..." text.
  auto record = _model.begin_enter();
  if (!record) return;
  const std::string id = get_str(*record, "id");
  SettingsStore::set_value("ui", "server", id);
  SettingsStore::save();
  _refresh();
  // Stored before the request goes out, so the record is in place whenever the answer arrives.
  _auth->current_world = *record;
  _auth->choose_world(id);
}

void WorldSelectScreen::_on_chosen(bool ok, const std::string& reason, const std::string&) {
  // Released after a refusal as well as a success, and before the refresh, so that the player can
  // try again.
  _model.choice_answered();
  _refresh();
  if (ok) {
    if (_model.selection_valid()) _auth->current_world_name = get_str(_model.worlds()[_model.selection()], "name");
    if (get_tree()) get_tree()->change_scene(LoginScreen::CHAR_SELECT_SCENE);
    return;
  }
  _show_error(reason.empty() ? WorldSelectModel::CHOICE_FAILED : reason);
}

void WorldSelectScreen::_show_error(const std::string& text) {
  _error->set_text(text);
  _error->show();
  // Callers clear the busy flag first where it applies; this refresh is what makes the enter
  // button usable again.
  _refresh();
}

// Returns to the login scene even without an AuthManager. Outside the tree there is no scene to
// change, so only the logout takes place.
void WorldSelectScreen::_do_logout() {
  if (_auth) _auth->logout();
  if (get_tree()) get_tree()->change_scene(LoginScreen::SCENE);
}

}  // namespace client
