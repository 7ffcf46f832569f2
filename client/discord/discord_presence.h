#pragma once
// Shows the player's activity in the Discord desktop client on Windows,
// through a companion program shipped beside the client that reads one JSON
// object per line from a local TCP port. Off, and silent, everywhere else or
// when the companion is missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/dict_value.h"

namespace engine::net {
class TcpStream;
}

namespace client {

class DiscordPresence : public engine::Node {
 public:
  static constexpr int PORT = 49777;
  static constexpr double RECONNECT_S = 3.0;
  static constexpr const char* COMPANION = "QuintarraDiscordRpc.exe";

  DiscordPresence();
  ~DiscordPresence() override;
  std::string_view get_class() const override { return "DiscordPresence"; }

  // Set before the node enters the tree (tests): where to look and connect.
  int port = PORT;
  std::string exe_dir;  // "" : the executable's folder
  std::string application_id;

  void set_activity(const std::string& details, const std::string& state, const engine::Dict& extra = {});
  void set_menu();
  void set_world(const std::string& pname, int level, const std::string& klass = "");
  void clear_activity();

  bool enabled() const { return _enabled; }
  bool connected() const { return _connected; }
  // A connection attempt is still waiting for its answer.
  bool connecting() const;
  const std::vector<std::string>& pending_lines() const { return _pending; }
  int64_t start_time() const { return _start_time; }
  // The companion's places, in the order they are tried.
  std::vector<std::string> companion_candidates() const;

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  void open_socket();
  void send_line(const std::string& line);

  bool _started = false;
  bool _enabled = false;
  bool _connected = false;
  std::vector<std::string> _pending;
  int64_t _start_time = 0;
  double _retry = 0;
  std::unique_ptr<engine::net::TcpStream> _socket;
};

}  // namespace client
