#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/net_dispatch.h"
#include "client/net/net_offline_queue.h"
#include "client/net/net_rate_limit.h"
#include "client/net/net_requests.h"
#include "engine/core/color.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/net/transport.h"

namespace client {

// Settings read once from the environment at start.
struct NetConfig {
  static constexpr double WATCHDOG_S = 8.0;
  double watchdog_s = WATCHDOG_S;  // MMORPG_WATCHDOG_S
  int port = 7777;          // MMORPG_PORT
  int lag_ms = 0;           // NET_LAG_MS: each line and message waits half of it
  static NetConfig from_environment();
};

// Test seams over the network client's neighbours. An empty hook falls back
// to the service (the FrameBudget, NetNotices, NetUpdates; see
// net_neighbours.h), and with none installed that step is skipped.
struct NetNeighbours {
  // The frame budget's loading flag: while set, received lines get three times the time.
  std::function<bool()> is_loading;
  // HUD hub notices (text, colour, important).
  std::function<void(const std::string&, engine::Color, bool)> notify;
  // The updater's client fields for "login" and "register".
  std::function<engine::Dict()> client_fields;
  // The updater's handling of "update_required" / "update_available".
  std::function<void(const std::string& type, const engine::Dict& msg)> updater_message;
  // The party manager's ally target ("" when none).
  std::function<std::string()> ally_target;
};

// The client's one connection to the game server: newline-delimited JSON
// over TCP or WebSocket, with heartbeat, quality, watchdog, automatic
// reconnect with back-off, session resume, re-login and world rejoin, the
// offline queue, the send rate limit, the request builders (NetRequests) and
// the dispatcher of server messages to signals (NetDispatcher).
//
// A global service node: all behaviour is driven by tick(delta), called from
// _process once per frame on the main thread (tests call it directly);
// every time comes from engine::clock().
class NetworkClient : public engine::Node, public NetRequests, public NetDispatcher {
 public:
  static constexpr const char* DEFAULT_HOST = "127.0.0.1";
  static constexpr int DEFAULT_PORT = 7777;
  static constexpr double HEARTBEAT_INTERVAL = 4.0;
  static constexpr double CONNECT_TIMEOUT_S = 6.0;
  static constexpr double BACKOFF_S[5] = {1.0, 2.0, 4.0, 8.0, 15.0};
  static constexpr double STABLE_S = 10.0;
  static constexpr size_t MAX_OUTSTANDING_PINGS = 8;
  static constexpr int64_t MSG_BUDGET_USEC = 8000;
  // Unconsumed text without a newline beyond this ends the connection.
  static constexpr size_t MAX_PARTIAL_LINE_BYTES = 8u * 1024u * 1024u;
  // While this many bytes of whole lines wait to be handled nothing more is
  // taken from the transport, so its own pause and TCP flow control slow the
  // server down instead of the backlog growing without end.
  static constexpr size_t MAX_WAITING_LINE_BYTES = 1024u * 1024u;
  // A frame gap on the clock above this is the client's own stall (a scene
  // load, a frozen window), not the server's silence.
  static constexpr int64_t LONG_FRAME_MS = 500;
  // A line the player typed that will never leave.
  static constexpr const char* LINE_NOT_SENT = "Mensagem não enviada: {}";
  static constexpr const char* LINES_NOT_SENT = "{} mensagens não enviadas.";
  // The frame budget's loading flag as the client reads it (the test seam,
  // else the FrameBudget service): while set, received lines get three
  // times the time.
  bool loading() const;

  explicit NetworkClient(NetConfig config = NetConfig::from_environment());
  ~NetworkClient() override;
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  std::string_view get_class() const override { return "NetworkClient"; }
  void _process(double delta) override { tick(delta); }
  // One frame: lag timers, polling, reads, heartbeat, handling of lines.
  void tick(double delta);

  void connect_to_server(const std::string& host = DEFAULT_HOST, int port = -1);
  bool is_connected_to_server() const;
  void disconnect_from_server();
  int quality() const;
  void clear_session();
  // Forgets the held password (logout).
  void clear_credentials() { _password.clear(); }
  const std::string& get_username() const { return _username; }

  void _send(engine::Dict msg) override;
  // Handles one received line (after the artificial lag, when set).
  // `spare` bytes after it are readable: the rest of the received buffer.
  void _handle_message(std::string_view line, size_t spare = 0);
  // Decodes and handles one line at once.
  void _handle_message_now(std::string_view line, size_t spare = 0);

  // Every server message type handled by exact name (the dispatcher's and the connection's own).
  static std::vector<std::string> server_message_types();

  // Where transports come from (tests hand out fakes).
  void set_transport_factory(engine::net::TransportFactory factory) { _factory = std::move(factory); }
  NetNeighbours neighbours;

  // Readable state.
  double rtt_ms = -1.0;
  double jitter_ms = 0.0;
  int missed_pongs = 0;
  std::string session_token;
  int64_t session_token_exp_ms = 0;
  std::string world_id;
  const std::string& host() const { return _host; }
  int port() const { return _port; }
  int64_t last_rx_ms() const { return _last_rx_ms; }
  double watchdog_s() const { return _config.watchdog_s; }
  int reconnect_attempts() const { return _reconnect_attempts; }
  double reconnect_wait() const { return _reconnect_wait; }
  size_t queued_count() const { return _send_queue.size(); }
  size_t outstanding_pings() const { return _ping_sent.size(); }
  bool has_transport() const { return _transport != nullptr; }
  bool is_in_world() const { return _in_world; }
  bool is_rejoining() const { return _rejoining; }
  bool is_authenticated() const { return _was_authenticated; }
  // The server serves this link's session: a login answered, or a resumed
  // session with the hero chosen again when the link was in the world.
  bool has_session() const { return _session_up && is_connected_to_server(); }
  // A new link is restoring the session it had: everything but the
  // session's own requests waits in the queue until the session is back.
  bool is_restoring() const { return _restoring; }
  bool reconnect_stopped() const { return _no_reconnect; }
  size_t buffered_bytes() const { return _buffer.size() - _head; }
  // A received complete line (its newline is in) is still waiting for a
  // later frame's budget; a lone partial line does not count.
  bool has_pending_lines() const { return buffered_bytes() > _partial_len; }
  // Bytes of whole lines received and not yet handled.
  size_t waiting_line_bytes() const { return buffered_bytes() - _partial_len; }
  bool holds_password() const { return !_password.empty(); }

  // Connection-level signals (the server-message ones are the dispatcher's).
  engine::Signal<> connected;
  engine::Signal<> disconnected;
  engine::Signal<int, double> reconnect_attempt;  // attempt, next wait (s)
  engine::Signal<int> quality_changed;
  engine::Signal<double> watchdog_fired;  // silence (s)
  engine::Signal<engine::Dict> world_rejoined;
  engine::Signal<std::string> rejoin_failed;
  engine::Signal<std::string> session_kicked;
  // Each time has_session() becomes true (after world_rejoined on a rejoin):
  // the moment for a part to ask the server for its state.
  engine::Signal<> session_ready;

 protected:
  void _note_login(const std::string& username, const std::string& password) override;
  void _note_register(const std::string& username) override;
  void _note_select_character(int index) override;
  void _note_world_list() override { _in_world = false; }
  const std::string& _session_token() const override { return session_token; }
  engine::Dict _client_fields() const override;
  std::string _ally_target() const override;
  int _request_nonce() override;
  std::string _own_username() const override { return _username; }
  void _notify(const std::string& text, engine::Color color, bool important) override;
  void _rifts_changed() override { set_meta(RIFTS_META, open_rifts); }

 private:
  struct LagEntry {
    uint64_t due_usec;
    bool outgoing;
    engine::Dict msg;   // outgoing
    std::string line;   // incoming
  };

  int64_t _now_ms() const;
  void _poll(double delta);
  void _establish();
  void _read_all();
  // The endpoint as the player or the file gave it, for log lines.
  std::string _endpoint_text() const;
  // Logs the transport's cause of a failed connection, once per distinct cause.
  void _explain_failure();
  void _clear_buffer();
  void _compact_buffer();
  // False when the heartbeat's watchdog dropped the connection.
  bool _tick_net(double delta);
  void _handle_lines();
  // Handled by the connection itself; false passes the message on to the dispatcher.
  bool _connection_message(const std::string& type, const engine::Dict& msg) override;
  void _connection_message_handled(const std::string& type) override;
  // The session serves again: the queue goes out, then session_ready.
  void _session_back();
  // Tells the player of typed lines that will never leave (stale, or the
  // queue full); silent for every other request.
  void _typed_lines_lost(const std::vector<std::string>& texts);
  void _on_pong();
  void _send_now(engine::Dict msg);
  void _write(const engine::Dict& msg);
  void _flush_queue();
  void _take_token(const engine::Dict& msg);
  void _set_quality(int level);
  void _lost();
  void _drop();
  void _discard_transport();
  double _backoff(int attempts);
  void _run_lag_timers();

  NetConfig _config;
  engine::net::TransportFactory _factory;
  std::unique_ptr<engine::net::Transport> _transport;
  bool _transport_failed_start = false;
  std::string _last_failure;  // the cause last logged
  uint64_t _generation = 0;  // bumped whenever the transport is replaced or dropped

  std::string _host = DEFAULT_HOST;
  int _port = DEFAULT_PORT;
  bool _is_connected = false;
  // Received text; [0, _head) is handled and dropped only once it is at
  // least as long as the rest, so no frame shifts the whole backlog.
  std::string _buffer;
  size_t _head = 0;
  size_t _partial_len = 0;     // bytes after the last newline in _buffer
  bool _ws_tail_fresh = false;  // the newline-less tail changed since it was last tried whole
  std::string _username;
  std::string _password;
  double _reconnect_timer = 0.0;
  double _reconnect_wait = 1.0;
  int _reconnect_attempts = 0;
  int64_t _connect_started_ms = 0;
  int64_t _connected_at_ms = 0;
  int64_t _last_rx_ms = 0;     // when the last whole line came
  int64_t _last_tick_ms = -1;  // the clock at the previous frame
  int64_t _frame_gap_ms = 0;   // clock time since the previous frame
  std::deque<int64_t> _ping_sent;
  int _quality_last = -1;
  double _heartbeat_timer = 0.0;
  bool _was_authenticated = false;
  bool _resuming = false;
  bool _restoring = false;
  bool _session_up = false;
  bool _session_back_due = false;  // a login or register succeeded: back once its signal ran
  bool _in_world = false;
  int _char_index = -1;
  bool _rejoining = false;
  bool _auto_conn = false;
  bool _no_reconnect = false;
  NetOfflineQueue _send_queue;
  NetRateLimit _rate;
  std::deque<LagEntry> _lag;
};

}  // namespace client
