#pragma once
// What the server picker shows and does, without the widget: the list of
// login endpoints, the selection, the measured connect time of each entry
// and the probe rounds. The widget draws it and wires the two hooks to the
// settings file and the network client.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/net/probe.h"
#include "engine/net/transport.h"

namespace client {

class ServerPickerModel {
 public:
  static constexpr double PROBE_EVERY = 15.0;
  static constexpr int PROBE_TIMEOUT_MS = 2000;
  // Below this a measurement shows green, from it gold.
  static constexpr int FAST_MS = 120;
  static constexpr int UNMEASURED = -2;
  static constexpr int FAILED = -1;

  struct Entry {
    engine::Dict raw;  // the list's object as written
    int ms = UNMEASURED;
  };

  ServerPickerModel();
  ~ServerPickerModel();
  ServerPickerModel(const ServerPickerModel&) = delete;
  ServerPickerModel& operator=(const ServerPickerModel&) = delete;

  // The picker's list from a server list: "login_endpoints", else
  // "servers", else the one local entry. Selects the last entry whose "id"
  // is `saved_id`, else the first, without connecting. Drops every probe.
  void load(const engine::Dict& server_list, const std::string& saved_id);

  const std::vector<Entry>& entries() const { return _entries; }
  int selected() const { return _selected; }

  // "name · region", "?" for a missing name.
  std::string entry_text(size_t i) const;
  engine::Color dot_color(size_t i) const;
  // The selected entry's status: "medindo...", "offline" or "%d ms".
  std::string status_text() const;
  engine::Color status_color() const;

  // The player (or reconnect) chose entry i: saves its id, then connects.
  // An index outside the list does nothing.
  void choose(int i);
  // Connects again to the selected entry (the first when none is).
  void reconnect();

  // One frame: starts a probe round at once and then every PROBE_EVERY
  // seconds, polls the probes in progress. True when a measurement changed
  // (the widget then rebuilds its texts and dots).
  bool process(double delta);
  bool probing(size_t i) const;

  // Hooks: where the choice is saved ("server" of section "ui") and how the
  // connection is made.
  std::function<void(const std::string& id)> save_choice;
  std::function<void(const std::string& host, int port)> connect;
  // Probes open these transports instead of real sockets (tests).
  engine::net::TransportFactory probe_transports;

 private:
  void _start_round();
  void _poll_probes();

  std::vector<Entry> _entries;
  std::vector<std::unique_ptr<engine::net::Probe>> _probes;  // one slot per entry
  int _selected = -1;
  double _since_round = 0.0;
  bool _first_round_done = false;
};

}  // namespace client
