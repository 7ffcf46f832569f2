#pragma once
// What the mobile entry screens use to drive the session hub and the
// network client: the entry events under short names, thin requests, the
// desktop → mobile scene table, world reachability and the entry rules.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/net/transport.h"

namespace engine {
class SceneTree;
}

namespace client {

class PresenterHost;

class EntryPresenter : public engine::Object {
 public:
  static constexpr const char* LOGIN = "scenes/hud/login_screen";
  static constexpr const char* REGISTER = "scenes/hud/register_screen";
  static constexpr const char* WORLDS = "scenes/hud/world_select_screen";
  static constexpr const char* HEROES = "scenes/hud/char_select_screen";
  static constexpr const char* CREATE = "scenes/ui/character_select";
  static constexpr const char* WORLD = "scenes/world/world";
  struct Twin {
    const char* desktop;
    const char* mobile;
  };
  static const std::array<Twin, 6> SCENES;
  // The twin the table gives, "" when the path is not in it.
  static std::string twin_of(std::string_view desktop);
  static constexpr int PING_TIMEOUT_MS = 2000;
  static constexpr double ENDPOINT_WAIT_S = 8.0;
  static constexpr double CONNECTION_WAIT_S = 5.0;

  explicit EntryPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<bool> connection_changed;
  engine::Signal<std::string> login_ok;
  engine::Signal<std::string> login_failed;
  engine::Signal<std::string> register_ok;
  engine::Signal<std::string> register_failed;
  engine::Signal<engine::Dict> worlds_loaded;
  engine::Signal<bool, std::string, std::string> world_chosen;
  engine::Signal<engine::Dict> characters_loaded;
  engine::Signal<bool, std::string> create_result;
  engine::Signal<bool> deleted;
  engine::Signal<engine::Dict> selected;
  engine::Signal<std::string> select_failed;
  engine::Signal<> item_definitions_loaded;

  bool characters_received = false;
  // Where ping connections come from; empty: real TCP or WebSocket (tests hand in fakes).
  engine::net::TransportFactory ping_transports;

  void start();
  void login(const std::string& user, const std::string& password);
  void register_account(const std::string& user, const std::string& email, const std::string& password,
                        const std::string& confirm);
  void logout();
  bool connected() const;
  void reconnect();
  std::string take_notice();
  bool uses_world_select() const;
  void request_worlds();
  std::string current_user() const;
  std::string world_name() const;
  void choose_world(const engine::Dict& entry);
  void confirm_world(const std::string& name);
  engine::Dict characters() const;
  void create_character(const std::string& name, const std::string& race, const std::string& klass,
                        const std::string& sex, const std::string& appearance);
  void delete_character(int index);
  void select_character(int index);
  std::string after_login_scene() const;

  // Milliseconds to connect (at least 1), or −1: empty host, port not
  // positive, refused, failed or over PING_TIMEOUT_MS. `done` runs once,
  // later (frame by frame), or at once when nothing could be started.
  void ping_world(const std::string& host, int port, std::function<void(int)> done);
  // Pings the current connection for a "here" world (default false), else
  // the entry's host and port; `done` runs only while `owner` lives.
  void ping_world_entry(const engine::Dict& entry, const engine::Object* owner, std::function<void(int)> done);
  // Through the character-service endpoint when one is named, else waits up
  // to CONNECTION_WAIT_S for the current connection.
  void connect_worlds(std::function<void(bool)> done);

  static std::string validate_register(std::string_view user, std::string_view email, std::string_view password,
                                       std::string_view confirm);
  static std::string friendly(std::string_view reason);
  static std::string saved_user();
  static bool remember_flag();
  static void remember_user(std::string_view user, bool remember);
  // 3 to 12 characters: words of letters and digits (any script) joined by
  // single spaces, none at either end.
  static bool name_ok(std::string_view name);

 private:
  PresenterHost& _host;
  bool _started = false;
};

}  // namespace client
