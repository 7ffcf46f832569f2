#pragma once
// The rules of the world select screen without its widgets: when a new list
// refreshes the rows or rebuilds them, which world is selected, what each row
// shows, when the world list is asked for, and the connection-time probes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/net/transport.h"

namespace client {

class WorldSelectModel {
 public:
  static constexpr double REFRESH_EVERY = 4.0;
  static constexpr double PROBE_EVERY = 10.0;
  static constexpr uint64_t PROBE_TIMEOUT_MS = 2000;
  static constexpr int PING_UNMEASURED = -2;
  static constexpr int PING_UNREACHABLE = -1;
  // Under this a connection time is shown green.
  static constexpr int PING_GOOD_MS = 120;

  static constexpr const char* ENTER_TEXT = "ENTRAR NO MUNDO";
  static constexpr const char* ENTERING_TEXT = "Entrando...";
  static constexpr const char* LOADING_TEXT = "Carregando mundos...";
  static constexpr const char* RETRY_TEXT = "Tentar de novo";
  static constexpr const char* NO_SERVICE =
      "Sem conexão com o serviço de personagens. Tente de novo ou volte ao login.";
  static constexpr const char* CHOICE_FAILED = "Não foi possível entrar no mundo.";

  struct Row {
    bool disabled = false;
    engine::Color dot;
    std::string name;
    engine::Color name_color;
    std::string population;
    engine::Color population_color;
    std::string ping;
    engine::Color ping_color;
  };

  // Probes open their sockets through `probe_factory`.
  explicit WorldSelectModel(engine::net::TransportFactory probe_factory);
  ~WorldSelectModel();

  // A new world list. True when the rows must be rebuilt (then the selection
  // follows `remembered_id` and a probe pass is due); false when the same
  // worlds came in the same order and the rows are only refreshed.
  bool set_worlds(const engine::Dict& worlds, const std::string& remembered_id);
  const engine::Dict& worlds() const { return _worlds; }
  size_t size() const { return _worlds.size(); }
  Row row(size_t i) const;

  int selection() const { return _selection; }
  void select(int i) { _selection = i; }
  bool selection_valid() const { return _selection >= 0 && static_cast<size_t>(_selection) < _worlds.size(); }
  bool enter_enabled() const;
  const char* enter_text() const { return _busy ? ENTERING_TEXT : ENTER_TEXT; }

  bool busy() const { return _busy; }
  bool connecting() const { return _connecting; }
  void set_connecting(bool v) { _connecting = v; }
  // A world-list request may go out now.
  bool may_request(bool connected) const { return !_busy && !_connecting && connected; }

  // Entering: nothing when nothing valid is selected or a choice is pending;
  // else marks busy and gives the record for `current_world` ("id", "name",
  // "host", "port", "here").
  std::optional<engine::Dict> begin_enter();
  // The answer to the choice, either way.
  void choice_answered() { _busy = false; }
  // A failed re-login.
  void clear_busy() { _busy = false; }

  struct Tick {
    bool request_worlds = false;
    bool probes_finished = false;
  };
  // One frame: the refresh and probe timers, then the pending probes.
  // `host`/`port` are the current connection's, for worlds served here.
  Tick tick(double dt, bool connected, const std::string& host, int port);

  int ping(size_t i) const { return i < _pings.size() ? _pings[i] : PING_UNMEASURED; }
  size_t pending_probes() const;

 private:
  struct Probe {
    std::unique_ptr<engine::net::Transport> socket;
    uint64_t start_ms = 0;
  };
  bool _same_ids(const engine::Dict& worlds) const;
  // True when some row was marked unreachable at once.
  bool _start_probes(const std::string& host, int port);
  bool _poll_probes();

  engine::net::TransportFactory _factory;
  engine::Dict _worlds = engine::Dict::array();
  bool _has_rows = false;
  std::vector<int> _pings;
  std::vector<Probe> _probes;  // by row position; empty socket = none pending
  int _selection = -1;
  bool _busy = false;
  bool _connecting = false;
  double _refresh_timer = 0.0;
  double _probe_timer = PROBE_EVERY;
};

}  // namespace client
