/*
 * Keeps the state behind the world list and drives the link from it. connect_step connects and
 * asks for the list, worlds_loaded stores the answer, settles the selection and starts ping
 * probes, and frame repeats the request on a timer. enter opens a choice held in _pending, which
 * world_chosen, a failed login, a lost connection or the timeout in frame closes. State changes
 * raise _rev, so an owner can compare revision() to know when to repaint. The connect and ping
 * callbacks capture this model, so it must still exist when they run.
 */
#include "client/ui/mobile/entry/mundo/world_select_model.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {

using T = UITokens;

MundoModel::World MundoModel::read(const engine::Dict& r) {
  World w;
  w.record = r;
  w.id = engine::get_id_str(r, "id");
  w.name = engine::get_str(r, "name");
  w.region = engine::get_str(r, "region");
  w.status = engine::get_str(r, "status", "online");
  // An unknown status counts as online, so later code has three values to handle.
  if (w.status != "online" && w.status != "full" && w.status != "offline") w.status = "online";
  // A missing or non-integral number reads as 0.
  auto whole = [&](const char* key) {
    const auto v = engine::get_integral(r, key);
    return v ? engine::clamp_to_int(*v) : 0;
  };
  w.population = whole("population");
  w.max = whole("max");
  w.host = engine::get_str(r, "host");
  const auto port = engine::get_integral(r, "port");
  w.port = port ? engine::clamp_to_int(*port) : 0;
  // Tests the value before clamping to int; a missing port, 0 or 70000 makes the world
  // unprobeable.
  w.probeable = port && *port >= 1 && *port <= 65535;
  w.here = engine::get_bool(r, "here");
  // Ping results and probe times are filed under this key, so they survive a reordered list.
  // Without an id, host "a" and port 7000 give "a:7000".
  w.key = !w.id.empty() ? w.id : engine::format("%s:%d", {w.host, w.port});
  return w;
}

MundoModel::StatusLook MundoModel::status_look(const std::string& status) {
  if (status == "full") return {"Lotado", T::WARNING};
  if (status == "offline") return {"Offline", T::DANGER};
  return {"Online", T::SUCCESS};
}

void MundoModel::connect_step() {
  if (!_link || _connecting) return;
  ++_rev;
  // Set before the link is called: connection_changed ignores events meanwhile, and the callback
  // below clears it.
  _connecting = true;
  _error.clear();
  // A list already on screen stays there during the step, unless the model was offline and showed
  // the error state.
  if (_worlds.empty() || _offline) _shown = Shown::LOADING;
  if (_offline && !_link->connected()) _link->reconnect();
  _link->connect_worlds([this](bool ok) {
    ++_rev;
    _connecting = false;
    _offline = !ok;
    if (!ok) {
      _error_state(NO_SERVICE);
      return;
    }
    _link->request_worlds();
  });
}

void MundoModel::_error_state(const char* title) {
  _shown = Shown::ERROR;
  _state_title = title;
  _state_text = SAFE_TEXT;
}

void MundoModel::worlds_loaded(const engine::Dict& list, uint64_t now_ms) {
  ++_rev;
  std::vector<World> next;
  if (list.is_array())
    for (const engine::Dict& r : list)
      if (r.is_object()) next.push_back(read(r));
  // Same ids in the same order keep the built rows, so a new population alone raises no
  // _rows_version; a, b turning into b, a does. After an empty list the rows always count as
  // changed.
  bool same = next.size() == _worlds.size() && _rows_built > 0;
  for (size_t i = 0; same && i < next.size(); ++i) same = next[i].id == _worlds[i].id;
  _worlds = std::move(next);
  _offline = false;
  const int n = int(_worlds.size());
  if (!same) {
    ++_rows_version;
    _rows_built = n;
    // Looked up only when the ids changed, so a plain refresh leaves the player's selection alone.
    const std::string saved = _link ? _link->saved_server() : std::string();
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
      if (!saved.empty() && _worlds[i].id == saved) found = i;
    if (found >= 0)
      _sel = found;
    else if (_sel == -1)
      _sel = n > 0 ? 0 : -1;
    // With index 3 and a list cut to two worlds the selection is cleared, which turns the primary
    // button off.
    if (_sel >= n) _sel = -1;
  }
  if (n == 0) {
    _sel = -1;
    _shown = Shown::EMPTY;
    _state_title = EMPTY_TITLE;
    _state_text = EMPTY_TEXT;
  } else {
    _shown = Shown::LIST;
  }
  _probe(now_ms);
}

void MundoModel::_probe(uint64_t now_ms) {
  if (!_link) return;
  for (const World& w : _worlds) {
    // The world the player is in shows the connection's own rtt instead of a probe, and a key with
    // a probe still running is not started twice.
    if (w.here || w.status == "offline" || !w.probeable || _running.count(w.key)) continue;
    // Lists are requested about every 4 s but probes are 10 s apart: probed at 0, a world is
    // passed over at 4000 and 8000 and probed again at 12000.
    if (auto at = _probed_at.find(w.key); at != _probed_at.end() && now_ms - at->second < PROBE_EVERY_MS) continue;
    // Must come before ping, whose callback may run at once; inserted afterwards, the key would
    // stay in _running and the world would never be probed again.
    _running.insert(w.key);
    _probed_at[w.key] = now_ms;
    ++_probes_started;
    // The key is captured by value because _worlds may have been replaced when the answer comes.
    _link->ping(w.record, [this, key = w.key](int ms) {
      _pings[key] = ms;
      _running.erase(key);
      ++_rev;
    });
  }
}

void MundoModel::select(int index) {
  if (index < 0 || index >= int(_worlds.size())) return;
  // A full world can be selected, but primary_enabled then keeps the button off.
  if (_worlds[size_t(index)].status == "offline") return;
  ++_rev;
  _sel = index;
  _error.clear();
}

void MundoModel::enter(uint64_t now_ms) {
  if (_sel < 0 || _sel >= int(_worlds.size()) || _busy || !_link) return;
  ++_rev;
  const World& w = _worlds[size_t(_sel)];
  _link->save_server(w.id);
  // A copy, since a list still on its way can replace _worlds before the answer arrives.
  _pending = w;
  _busy = true;
  _sent_at = now_ms;
  _link->choose_world(w.record);
}

MundoModel::Go MundoModel::world_chosen(bool ok, const std::string& reason, const std::string& id) {
  // Drops answers that come after a timeout or a lost connection has closed the choice.
  if (!_pending) return Go::STAY;
  // A success for another world leaves the choice waiting; one without an id is accepted, and a
  // refusal counts whatever its id.
  if (ok && !id.empty() && id != _pending->id) return Go::STAY;
  ++_rev;
  _busy = false;
  // Copied out because the reset destroys the pending world, whose name is needed below.
  const World w = *_pending;
  _pending.reset();
  if (ok) {
    if (_link) _link->confirm_world(w.name);
    return Go::HEROES;
  }
  _error = reason.empty() ? REFUSED : reason;
  return Go::STAY;
}

void MundoModel::login_ok() {
  // During a connect step the callback there requests the list itself.
  if (_link && !_connecting) _link->request_worlds();
}

bool MundoModel::login_failed(const std::string& reason) {
  ++_rev;
  _busy = false;
  _pending.reset();
  _error = reason.empty() ? REFUSED : reason;
  return _link != nullptr;
}

void MundoModel::connection_changed(bool online) {
  if (_connecting || !_link) return;
  ++_rev;
  if (online) {
    // Only a return from offline switches to loading; otherwise the current list stays up while
    // the new one is fetched.
    if (_offline) {
      _offline = false;
      _error.clear();
      _shown = Shown::LOADING;
    }
    _link->request_worlds();
    return;
  }
  _offline = true;
  if (_busy) {
    _busy = false;
    _pending.reset();
    _error = LOST;
  }
  // Sets the title and text of the error state but not _error, so the LOST line set above remains.
  _error_state(NO_SERVER);
}

void MundoModel::frame(double dt, uint64_t now_ms) {
  if (!_link) return;
  // now_ms must come from the same clock as the one given to enter. At exactly 8000 ms the choice
  // still waits; at 8001 it is given up.
  if (_busy && now_ms - _sent_at > CHOOSE_TIMEOUT_MS) {
    ++_rev;
    _busy = false;
    _pending.reset();
    _error = NO_ANSWER;
  }
  _refresh += dt;
  if (_refresh >= REFRESH_EVERY) {
    // Reset even when the request is skipped, so the next try is a full interval away.
    _refresh = 0;
    if (!_busy && !_connecting && _link->connected()) _link->request_worlds();
  }
}

MundoModel::Go MundoModel::logout() {
  if (!_link) return Go::STAY;
  _link->logout();
  return Go::LOGIN;
}

// Row i stands for _worlds[i], the same index that select takes.
std::vector<MundoModel::Row> MundoModel::rows() const {
  std::vector<Row> out;
  for (size_t i = 0; i < _worlds.size(); ++i) {
    const World& w = _worlds[i];
    Row r;
    r.title = w.name.empty() ? "?" : w.name;
    if (!w.region.empty()) r.title += "  ·  " + w.region;
    const StatusLook look = status_look(w.status);
    const bool off = w.status == "offline";
    r.subtitle = look.text;
    if (w.here && !off) r.subtitle += HERE;
    r.subtitle_color = look.color;
    r.locked = off;
    r.selected = int(i) == _sel;
    std::optional<int> ms;
    if (w.here && _link) {
      const double rtt = _link->rtt_ms();
      // A negative rtt ends up as the NO_PING dash; 23.6 rounds to "24 ms".
      ms = rtt < 0 ? -1 : int(std::lround(rtt));
    } else if (auto p = _pings.find(w.key); p != _pings.end() && (w.probeable || !_link)) {
      ms = p->second;
    }
    // No result yet hides the ping, while a failed probe, stored as a negative number, shows the
    // dash.
    r.ping_shown = !off && ms.has_value();
    if (r.ping_shown) r.ping = *ms >= 0 ? engine::format("%d ms", {*ms}) : NO_PING;
    r.pop_shown = !off;
    if (r.pop_shown) r.population = engine::format("%d/%d", {w.population, w.max});
    r.population_color = w.status == "full" ? T::DANGER : T::TEXT_200;
    out.push_back(std::move(r));
  }
  return out;
}

bool MundoModel::primary_enabled() const {
  if (_busy || _offline || _shown != Shown::LIST) return false;
  if (_sel < 0 || _sel >= int(_worlds.size())) return false;
  const std::string& s = _worlds[size_t(_sel)].status;
  return s != "full" && s != "offline";
}

void MundoModel::force_list(const engine::Dict& list, std::map<std::string, int> pings) {
  // Without a link this starts no probes. The given pings then replace the whole map and must be
  // filed under World::key.
  worlds_loaded(list, 0);
  _pings = std::move(pings);
  ++_rev;
}

void MundoModel::force(Shown shown, bool busy, bool offline, std::string error) {
  ++_rev;
  _shown = shown;
  _busy = busy;
  _offline = offline;
  _error = std::move(error);
  if (shown == Shown::ERROR) _error_state(NO_SERVER);
  if (shown == Shown::EMPTY) {
    _state_title = EMPTY_TITLE;
    _state_text = EMPTY_TEXT;
  }
}

}  // namespace client
