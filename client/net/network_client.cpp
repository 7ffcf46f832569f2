/*
 * Runs one game-server link from a per-frame tick: it dials, reads newline-ended JSON, dispatches
 * it, keeps a heartbeat and dials again after a loss. Outgoing messages pass an optional test lag,
 * then the rate limit, and are written or queued, depending on whether the link is up and its
 * session restored. After a reconnect the token or the stored password restores the login, and a
 * player who was in the world is put back before queued messages leave. Discarding a transport
 * raises `_generation`; code that emits a signal or sends compares it afterwards and stops if a
 * listener has replaced the link.
 */
#include "client/net/network_client.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "client/net/net_fields.h"
#include "client/net/net_neighbours.h"
#include "client/tokens/palette.h"
#include "client/util/frame_budget.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/os/environment.h"

namespace client {
using engine::Dict;
using engine::net::TransportStatus;
using namespace netf;

namespace {
constexpr const char* RATE_NOTICE = "Muitas ações seguidas: aguarde um instante.";
// Timers accumulate frame deltas; a step that lands a hair short still counts.
constexpr double TIME_EPS = 1e-9;
// One and a half heartbeat intervals: a pong may come half an interval late before silence alone
// makes the quality 0.
constexpr int64_t BAD_SILENCE_MS = static_cast<int64_t>(NetworkClient::HEARTBEAT_INTERVAL * 1.5 * 1000.0);

Dict make_msg(const char* type) {
  Dict m = Dict::object();
  m["type"] = type;
  return m;
}

// The prefix test is case-sensitive and serves log texts; once a transport exists, its own
// message_based() decides how data is read.
bool is_websocket_url(std::string_view host) { return host.starts_with("ws://") || host.starts_with("wss://"); }

// What a link restoring its session still writes at once: the restoring
// itself and the heartbeat. A server serves nothing else before it.
bool session_road(std::string_view type) {
  // The character choice must pass too: in a rejoin `_restoring` stays set until its answer
  // arrives, so holding it back would leave the rejoin waiting for itself.
  return type == "ping" || type == "session_resume" || type == "login" || type == "register" ||
         type == "select_character";
}

// Lines the player typed: one that never leaves is told, not dropped in silence.
bool typed_line(std::string_view type) { return type == "chat" || type == "chat_whisper" || type == "guild_chat"; }
}  // namespace

// A variable that is absent or out of range leaves the default in place, except that a lag above
// 60000 ms is cut to 60000.
NetConfig NetConfig::from_environment() {
  NetConfig c;
  if (auto w = engine::env_float("MMORPG_WATCHDOG_S"); w && std::isfinite(*w) && *w > 0.0) c.watchdog_s = *w;
  if (auto p = engine::env_int("MMORPG_PORT"); p && *p > 0 && *p <= 65535) c.port = static_cast<int>(*p);
  if (auto l = engine::env_int("NET_LAG_MS"); l && *l > 0) c.lag_ms = static_cast<int>(std::min<int64_t>(*l, 60000));
  return c;
}

NetworkClient::NetworkClient(NetConfig config)
    : engine::Node("NetworkClient"), _config(config), _port(config.port) {
  // The link lives on while the game is paused.
  set_process_mode(engine::ProcessMode::Always);
}

// Closes the socket without emitting `disconnected`, so no listener is called during destruction.
NetworkClient::~NetworkClient() {
  if (_transport) _transport->close();
}

namespace {
// A named string lets the choice in _handle_message_now yield a reference; a literal there would
// force a copy of each message's type.
const std::string NO_TYPE;
}  // namespace

int64_t NetworkClient::_now_ms() const { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// The four added types are answered in _connection_message and are not taken from exact_types().
std::vector<std::string> NetworkClient::server_message_types() {
  std::vector<std::string> all = exact_types();
  for (const char* t : {"pong", "session_kicked", "update_required", "update_available"}) all.emplace_back(t);
  return all;
}

// --- connection ----------------------------------------------------------

void NetworkClient::connect_to_server(const std::string& host, int port) {
  // An explicit connect lifts the stop that a kick put on automatic reconnects.
  _no_reconnect = false;
  if (port < 0) port = _port;
  _host = host;
  _port = port;
  _is_connected = false;
  _clear_buffer();
  _ws_tail_fresh = false;
  _connect_started_ms = _now_ms();
  // `_auto_conn` is set by _poll just before its own call and used up here. A connect from
  // elsewhere therefore forgets the world, while an automatic one keeps `_in_world` so that
  // _establish can rejoin.
  if (!_auto_conn) _in_world = false;
  _auto_conn = false;
  _discard_transport();
  // A ping of the replaced link can never be answered; matched against the
  // new link's first pong it would read as seconds of round trip.
  _ping_sent.clear();
  missed_pongs = 0;

  const bool ws = is_websocket_url(host);
  _transport = _factory ? _factory(host, port) : engine::net::make_transport(host, port);
  // A failed open emits nothing here. The flag makes the next _poll discard the transport and
  // start the wait, so the caller must not expect a result at once.
  if (!_transport || !_transport->open()) {
    _transport_failed_start = true;
    const int code = _transport ? _transport->last_error_code() : -1;
    engine::log_error(ws ? fmt::format("[NetworkClient] Erro ao conectar WebSocket: {}", code)
                         : fmt::format("[NetworkClient] Erro ao conectar: {}", code));
    _explain_failure();
    return;
  }
  engine::log_line(ws ? fmt::format("[NetworkClient] Conectando WebSocket a {}...", host)
                      : fmt::format("[NetworkClient] Conectando a {}:{}...", host, port));
}

// `_is_connected` is set in _establish, so a socket that has just opened still counts as down
// until the next poll, and messages sent in between are queued.
bool NetworkClient::is_connected_to_server() const {
  return _is_connected && _transport && !_transport_failed_start &&
         _transport->status() == TransportStatus::Connected;
}

// Ends the login as well as the link: queued messages and the password go, and with
// `_was_authenticated` off the next link restores nothing. The token itself stays until
// clear_session. `_no_reconnect` is untouched, so _poll dials again after the wait unless a kick
// forbade it. `disconnected` is emitted even if no link was up.
void NetworkClient::disconnect_from_server() {
  _discard_transport();
  _clear_buffer();
  _in_world = false;
  _rejoining = false;
  _is_connected = false;
  _was_authenticated = false;
  _resuming = false;
  _restoring = false;
  _send_queue.clear();
  _heartbeat_timer = 0.0;
  // Held only for the automatic re-login of this session.
  _password.clear();
  _lost();
  disconnected.emit();
}

void NetworkClient::clear_session() {
  session_token.clear();
  session_token_exp_ms = 0;
  world_id.clear();
}

// Returns -1 for no link, then 0 (bad) to 3 (good). Silence and missed pongs are tested first, so
// an old, low round trip cannot hide a stalled link. A link not yet measured gets 2; 90 ms gives
// 3, 180 ms gives 2, 300 ms gives 1 and 500 ms gives 0.
int NetworkClient::quality() const {
  if (!is_connected_to_server()) return -1;
  if (_now_ms() - _last_rx_ms > BAD_SILENCE_MS || missed_pongs >= 2 || rtt_ms >= 500.0) return 0;
  if (rtt_ms < 0.0) return 2;
  if (rtt_ms < 120.0) return 3;
  if (rtt_ms < 250.0) return 2;
  return 1;
}

void NetworkClient::_set_quality(int level) {
  if (level == _quality_last) return;
  _quality_last = level;
  quality_changed.emit(level);
}

// The attempt count picks the step, and from 4 on the last step repeats. The random quarter either
// way spreads out clients that lost the server together: a step of 4 s becomes 3 to 5 s.
double NetworkClient::_backoff(int attempts) {
  const int i = std::clamp(attempts, 0, 4);
  return BACKOFF_S[i] * engine::global_rng().randf_range(0.75, 1.25);
}

// Starts the reconnect wait and forgets the link's measurements. The attempt count is left alone,
// so repeated losses keep lengthening the wait.
void NetworkClient::_lost() {
  _reconnect_timer = 0.0;
  _reconnect_wait = _backoff(_reconnect_attempts);
  _ping_sent.clear();
  rtt_ms = -1.0;
  jitter_ms = 0.0;
  missed_pongs = 0;
  _set_quality(-1);
}

// Emits nothing; whether `disconnected` is due is the caller's decision. The generation rises even
// when there was no transport, so a connect made by a listener between links is noticed too.
void NetworkClient::_discard_transport() {
  if (_transport) {
    _transport->close();
    _transport.reset();
  }
  _transport_failed_start = false;
  _session_up = false;
  _session_back_due = false;
  ++_generation;
}

// Keeps the login, the token and `_in_world`, unlike disconnect_from_server, so the automatic
// reconnect can restore the session. The signal comes last, when listeners find the state already
// reset.
void NetworkClient::_drop() {
  const bool was = _is_connected;
  _discard_transport();
  _clear_buffer();
  _is_connected = false;
  _lost();
  if (was) disconnected.emit();
}

// --- frame ---------------------------------------------------------------

void NetworkClient::tick(double delta) {
  if (!std::isfinite(delta) || delta < 0.0) delta = 0.0;
  delta = std::min(delta, 86400.0);  // keeps every conversion to milliseconds in range
  const int64_t now = _now_ms();
  _frame_gap_ms = _last_tick_ms >= 0 ? now - _last_tick_ms : 0;
  _last_tick_ms = now;
  _run_lag_timers();
  _poll(delta);
}

// Both directions wait the same time, so the deque is in due order and testing the front is
// enough. An entry is moved out before it is handled because handling may append new entries.
void NetworkClient::_run_lag_timers() {
  const uint64_t now = engine::clock().ticks_usec();
  while (!_lag.empty() && _lag.front().due_usec <= now) {
    LagEntry e = std::move(_lag.front());
    _lag.pop_front();
    if (e.outgoing)
      _send_now(std::move(e.msg));
    else
      _handle_message_now(e.line);
  }
}

// One step of the link per frame: wait and dial, clear up a failed start, wait for the connection,
// clear up a broken link, or serve a live one. Each stage before the last returns, so the code
// below it can rely on a connected transport.
void NetworkClient::_poll(double delta) {
  if (!_transport && !_transport_failed_start) {
    if (_no_reconnect) return;
    _reconnect_timer += delta;
    if (_reconnect_timer + TIME_EPS >= _reconnect_wait) {
      _reconnect_timer = 0.0;
      ++_reconnect_attempts;
      // Chosen before the signal so that listeners can show the next wait. If the attempt fails,
      // _lost draws it again with a new random part, so the figure shown is an estimate.
      _reconnect_wait = _backoff(_reconnect_attempts);
      engine::log_line(fmt::format("[NetworkClient] Auto-reconnect tentativa {} em {} (se falhar, nova em {:.1f}s)",
                                   _reconnect_attempts, _endpoint_text(), _reconnect_wait));
      const uint64_t gen = _generation;
      reconnect_attempt.emit(_reconnect_attempts, _reconnect_wait);
      if (gen != _generation) return;  // a listener connected by itself
      _auto_conn = true;
      connect_to_server(_host, _port);
    }
    return;
  }
  if (_transport_failed_start) {  // counts as a failed attempt
    _discard_transport();
    _lost();
    return;
  }

  const bool ws = _transport->message_based();
  const TransportStatus status = _transport->status();
  if (status == TransportStatus::Connecting) {
    if (_now_ms() - _connect_started_ms > static_cast<int64_t>(CONNECT_TIMEOUT_S * 1000.0)) {
      _explain_failure();
      if (!ws) engine::log_line(fmt::format("[NetworkClient] Conexão não completou em {:.0f}s: abortando.", CONNECT_TIMEOUT_S));
      _discard_transport();
      _lost();
    }
    return;
  }
  if (status != TransportStatus::Connected) {
    // Only a link that had announced `connected` announces its end. This flag, the code and the
    // reason are read first, because discarding the transport destroys their source.
    const bool was = _is_connected;
    const bool poll_error = !ws && status == TransportStatus::Error;
    const int code = ws ? _transport->close_code() : poll_error ? _transport->last_error_code() : static_cast<int>(status);
    const std::string reason = ws ? _transport->close_reason() : std::string();
    if (poll_error) engine::log_line(fmt::format("[NetworkClient] poll erro={}, limpando socket", code));
    if (status == TransportStatus::Error) _explain_failure();
    _is_connected = false;
    _discard_transport();
    _clear_buffer();
    _lost();
    if (was) {
      if (ws)
        engine::log_line(fmt::format("[NetworkClient] Desconectado do WebSocket (code={}, reason={})", code,
                                     log_safe(reason)));
      else if (!poll_error)
        engine::log_line(fmt::format("[NetworkClient] Desconectado do servidor (status={}).", code));
      disconnected.emit();
    }
    return;
  }

  const uint64_t gen = _generation;
  if (!_is_connected) {
    _establish();
    if (gen != _generation) return;
  }
  // Reading comes before _tick_net so that a line already waiting in the socket renews
  // `_last_rx_ms` before the watchdog measures the silence.
  _read_all();
  if (gen != _generation) return;
  if (!_tick_net(delta)) return;
  _handle_lines();
}

void NetworkClient::_establish() {
  const bool ws = _transport->message_based();
  const int64_t now = _now_ms();
  _is_connected = true;
  // After a success the same cause may be logged again if it returns.
  _last_failure.clear();
  _connected_at_ms = now;
  _last_rx_ms = now;
  _rejoining = _in_world;
  _resuming = false;
  // Puts the first ping half a second after connecting instead of a whole interval, so the quality
  // soon rests on a measured round trip.
  _heartbeat_timer = HEARTBEAT_INTERVAL - 0.5;
  // The token is preferred to the password. If the server refuses it, _connection_message falls
  // back to a password login, when one is stored.
  const bool resume = _was_authenticated && !session_token.empty();
  const bool relogin = !resume && _was_authenticated && !_username.empty() && !_password.empty();
  // Decided before `connected`: what its listeners ask waits behind the restoring.
  _restoring = resume || relogin;

  const uint64_t gen = _generation;
  connected.emit();
  if (gen != _generation) return;
  engine::log_line(ws ? "[NetworkClient] Conectado via WebSocket!" : "[NetworkClient] Conectado!");

  if (resume) {
    _resuming = true;
    Dict m = make_msg("session_resume");
    m["token"] = session_token;
    _send(std::move(m));
    if (!ws) engine::log_line(fmt::format("[NetworkClient] Retomando sessão de {}...", _username));
  } else if (relogin) {
    Dict m = make_msg("login");
    m["username"] = _username;
    m["password"] = _password;
    _send(std::move(m));
    if (!ws) engine::log_line(fmt::format("[NetworkClient] Re-autenticando como {}...", _username));
  }
  if (gen != _generation) return;
  // Does nothing while a restore is under way; the queue then leaves once the login or the
  // character choice is confirmed.
  _flush_queue();
}

std::string NetworkClient::_endpoint_text() const {
  // A URL carries its own port; it is shown exactly as it was given.
  return is_websocket_url(_host) ? _host : fmt::format("{}:{}", _host, _port);
}

// Must run before _discard_transport, since the cause is read from the transport.
void NetworkClient::_explain_failure() {
  const std::string why = _transport ? _transport->last_error() : std::string("sem transporte");
  // A reconnect storm repeats one cause: it is said once until it changes.
  if (why.empty() || why == _last_failure) return;
  _last_failure = why;
  engine::log_warning(fmt::format("[NetworkClient] Falha na conexão com {}: {}", _endpoint_text(), why));
}

// --- receiving -----------------------------------------------------------

void NetworkClient::_clear_buffer() {
  _buffer.clear();
  _head = 0;
  _partial_len = 0;
}

// Handled bytes are dropped only when they are at least as many as the rest. With 100 bytes and
// `_head` at 60, the 40 left are moved; with `_head` at 30 nothing moves yet.
void NetworkClient::_compact_buffer() {
  if (_head == 0) return;
  if (_head == _buffer.size()) {
    _clear_buffer();
    return;
  }
  // Each byte moves at most once per byte handled before it.
  if (_head >= _buffer.size() - _head) {
    _buffer.erase(0, _head);
    _head = 0;
  }
}

// Gathers bytes without handling them. When too many whole lines wait, it stops reading and leaves
// the rest to the transport, which bounds the memory a slow frame loop can use.
void NetworkClient::_read_all() {
  const int64_t now = _now_ms();
  if (waiting_line_bytes() >= MAX_WAITING_LINE_BYTES) {
    // The server is not silent: this side is behind.
    _last_rx_ms = now;
    return;
  }
  _compact_buffer();
  bool any = false;
  bool whole_line = false;
  // Appends text that arrived after the current tail; notes whether it ended a line.
  auto take = [&](size_t from) {
    // Searches the new bytes alone, so a long partial line is not scanned again at each read.
    // After "ab\ncd" the partial length is 2; a further "ef" makes it 4.
    const void* nl = memrchr(_buffer.data() + from, '\n', _buffer.size() - from);
    if (!nl) {
      _partial_len += _buffer.size() - from;
      return;
    }
    whole_line = true;
    _partial_len = _buffer.size() - (static_cast<const char*>(nl) - _buffer.data()) - 1;
  };
  if (_transport->message_based()) {
    std::string m;
    while (waiting_line_bytes() < MAX_WAITING_LINE_BYTES) {
      m.clear();
      if (!_transport->read_message(m)) break;
      if (m.empty()) continue;
      any = true;
      // A frame that is one whole document without its newline is a line of its
      // own; taking it so keeps two such frames of one read apart.
      if (_partial_len == 0 && m.find('\n') == std::string::npos && engine::is_whole_json(m)) {
        _buffer += m;
        _buffer += '\n';
        whole_line = true;
        continue;
      }
      const size_t from = _buffer.size();
      _buffer += m;
      take(from);
    }
  } else {
    const size_t from = _buffer.size();
    if (_transport->read_available(_buffer) > 0) {
      any = true;
      take(from);
    }
  }
  if (!any) return;
  // Only a whole line is life: a peer dripping bytes keeps no session open.
  if (whole_line) _last_rx_ms = now;
  // New bytes give _handle_lines one more try at reading the tail as a whole document; without
  // this flag an unfinished tail would be checked again every frame.
  _ws_tail_fresh = _partial_len > 0;
  if (_partial_len > MAX_PARTIAL_LINE_BYTES) {
    engine::log_warning(fmt::format("[NetworkClient] Mais de {} bytes recebidos sem fim de linha: derrubando a conexão.",
                                    MAX_PARTIAL_LINE_BYTES));
    _drop();
  }
}

// Returns false when the link was dropped or replaced, in which case the caller must not go on to
// the buffer.
bool NetworkClient::_tick_net(double delta) {
  const int64_t now = _now_ms();
  if (_last_rx_ms == 0) _last_rx_ms = now;
  // A long frame (a scene load) is not the server's silence. Measured on the
  // clock: the frame delta the app hands out is capped far below a stall.
  if (_frame_gap_ms > LONG_FRAME_MS) _last_rx_ms = std::min(now, _last_rx_ms + _frame_gap_ms - 50);

  _heartbeat_timer += delta;
  if (_heartbeat_timer + TIME_EPS >= HEARTBEAT_INTERVAL) {
    _heartbeat_timer = 0.0;
    _ping_sent.push_back(now);
    while (_ping_sent.size() > MAX_OUTSTANDING_PINGS) _ping_sent.pop_front();
    // The ping just sent is not late yet, hence the minus one: three unanswered pings count as two
    // missed, which is enough for quality 0.
    missed_pongs = std::max(0, static_cast<int>(_ping_sent.size()) - 1);
    const uint64_t gen = _generation;
    _send(make_msg("ping"));
    if (gen != _generation) return false;
  }

  // Waiting for a stable period keeps the backoff growing for a server that accepts links and soon
  // drops them.
  if (_reconnect_attempts > 0 && now - _connected_at_ms > static_cast<int64_t>(STABLE_S * 1000.0))
    _reconnect_attempts = 0;

  const double silence = static_cast<double>(now - _last_rx_ms) / 1000.0;
  if (silence > _config.watchdog_s) {
    engine::log_line(
        fmt::format("[NetworkClient] Watchdog: {:.1f}s sem nada do servidor, derrubando a conexão.", silence));
    const uint64_t gen = _generation;
    // A listener may reconnect by itself; the new link must then not be dropped for the old one's
    // silence.
    watchdog_fired.emit(silence);
    if (gen == _generation) _drop();
    return false;
  }
  // Repeated each frame because silence lowers the quality without a message arriving to report
  // it.
  _set_quality(quality());
  return true;
}

void NetworkClient::_handle_lines() {
  begin_coalescing();
  // The destructor closes the coalescing on every way out, including the early return after a
  // listener changed the link.
  struct Coalesced {
    NetworkClient& n;
    ~Coalesced() { n.end_coalescing(); }
  } coalesced{*this};
  const uint64_t start = engine::clock().ticks_usec();
  const bool loading = this->loading();
  const uint64_t budget = static_cast<uint64_t>(MSG_BUDGET_USEC) * (loading ? 3u : 1u);
  const uint64_t gen = _generation;
  size_t pos = _head;
  while (pos < _buffer.size()) {
    const size_t nl = _buffer.find('\n', pos);
    if (nl == std::string::npos) break;
    // This view points into `_buffer`, so nothing may append to or compact the buffer while the
    // line is being handled.
    const std::string_view line(_buffer.data() + pos, nl - pos);
    pos = nl + 1;
    if (!line.empty()) {
      // The line's newline and whatever came after it may be read past its end.
      _handle_message(line, _buffer.size() - nl);
      if (gen != _generation) return;  // a listener reconnected or dropped: the buffer is gone
    }
    // Tested after a line, not before it, so at least one line is handled per frame however costly
    // it is. The rest waits in the buffer.
    if (engine::clock().ticks_usec() - start > budget) break;
  }
  if (pos > _head) {
    _head = pos;
    if (_head == _buffer.size()) _clear_buffer();
    return;
  }
  // A frame without newline that is one whole document (WebSocket only).
  if (_transport && _transport->message_based() && _ws_tail_fresh && buffered_bytes() > 0 &&
      _partial_len == buffered_bytes()) {
    _ws_tail_fresh = false;
    if (engine::is_whole_json(std::string_view(_buffer).substr(_head))) {
      // The text is copied and the buffer cleared before handling, since a handler may reconnect
      // and start filling the buffer for another link.
      std::string text = _buffer.substr(_head);
      _clear_buffer();
      _last_rx_ms = _now_ms();
      _handle_message(text);
    }
  }
}

void NetworkClient::_handle_message(std::string_view line, size_t spare) {
  if (_config.lag_ms > 0) {
    // Half the configured lag goes to each direction: 200 ms becomes 100000 microseconds here and
    // as much again in _send. The line is copied because the view does not outlive the buffer.
    const uint64_t due = engine::clock().ticks_usec() + static_cast<uint64_t>(_config.lag_ms) * 500u;
    _lag.push_back({due, false, Dict(), std::string(line)});
    return;
  }
  _handle_message_now(line, spare);
}

void NetworkClient::_handle_message_now(std::string_view line, size_t spare) {
  // The full parse is the slower second way, taken when dispatch_line leaves the line unread. Text
  // that is not a JSON object is logged, masked, and skipped; the link stays up.
  if (dispatch_line(line, spare) != LineRoute::Unread) return;
  std::optional<Dict> parsed = engine::parse_json(line);
  if (!parsed || !parsed->is_object()) {
    // Only the head: a malformed line may still carry a token.
    if (_warn_budget(WarnKind::NotJson, {}))
      engine::log_warning(
          fmt::format("[NetworkClient] JSON inválido: {}", log_safe(mask_secrets(engine::utf8_cut(line, 200)))));
    return;
  }
  const Dict& msg = *parsed;
  // Read in place: the message outlives its dispatch.
  const Dict* type = engine::find(msg, "type");
  dispatch(type && type->is_string() ? type->get_ref<const std::string&>() : NO_TYPE, msg);
}

// Returns true when the message ends here and false when it should still reach the game's
// handlers. Answers belonging to an automatic restore are mostly kept here, so the login screens
// do not react to them.
bool NetworkClient::_connection_message(const std::string& type, const Dict& msg) {
  if (type == "pong") {
    _on_pong();
    return true;
  }
  if (type == "login_response") {
    const bool ok = get_bool(msg, "success");
    // The token was refused, so the password is tried. `_resuming` is cleared first, which makes a
    // second refusal final, and `_restoring` stays set so that other messages keep waiting.
    if (_resuming && !ok && !_password.empty()) {
      _resuming = false;
      session_token.clear();
      Dict m = make_msg("login");
      m["username"] = _username;
      m["password"] = _password;
      _send(std::move(m));
      return true;
    }
    _resuming = false;
    if (ok) {
      _was_authenticated = true;
      _take_token(msg);
    }
    if (_rejoining) {
      if (ok && _char_index >= 0) {
        engine::log_line(
            fmt::format("[NetworkClient] Sessão retomada: reentrando no mundo com o personagem {}...", _char_index));
        // The login is back but the character is not in the world yet; the queue stays held until
        // select_character_response.
        send_select_character(_char_index);
      } else {
        _rejoining = false;
        _restoring = false;
        rejoin_failed.emit(get_str(msg, "reason", "Sessão expirada. Entre de novo."));
      }
      return true;
    }
    // Back once login_result has run: the session hub knows the user first.
    if (ok) _session_back_due = true;
    else _restoring = false;
    return false;
  }
  if (type == "register_response") {
    if (get_bool(msg, "success")) {
      _was_authenticated = true;
      _take_token(msg);
      _session_back_due = true;
    }
    return false;
  }
  if (type == "world_selected") {
    if (get_bool(msg, "success")) {
      // Set before _take_token, which clears it again if the answer carries no token.
      world_id = get_str(msg, "worldId");
      _take_token(msg);
    }
    return false;
  }
  if (type == "select_character_response") {
    const bool ok = get_bool(msg, "success");
    if (!_rejoining) {
      // From here on an automatic reconnect also rejoins the world with `_char_index`.
      if (ok) _in_world = true;
      return false;
    }
    _rejoining = false;
    _restoring = false;
    if (ok) {
      engine::log_line("[NetworkClient] De volta ao mundo.");
      const uint64_t gen = _generation;
      // A death from before the loss is cleared first, so listeners of `world_rejoined` no longer
      // find the player marked dead.
      if (player_dead) {
        player_dead = false;
        player_respawned_received.emit(Dict::object());
        if (gen != _generation) return true;
      }
      _session_up = true;
      _flush_queue();
      if (gen != _generation) return true;
      world_rejoined.emit(get_dict(msg, "character"));
      // The world is re-seeded before the parts ask for their state.
      if (gen == _generation && _session_up) session_ready.emit();
    } else {
      rejoin_failed.emit(get_str(msg, "reason", "Não foi possível voltar ao mundo."));
    }
    return true;
  }
  // A list that arrives during a rejoin ends here, because the character is already known from
  // `_char_index`.
  if (type == "character_list") return _rejoining;
  if (type == "session_kicked") {
    // The link is not closed here; once it ends, _poll stays idle. Returning automatically could
    // throw out the other login in turn.
    _no_reconnect = true;
    session_kicked.emit(get_str(msg, "reason", "Conta conectada em outro lugar"));
    return true;
  }
  if (type == "update_required" || type == "update_available") {
    if (neighbours.updater_message) neighbours.updater_message(type, msg);
    else if (auto* updates = engine::services::get<NetUpdates>()) updates->on_server_message(type, msg);
    return true;
  }
  return false;
}

// The second half of a successful login: `_session_back_due` carries the decision past the
// handlers of the same message.
void NetworkClient::_connection_message_handled(const std::string& type) {
  if (!_session_back_due || (type != "login_response" && type != "register_response")) return;
  _session_back_due = false;
  _session_back();
}

void NetworkClient::_session_back() {
  _restoring = false;
  _session_up = true;
  const uint64_t gen = _generation;
  // Older queued messages leave before `session_ready`, so they go ahead of whatever its listeners
  // request.
  _flush_queue();
  if (gen == _generation && _session_up) session_ready.emit();
}

void NetworkClient::_typed_lines_lost(const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  _notify(texts.size() == 1 ? fmt::format(LINE_NOT_SENT, engine::utf8_cut(texts[0], 60))
                            : fmt::format(LINES_NOT_SENT, texts.size()),
          Palette::HP_YELLOW, true);
}

// Pongs are matched to pings in sending order. With no ping outstanding there is no sample, and
// the averages stay as they are.
void NetworkClient::_on_pong() {
  if (!_ping_sent.empty()) {
    const double sample = static_cast<double>(_now_ms() - _ping_sent.front());
    _ping_sent.pop_front();
    if (rtt_ms < 0.0) {
      rtt_ms = sample;
      jitter_ms = 0.0;
    } else {
      // Jitter is updated first because it needs the old average. From 100 ms with no jitter, a
      // sample of 200 gives jitter 25 and round trip 160; a next sample of 100 gives 33.75 and
      // 142.
      jitter_ms += (std::fabs(sample - rtt_ms) - jitter_ms) * 0.25;
      // A rise is followed fast, a fall slowly.
      rtt_ms += (sample - rtt_ms) * (sample > rtt_ms ? 0.6 : 0.3);
    }
  }
  missed_pongs = std::max(0, static_cast<int>(_ping_sent.size()) - 1);
  _set_quality(quality());
}

void NetworkClient::_take_token(const Dict& msg) {
  session_token = get_str(msg, "token");
  session_token_exp_ms = get_int64(msg, "tokenExpiresMs");
  if (session_token.empty()) world_id.clear();
}

// --- sending -------------------------------------------------------------

void NetworkClient::_send(Dict msg) {
  if (_config.lag_ms > 0) {
    const uint64_t due = engine::clock().ticks_usec() + static_cast<uint64_t>(_config.lag_ms) * 500u;
    _lag.push_back({due, true, std::move(msg), std::string()});
    return;
  }
  _send_now(std::move(msg));
}

// The rate limit comes before the queue, so a refused message is lost and not kept for later.
// Messages flushed from the queue go straight to _write and are not counted twice.
void NetworkClient::_send_now(Dict msg) {
  const std::string type = get_str(msg, "type");
  const auto verdict = _rate.check(type, _now_ms());
  if (verdict != NetRateLimit::Verdict::Pass) {
    if (verdict == NetRateLimit::Verdict::RefusedWithNotice) _notify(RATE_NOTICE, Palette::HP_YELLOW, true);
    return;
  }
  if (!is_connected_to_server() || (_restoring && !session_road(type))) {
    const bool typed = typed_line(type);
    // Copied before `msg` is moved into the queue, because the notice needs the text if the queue
    // does not take it.
    std::string text = typed ? get_str(msg, "text") : std::string();
    if (!_send_queue.push(_now_ms(), std::move(msg)) && typed) _typed_lines_lost({std::move(text)});
    return;
  }
  _write(msg);
}

// The newline marks the end of the message. The transport must exist, so callers check
// is_connected_to_server first.
void NetworkClient::_write(const Dict& msg) {
  std::string line = to_compact(msg);
  line += '\n';
  _transport->send(line);
}

void NetworkClient::_flush_queue() {
  if (_rejoining || _restoring) return;
  std::vector<std::string> lost;
  // The connection test goes along with the writer because a send in the middle of a flush can
  // reveal a dead link. Lost typed lines are gathered and reported together in one notice.
  const size_t dropped = _send_queue.flush(
      _now_ms(), [this] { return is_connected_to_server(); }, [this](const Dict& m) { _write(m); },
      [&lost](const Dict& m) {
        if (typed_line(get_str(m, "type"))) lost.push_back(get_str(m, "text"));
      });
  if (dropped > 0)
    engine::log_line(fmt::format("[NetworkClient] Fila de reenvio: {} mensagens velhas descartadas.", dropped));
  _typed_lines_lost(lost);
}

// --- neighbours and session notes ----------------------------------------

void NetworkClient::_note_login(const std::string& username, const std::string& password) {
  _username = username;
  _password = password;
  // Stays false until the server accepts, so a link lost before the answer does not log in again
  // with unconfirmed credentials.
  _was_authenticated = false;
}

void NetworkClient::_note_register(const std::string& username) { _username = username; }

void NetworkClient::_note_select_character(int index) { _char_index = index; }

// A hook in `neighbours` takes precedence over the registered service; with neither, the result is
// a null Dict.
Dict NetworkClient::_client_fields() const {
  if (neighbours.client_fields) return neighbours.client_fields();
  auto* updates = engine::services::get<NetUpdates>();
  return updates ? updates->client_fields() : Dict();
}

// While true, _handle_lines gets three times its time budget per frame; without a hook or a
// FrameBudget it is false.
bool NetworkClient::loading() const {
  if (neighbours.is_loading) return neighbours.is_loading();
  auto* budget = engine::services::get<FrameBudget>();
  return budget && budget->loading;
}

std::string NetworkClient::_ally_target() const { return neighbours.ally_target ? neighbours.ally_target() : ""; }

int NetworkClient::_request_nonce() { return static_cast<int>(engine::global_rng().randi_range(0, 99999)); }

// With neither a hook nor a NetNotices service the text is dropped silently.
void NetworkClient::_notify(const std::string& text, engine::Color color, bool important) {
  if (neighbours.notify) neighbours.notify(text, color, important);
  else if (auto* notices = engine::services::get<NetNotices>()) notices->notify(text, color, important);
}

}  // namespace client
