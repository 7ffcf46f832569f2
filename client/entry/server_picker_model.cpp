/*
 * Turns a server list into entries, keeps which one is selected and measures how long each takes
 * to connect. Loading resets all of this; from then on a per-frame call starts probes at
 * intervals, writes their results into the entries and reports whether one changed. Texts and
 * colours are derived on demand from those same entries, with two negative values of `ms` marking
 * "no result yet" and "failed". Choosing an entry runs the save hook before the connect hook.
 */
#include "client/entry/server_picker_model.h"

#include <algorithm>

#include "client/net/server_endpoints.h"
#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

Dict local_entry() {
  Dict d = Dict::object();
  d["id"] = "local";
  d["name"] = "Servidor local";
  d["region"] = "";
  d["host"] = server_endpoints::DEFAULT_HOST;
  d["port"] = server_endpoints::DEFAULT_PORT;
  return d;
}

}  // namespace

ServerPickerModel::ServerPickerModel() = default;
ServerPickerModel::~ServerPickerModel() = default;

void ServerPickerModel::load(const Dict& server_list, const std::string& saved_id) {
  _entries.clear();
  _probes.clear();
  _since_round = 0.0;
  _first_round_done = false;
  const Dict* list = engine::find(server_list, "login_endpoints");
  // Only a missing or non-array "login_endpoints" leads to "servers". An empty array is accepted
  // as it is, and the local entry then fills the list.
  if (!list || !list->is_array()) list = engine::find(server_list, "servers");
  // An element that is not an object becomes an empty one instead of being skipped, so entry
  // positions still match the source list.
  if (list && list->is_array())
    for (const Dict& e : *list) _entries.push_back(Entry{e.is_object() ? e : Dict::object(), UNMEASURED});
  if (_entries.empty()) _entries.push_back(Entry{local_entry(), UNMEASURED});
  // Probes and entries are paired by index, so both vectors must keep the same length.
  _probes.resize(_entries.size());

  // An entry without an id matches no saved choice, not even the empty one
  // of a first run (which would otherwise select the last such entry).
  _selected = 0;
  for (size_t i = 0; i < _entries.size(); ++i)
    if (engine::has(_entries[i].raw, "id") && engine::get_id_str(_entries[i].raw, "id") == saved_id)
      _selected = static_cast<int>(i);
}

std::string ServerPickerModel::entry_text(size_t i) const {
  if (i >= _entries.size()) return {};
  const Dict& e = _entries[i].raw;
  std::string text = engine::get_str(e, "name", "?");
  const std::string region = engine::get_str(e, "region");
  if (!region.empty()) text += " · " + region;
  return text;
}

engine::Color ServerPickerModel::dot_color(size_t i) const {
  if (i >= _entries.size() || _entries[i].ms == UNMEASURED) return Palette::GOLD;
  return _entries[i].ms == FAILED ? Palette::NEGATIVE : Palette::SUCCESS_GREEN;
}

std::string ServerPickerModel::status_text() const {
  if (_selected < 0 || _selected >= static_cast<int>(_entries.size())) return "medindo...";
  const int ms = _entries[_selected].ms;
  if (ms == UNMEASURED) return "medindo...";
  if (ms == FAILED) return "offline";
  return engine::format("%d ms", {int64_t{ms}});
}

engine::Color ServerPickerModel::status_color() const {
  if (_selected < 0 || _selected >= static_cast<int>(_entries.size())) return Palette::GOLD;
  const int ms = _entries[_selected].ms;
  // Both markers (-1 and -2) are below FAST_MS and would come out green, so they are tested before
  // the last line. Of real values, 119 is green and 120 is gold.
  if (ms == FAILED) return Palette::NEGATIVE;
  if (ms == UNMEASURED || ms >= FAST_MS) return Palette::GOLD;
  return Palette::SUCCESS_GREEN;
}

void ServerPickerModel::choose(int i) {
  if (i < 0 || i >= static_cast<int>(_entries.size())) return;
  _selected = i;
  const Dict& e = _entries[i].raw;
  if (save_choice) save_choice(engine::get_id_str(e, "id"));
  if (connect)
    connect(engine::get_str(e, "host", server_endpoints::DEFAULT_HOST),
            engine::get_int(e, "port", server_endpoints::DEFAULT_PORT));
}

void ServerPickerModel::reconnect() { choose(_selected < 0 ? 0 : _selected); }

bool ServerPickerModel::probing(size_t i) const { return i < _probes.size() && _probes[i] && _probes[i]->running(); }

void ServerPickerModel::_start_round() {
  for (size_t i = 0; i < _entries.size(); ++i) {
    // A probe still in progress keeps its slot, so a new round does not restart its measurement.
    if (probing(i)) continue;
    const Dict& e = _entries[i].raw;
    const std::string host = engine::get_str(e, "host");
    const int port = engine::get_int(e, "port", 0);
    auto probe = std::make_unique<engine::net::Probe>();
    const bool started = probe_transports ? probe->start(probe_transports(host, port), PROBE_TIMEOUT_MS)
                                          : probe->start(host, port, PROBE_TIMEOUT_MS);
    // A probe that cannot start counts as failed at once. Its slot stays empty, so the next round
    // tries the entry again.
    if (!started) {
      _entries[i].ms = FAILED;
      _probes[i].reset();
      continue;
    }
    // `ms` is left as it was while the new probe runs, so the last measurement stays on show until
    // there is a result.
    _probes[i] = std::move(probe);
  }
}

void ServerPickerModel::_poll_probes() {
  for (size_t i = 0; i < _probes.size(); ++i) {
    auto& p = _probes[i];
    if (!p || !p->running()) continue;
    const auto state = p->poll();
    if (state == engine::net::Probe::State::Running) continue;
    // A result of 0 is raised to 1, and no success can be mistaken for one of the negative
    // markers.
    const int ms = state == engine::net::Probe::State::Succeeded ? std::max(1, p->result_ms()) : FAILED;
    _entries[i].ms = ms;
    p.reset();
  }
}

bool ServerPickerModel::process(double delta) {
  // Copied before the round starts as well as before the polling, because both can write `ms`.
  std::vector<int> before;
  before.reserve(_entries.size());
  for (const auto& e : _entries) before.push_back(e.ms);

  if (!_first_round_done) {
    _first_round_done = true;
    _since_round = 0.0;
    _start_round();
  } else {
    _since_round += delta;
    if (_since_round >= PROBE_EVERY) {
      // Subtracting keeps the remainder: a round started at 15.2 s counts the next one from 0.2 s.
      // After one long frame of 40 s, 25 s are left and the next frame starts a round too.
      _since_round -= PROBE_EVERY;
      _start_round();
    }
  }
  _poll_probes();
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].ms != before[i]) return true;
  return false;
}

}  // namespace client
