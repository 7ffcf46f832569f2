/*
 * Stands between the entry screens and the session services: a request is handed to AuthManager,
 * and its answer comes back later as one of this object's own signals. start() hooks those signals
 * once, so it has to run before the first request if the answer is to be heard. Services are
 * looked up anew for each request or query; when one is absent the request does nothing and the
 * query gives false or an empty value. World reachability works apart from the signals, through
 * callbacks driven by the scene tree's frames or by a wait.
 */
#include "client/ui/shared/presenters/entry_presenter.h"

#include <memory>

#include "client/net/network_client.h"
#include "client/net/server_endpoints.h"
#include "client/session/auth_manager.h"
#include "client/session/entry_messages.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/net/probe.h"

namespace client {

using engine::services::get;

// The two creation steps, character_select and character_customize, share one mobile scene, so the
// table works in one direction only: a mobile path need not lead back to a single desktop path.
const std::array<EntryPresenter::Twin, 6> EntryPresenter::SCENES = {{
    {"scenes/hud/login_screen", "ui/mobile/entry/Login/login_mobile"},
    {"scenes/hud/register_screen", "ui/mobile/entry/Conta/conta_mobile"},
    {"scenes/hud/world_select_screen", "ui/mobile/entry/Mundo/mundo_mobile"},
    {"scenes/hud/char_select_screen", "ui/mobile/entry/Herois/herois_mobile"},
    {"scenes/ui/character_select", "ui/mobile/entry/CriarHeroi/criar_heroi_mobile"},
    {"scenes/ui/character_customize", "ui/mobile/entry/CriarHeroi/criar_heroi_mobile"},
}};

// Compares the whole path, so a prefix or another spelling does not match. LOGIN gives
// "ui/mobile/entry/Login/login_mobile"; WORLD has no row and gives "".
std::string EntryPresenter::twin_of(std::string_view desktop) {
  for (const auto& t : SCENES)
    if (desktop == t.desktop) return t.mobile;
  return "";
}

// The guard keeps a second call from connecting the handlers again and doubling every event. It is
// set even when a service is missing, so a service registered after the first start() is not
// hooked by a later one.
void EntryPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->connected.connect(this, [this] { connection_changed.emit(true); });
    net->disconnected.connect(this, [this] { connection_changed.emit(false); });
    net->character_deleted.connect(this, [this](bool ok) { deleted.emit(ok); });
  }
  if (auto* auth = get<AuthManager>()) {
    auth->login_success.connect(this, [this](const std::string& u) { login_ok.emit(u); });
    auth->login_failed.connect(this, [this](const std::string& r) { login_failed.emit(r); });
    auth->register_success.connect(this, [this](const std::string& u) { register_ok.emit(u); });
    auth->register_failed.connect(this, [this](const std::string& r) { register_failed.emit(r); });
    auth->worlds_loaded.connect(this, [this](const engine::Dict& w) { worlds_loaded.emit(w); });
    auth->world_chosen.connect(this, [this](const bool& ok, const std::string& reason, const std::string& id) {
      world_chosen.emit(ok, reason, id);
    });
    auth->characters_loaded.connect(this, [this](const engine::Dict& list) {
      // Set before the emit, so handlers of characters_loaded already read it as true. Nothing in
      // this class clears it, logout() included.
      characters_received = true;
      characters_loaded.emit(list);
    });
    auth->character_create_result.connect(this,
                                          [this](const bool& ok, const std::string& r) { create_result.emit(ok, r); });
    auth->character_selected.connect(this, [this](const engine::Dict& c) { selected.emit(c); });
    auth->character_select_failed.connect(this, [this](const std::string& r) { select_failed.emit(r); });
    auth->item_definitions_received.connect(this, [this](const engine::Dict&) { item_definitions_loaded.emit(); });
  }
}

void EntryPresenter::login(const std::string& user, const std::string& password) {
  if (auto* auth = get<AuthManager>()) auth->login(user, password);
}

// Hands the fields on as given. validate_register is not called on the way, so a screen that wants
// its text for a bad field has to ask for it first.
void EntryPresenter::register_account(const std::string& user, const std::string& email,
                                      const std::string& password, const std::string& confirm) {
  if (auto* auth = get<AuthManager>()) auth->register_account(user, email, password, confirm);
}

void EntryPresenter::logout() {
  if (auto* auth = get<AuthManager>()) auth->logout();
}

bool EntryPresenter::connected() const {
  auto* net = get<NetworkClient>();
  return net && net->is_connected_to_server();
}

void EntryPresenter::reconnect() {
  if (auto* auth = get<AuthManager>()) auth->connect_login_endpoint();
}

std::string EntryPresenter::take_notice() {
  auto* auth = get<AuthManager>();
  return auth ? auth->take_notice() : std::string();
}

bool EntryPresenter::uses_world_select() const {
  auto* auth = get<AuthManager>();
  return auth && auth->uses_world_select();
}

void EntryPresenter::request_worlds() {
  if (auto* auth = get<AuthManager>()) auth->request_worlds();
}

std::string EntryPresenter::current_user() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->get_current_user() : std::string();
}

std::string EntryPresenter::world_name() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->current_world_name : std::string();
}

// Fills current_world before making the request, so whatever reacts to the request finds the
// chosen entry in place. An entry without "port" is stored with 0, one without "here" with true.
// current_world_name is left alone: world_name() keeps its old value until confirm_world().
void EntryPresenter::choose_world(const engine::Dict& entry) {
  auto* auth = get<AuthManager>();
  if (!auth) return;
  const std::string id = engine::get_id_str(entry, "id");
  auth->current_world = engine::Dict{{"id", id},
                                     {"name", engine::get_str(entry, "name")},
                                     {"host", engine::get_str(entry, "host")},
                                     {"port", engine::get_int(entry, "port", 0)},
                                     {"here", engine::get_bool(entry, "here", true)}};
  auth->choose_world(id);
}

void EntryPresenter::confirm_world(const std::string& name) {
  if (auto* auth = get<AuthManager>()) auth->current_world_name = name;
}

// Without AuthManager this is an empty array, which looks the same as an account with no
// characters; characters_received tells whether a list has arrived.
engine::Dict EntryPresenter::characters() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->get_characters() : engine::Dict::array();
}

void EntryPresenter::create_character(const std::string& name, const std::string& race, const std::string& klass,
                                      const std::string& sex, const std::string& appearance) {
  if (auto* auth = get<AuthManager>()) auth->create_character(name, race, klass, sex, appearance);
}

void EntryPresenter::delete_character(int index) {
  if (auto* auth = get<AuthManager>()) auth->delete_character(index);
}

void EntryPresenter::select_character(int index) {
  if (auto* auth = get<AuthManager>()) auth->select_character(index);
}

std::string EntryPresenter::after_login_scene() const {
  return _host.entry_scene(uses_world_select() ? WORLDS : HEROES);
}

void EntryPresenter::ping_world(const std::string& host, int port, std::function<void(int)> done) {
  engine::SceneTree* tree = _host.tree();
  // These exits call `done` before ping_world returns, so a caller must be ready for the result
  // during the call itself. An entry that names no port arrives with 0 and ends here.
  if (host.empty() || port <= 0 || !tree) {
    done(-1);
    return;
  }
  auto probe = std::make_shared<engine::net::Probe>();
  const bool began = ping_transports ? probe->start(ping_transports(host, port), PING_TIMEOUT_MS)
                                     : probe->start(host, port, PING_TIMEOUT_MS);
  // `done` is moved into the frame handler only after this last early exit, which still needs it.
  if (!began) {
    done(-1);
    return;
  }
  // Polled once per frame until it ends; the connection holds itself.
  auto conn = std::make_shared<engine::Connection>();
  *conn = tree->process_frame.connect(this, [probe, conn, done = std::move(done)] {
    const auto state = probe->poll();
    if (state == engine::net::Probe::State::Running) return;
    // Disconnected before reporting: a handler left connected would find the probe ended on the
    // next frame too and call `done` again.
    conn->disconnect();
    done(state == engine::net::Probe::State::Succeeded ? probe->result_ms() : -1);
  });
}

void EntryPresenter::ping_world_entry(const engine::Dict& entry, const engine::Object* owner,
                                      std::function<void(int)> done) {
  std::string host = engine::get_str(entry, "host");
  int port = engine::get_int(entry, "port", 0);
  if (engine::get_bool(entry, "here", false)) {
    auto* net = get<NetworkClient>();
    // Replaces the entry's own address with the one the client is using. With no client the pair
    // becomes "" and 0, which ping_world answers with -1.
    host = net ? net->host() : "";
    port = net ? net->port() : 0;
  }
  // The weak pointer lets the owner be destroyed while the ping runs; its result is then dropped.
  // has_owner is kept separately because an empty weak_ptr fails to lock as well: without it, a
  // ping started with a null owner would never report.
  std::weak_ptr<engine::ObjectLife> life;
  if (owner) life = owner->life();
  ping_world(host, port, [life, has_owner = owner != nullptr, done = std::move(done)](int ms) {
    if (has_owner) {
      auto l = life.lock();
      if (!l || !l->alive()) return;
    }
    done(ms);
  });
}

// Takes one of three roads: to the named character endpoint, with port 7777 if it gives none; an
// immediate answer when already connected or when there is nothing to wait on; or a wait for the
// `connected` signal.
void EntryPresenter::connect_worlds(std::function<void(bool)> done) {
  auto* auth = get<AuthManager>();
  auto* net = get<NetworkClient>();
  const engine::Dict ep = server_endpoints::character();
  const std::string host = engine::get_str(ep, "host");
  if (auth && !host.empty()) {
    auth->goto_endpoint(host, engine::get_int(ep, "port", 7777), std::move(done), ENDPOINT_WAIT_S);
    return;
  }
  engine::SceneTree* tree = _host.tree();
  if (!net || !tree || net->is_connected_to_server()) {
    done(net && net->is_connected_to_server());
    return;
  }
  engine::WaitAny(*tree, this).on(net->connected).timeout(CONNECTION_WAIT_S).then([done = std::move(done)](const engine::WaitResult&) {
    // The wait ends on the signal or on the timeout, so its result is ignored and the connection
    // itself is asked. The client is looked up again because seconds may have passed since the
    // first lookup.
    auto* n = get<NetworkClient>();
    done(n && n->is_connected_to_server());
  });
}

std::string EntryPresenter::validate_register(std::string_view user, std::string_view email,
                                              std::string_view password, std::string_view confirm) {
  return entry_messages::validate_register(user, email, password, confirm);
}

std::string EntryPresenter::friendly(std::string_view reason) { return entry_messages::friendly(reason); }
std::string EntryPresenter::saved_user() { return entry_messages::saved_user(); }
bool EntryPresenter::remember_flag() { return entry_messages::remember_flag(); }
void EntryPresenter::remember_user(std::string_view user, bool remember) {
  entry_messages::remember_user(user, remember);
}

bool EntryPresenter::name_ok(std::string_view name) {
  // Length is counted in code points, not bytes: "Ação" takes 6 bytes in composed UTF-8 but counts
  // as 4.
  const std::u32string cps = engine::utf8_decode(name);
  if (cps.size() < 3 || cps.size() > 12) return false;
  bool prev_space = true;  // no space at the start
  for (char32_t c : cps) {
    if (c == U' ') {
      // Catches a leading space and the second of two in a row: "Ana Lu" passes, "Ana  Lu" stops
      // at its second space.
      if (prev_space) return false;
      prev_space = true;
    } else if (engine::is_letter(c) || engine::is_digit(c)) {
      prev_space = false;
    } else {
      return false;
    }
  }
  // Still true here only if the last character was a space, so "Ana " is refused.
  return !prev_space;
}

}  // namespace client
