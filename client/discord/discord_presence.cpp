/*
 * Shows the player's activity in Discord through a helper program, which this node launches and
 * feeds over a local TCP socket, one message per line. _enter_tree() finds and starts the helper
 * and opens the socket; _process() then watches the link, sends what was queued and reconnects.
 * The activity setters do nothing until the helper has started, and _exit_tree() tells it to quit.
 */
#include "client/discord/discord_presence.h"

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/net/io_service.h"
#include "engine/net/tcp_stream.h"
#include "engine/os/platform.h"

#ifndef QUINTARRA_DISCORD_APP_ID
#define QUINTARRA_DISCORD_APP_ID ""
#endif

namespace client {

using engine::net::TransportStatus;

// No frames are processed until _enter_tree() has launched the helper.
DiscordPresence::DiscordPresence() : engine::Node("DiscordPresence"), application_id(QUINTARRA_DISCORD_APP_ID) {
  set_process(false);
}

DiscordPresence::~DiscordPresence() = default;

// Order matters, as the first path that exists is launched: beside the executable first, then its
// subfolders, and a Release build ahead of a Debug one.
std::vector<std::string> DiscordPresence::companion_candidates() const {
  const std::string dir = exe_dir.empty() ? engine::executable_dir() : exe_dir;
  std::vector<std::string> out = {dir + "/" + COMPANION, dir + "/discord_rpc/" + COMPANION,
                                  dir + "/tools/discord_rpc/" + COMPANION};
  // Only a development run has a project folder to look in.
  const auto& p = engine::platform();
  if (p.is_dev_run() && !p.project_dir().empty()) {
    out.push_back(p.project_dir() + "/tools/discord_rpc/bin/Release/net9.0/" + COMPANION);
    out.push_back(p.project_dir() + "/tools/discord_rpc/bin/Debug/net9.0/" + COMPANION);
  }
  return out;
}

void DiscordPresence::_enter_tree() {
  if (_started) return;
  // Set before the checks below, so a failed start is not tried again when the node re-enters the
  // tree.
  _started = true;
  auto& p = engine::platform();
  if (p.os_name() != "windows") return;
  std::string found;
  for (const auto& path : companion_candidates()) {
    if (engine::files::is_file(path)) {
      found = path;
      break;
    }
  }
  if (found.empty()) {
    engine::log_warning("[DiscordPresence] helper nao encontrado; Rich Presence desligado");
    return;
  }
  // The helper is told the port, which must be the one open_socket() connects to.
  const auto started = p.start_detached(found, {application_id, std::to_string(p.pid()), std::to_string(port)});
  if (!started) {
    engine::log_warning("[DiscordPresence] falha ao lancar o helper");
    return;
  }
  _enabled = true;
  open_socket();
  set_process(true);
}

bool DiscordPresence::connecting() const { return _socket && _socket->status() == TransportStatus::Connecting; }

void DiscordPresence::open_socket() {
  _socket = std::make_unique<engine::net::TcpStream>("127.0.0.1", port);
  _socket->open();
}

void DiscordPresence::_process(double delta) {
  if (!_enabled || !_socket) return;
  const TransportStatus s = _socket->status();
  if (s == TransportStatus::Connected) {
    if (!_connected) {
      // Nothing here clears this flag when the link drops, so it means "has connected once" and
      // the queue is flushed a single time.
      _connected = true;
      for (const auto& line : _pending) _socket->send(line + "\n");
      _pending.clear();
    }
    return;
  }
  if (s == TransportStatus::Connecting) return;
  // Time adds up only while the link is neither connected nor connecting, so an attempt in
  // progress is not replaced.
  _retry += delta;
  if (_retry >= RECONNECT_S) {
    _retry = 0;
    open_socket();
  }
}

void DiscordPresence::send_line(const std::string& line) {
  if (!_connected) {
    _pending.push_back(line);
    return;
  }
  // Written while the link is down, a line is lost.
  if (_socket && _socket->status() == TransportStatus::Connected) _socket->send(line + "\n");
}

void DiscordPresence::set_activity(const std::string& details, const std::string& state, const engine::Dict& extra) {
  if (!_enabled) return;
  // Stamped at the first activity and then kept, so moving from menu to world does not restart the
  // elapsed time.
  if (_start_time == 0) _start_time = static_cast<int64_t>(engine::clock().unix_time());
  engine::Dict a = engine::Dict::object();
  a["details"] = details;
  a["state"] = state;
  a["start"] = _start_time;
  if (extra.is_object())
    for (const auto& [k, v] : extra.items()) a[k] = v;
  send_line(engine::to_compact(a));
}

void DiscordPresence::set_menu() { set_activity("Quintarra — Alpha", "No menu"); }

void DiscordPresence::set_world(const std::string& pname, int level, const std::string& klass) {
  // Level 12 with "Mage" gives "Nível 12 — Mage"; without a class it is "Nível 12".
  const std::string state = klass.empty() ? engine::format("Nível %d", {level}) : engine::format("Nível %d — %s", {level, klass});
  set_activity(pname, state, engine::Dict{{"large_text", "Quintarra Online"}});
}

void DiscordPresence::clear_activity() {
  if (_enabled) send_line("{\"clear\":true}");
}

void DiscordPresence::_exit_tree() {
  if (!_enabled || !_connected || !_socket) return;
  _socket->send("quit\n");
  // The run is ending: give the line a moment to leave.
  for (int i = 0; i < 50 && _socket->pending_send_bytes() > 0; ++i) {
    engine::net::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace client
