/*
 * Decides what the world select screen shows and when it acts, keeping the list, a ping and a
 * probe slot for each row, the selection and two flags. A new list either replaces the data under
 * unchanged rows or resizes those slots and asks for a rebuild. Each tick advances two timers,
 * opens sockets for idle rows when a pass is due, polls the open ones and tells the caller whether
 * to request worlds or redraw. Entering sets the busy flag, which blocks further entries and
 * requests until the caller clears it.
 */
#include "client/entry/world_select_model.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

namespace {

const engine::Dict& empty_object() {
  static const engine::Dict e = engine::Dict::object();
  return e;
}

// A world without a "status" counts as online, so it can be entered.
std::string status_of(const engine::Dict& w) { return engine::get_str(w, "status", "online"); }

}  // namespace

WorldSelectModel::WorldSelectModel(engine::net::TransportFactory probe_factory)
    : _factory(std::move(probe_factory)) {}

WorldSelectModel::~WorldSelectModel() {
  for (auto& p : _probes)
    if (p.socket) p.socket->close();
}

bool WorldSelectModel::_same_ids(const engine::Dict& worlds) const {
  // With no rows yet, nothing counts as the same. The first list, and a list that follows an empty
  // one, therefore reports a rebuild even if it is empty itself.
  if (!_has_rows || worlds.size() != _worlds.size()) return false;
  for (size_t i = 0; i < worlds.size(); ++i)
    if (engine::get_id_str(worlds[i], "id") != engine::get_id_str(_worlds[i], "id")) return false;
  return true;
}

bool WorldSelectModel::set_worlds(const engine::Dict& worlds_in, const std::string& remembered_id) {
  engine::Dict worlds = worlds_in.is_array() ? worlds_in : engine::Dict::array();
  if (!worlds_in.is_array()) engine::log_warning("[WorldSelect] lista de mundos inválida");
  if (_same_ids(worlds)) {
    // Status, population and the other values are replaced here, while the selection, pings and
    // probes stay, since they go by row position and no row moved.
    _worlds = std::move(worlds);
    return false;
  }
  _worlds = std::move(worlds);
  _has_rows = !_worlds.empty();
  // The remembered id wins wherever it stands; otherwise a selection already made keeps its
  // position, and with none the first row is taken. With ids A, B, C, nothing selected and C
  // remembered, row 0 is selected first and then replaced by row 2.
  for (size_t i = 0; i < _worlds.size(); ++i) {
    const std::string id = engine::get_id_str(_worlds[i], "id");
    if (!remembered_id.empty() && id == remembered_id)
      _selection = static_cast<int>(i);
    else if (_selection < 0)
      _selection = static_cast<int>(i);
  }
  // A position the shorter list no longer has selects nothing.
  if (!selection_valid()) _selection = -1;
  _pings.resize(_worlds.size(), PING_UNMEASURED);
  // Probes of rows that no longer exist are dropped.
  for (size_t i = _worlds.size(); i < _probes.size(); ++i)
    if (_probes[i].socket) _probes[i].socket->close();
  _probes.resize(_worlds.size());
  // A full timer makes the next tick start a probe pass instead of waiting PROBE_EVERY seconds.
  _probe_timer = PROBE_EVERY;
  return true;
}

WorldSelectModel::Row WorldSelectModel::row(size_t i) const {
  Row r;
  // An index past the end, or an element that is not an object, is drawn from an empty object, so
  // the defaults apply: the name is "?" and the status online.
  const engine::Dict& w = i < _worlds.size() && _worlds[i].is_object() ? _worlds[i] : empty_object();
  const std::string status = status_of(w);
  const bool offline = status == "offline";
  const bool full = status == "full";
  const int p = ping(i);
  r.disabled = offline;
  // An online world is green until a probe fails, so an unmeasured one is green too. A full world
  // stays gold whatever its probe says.
  if (status == "online" && p != PING_UNREACHABLE)
    r.dot = Palette::SUCCESS_GREEN;
  else if (full)
    r.dot = Palette::GOLD;
  else
    r.dot = Palette::NEGATIVE;
  r.name = engine::get_str(w, "name", "?");
  const std::string region = engine::get_str(w, "region");
  if (!region.empty()) r.name += "  ·  " + region;
  r.name_color = Palette::TEXT;
  r.population = offline ? std::string("—")
                         : engine::format("%d/%d", {engine::get_int64(w, "population"), engine::get_int64(w, "max")});
  r.population_color = full ? Palette::NEGATIVE : Palette::TEXT_DIM;
  if (offline || p == PING_UNREACHABLE)
    r.ping = "offline";
  else if (p == PING_UNMEASURED)
    r.ping = "medindo...";
  else
    r.ping = engine::format("%d ms", {p});
  // The two markers are negative and so also under PING_GOOD_MS; they have to be tested before
  // that comparison.
  if (p == PING_UNMEASURED)
    r.ping_color = Palette::GOLD;
  else if (p == PING_UNREACHABLE)
    r.ping_color = Palette::NEGATIVE;
  else
    r.ping_color = p < PING_GOOD_MS ? Palette::SUCCESS_GREEN : Palette::GOLD;
  return r;
}

bool WorldSelectModel::enter_enabled() const {
  if (_busy || !selection_valid()) return false;
  const std::string status = status_of(_worlds[_selection]);
  // The row of a full world is not disabled, so it can be selected, but it cannot be entered.
  return status != "full" && status != "offline";
}

// Tests the selection and the busy flag but not the world's status, so call it only after
// enter_enabled() has returned true. After a record is returned, the model stays busy until
// choice_answered() or clear_busy().
std::optional<engine::Dict> WorldSelectModel::begin_enter() {
  if (!selection_valid() || _busy) return std::nullopt;
  const engine::Dict& w = _worlds[_selection];
  _busy = true;
  engine::Dict rec = engine::Dict::object();
  rec["id"] = engine::get_id_str(w, "id");
  rec["name"] = engine::get_str(w, "name");
  rec["host"] = engine::get_str(w, "host");
  rec["port"] = engine::get_int(w, "port", 0);
  rec["here"] = engine::get_bool(w, "here", true);
  return rec;
}

WorldSelectModel::Tick WorldSelectModel::tick(double dt, bool connected, const std::string& host, int port) {
  Tick t;
  _refresh_timer += dt;
  if (_refresh_timer >= REFRESH_EVERY) {
    // The timer restarts even when may_request() refuses. A request held back by the busy flag
    // therefore waits for the next period and does not go out the moment the flag clears.
    _refresh_timer = 0.0;
    t.request_worlds = may_request(connected);
  }
  _probe_timer += dt;
  bool finished = false;
  if (_probe_timer >= PROBE_EVERY && !_worlds.empty()) {
    _probe_timer = 0.0;
    finished = _start_probes(host, port);
  }
  // The poll stands on the left of || so that it runs even when _start_probes already returned
  // true.
  finished = _poll_probes() || finished;
  t.probes_finished = finished && _has_rows;
  return t;
}

bool WorldSelectModel::_start_probes(const std::string& cur_host, int cur_port) {
  const uint64_t now = engine::clock().ticks_msec();
  bool marked = false;
  for (size_t i = 0; i < _worlds.size(); ++i) {
    Probe& p = _probes[i];
    if (p.socket) continue;
    const engine::Dict& w = _worlds[i].is_object() ? _worlds[i] : empty_object();
    const bool here = engine::get_bool(w, "here", false);
    // A world marked "here" is probed at the address of the current connection, not at the one in
    // its list entry.
    const std::string host = here ? cur_host : engine::get_str(w, "host");
    const int port = here ? cur_port : engine::get_int(w, "port", 0);
    std::unique_ptr<engine::net::Transport> socket;
    // A missing port reads as 0 and is refused here like one above 65535. Such a row takes the
    // same path as a socket that fails to open: unreachable at once, without an entry in
    // `_probes`.
    if (!host.empty() && port > 0 && port <= 65535 && _factory) socket = _factory(host, port);
    if (!socket || !socket->open()) {
      if (socket) socket->close();
      _pings[i] = PING_UNREACHABLE;
      marked = true;
      continue;
    }
    p.socket = std::move(socket);
    p.start_ms = now;
  }
  return marked;
}

bool WorldSelectModel::_poll_probes() {
  using engine::net::TransportStatus;
  const uint64_t now = engine::clock().ticks_msec();
  bool finished = false;
  for (size_t i = 0; i < _probes.size(); ++i) {
    Probe& p = _probes[i];
    if (!p.socket) continue;
    const uint64_t elapsed = now - p.start_ms;
    const TransportStatus st = p.socket->status();
    int result;
    // The time limit is tested before the status, so a connection first noticed at 2001 ms is
    // unreachable even though it succeeded, while one at 2000 ms still counts. A connection within
    // the same millisecond is reported as 1.
    if (elapsed > PROBE_TIMEOUT_MS)
      result = PING_UNREACHABLE;
    else if (st == TransportStatus::Connected)
      result = static_cast<int>(std::max<uint64_t>(1, elapsed));
    else if (st == TransportStatus::Error || st == TransportStatus::None)
      result = PING_UNREACHABLE;
    else
      continue;
    _pings[i] = result;
    p.socket->close();
    // The empty slot marks the row as idle, which lets the next pass probe it again.
    p.socket.reset();
    finished = true;
  }
  return finished;
}

size_t WorldSelectModel::pending_probes() const {
  return static_cast<size_t>(std::count_if(_probes.begin(), _probes.end(), [](const Probe& p) { return p.socket != nullptr; }));
}

}  // namespace client
