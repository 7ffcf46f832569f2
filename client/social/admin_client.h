#pragma once
// The staff command client: slash lines sent as "admin_cmd", answered one
// "admin_result" each, in order. It asks "/help" once per connection to learn
// the commands (an answer listing some makes the account staff), reads the
// "/who" list, keeps the command history and writes the answers to its own
// command lines into the chat log. A global service for the whole run.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "client/faces/staff_face.h"
#include "engine/core/color.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client {

class NetworkClient;

class AdminClient : public engine::Node, public StaffFace {
 public:
  static constexpr const char* NODE_NAME = "AdminClient";
  static constexpr engine::Color OK_COLOR{0.55f, 0.85f, 0.95f};
  static constexpr size_t HISTORY_MAX = 30;

  struct Command {
    std::string name;   // lower case, with its "/"
    std::string usage;  // the command with its arguments
    std::string desc;   // possibly empty
    bool operator==(const Command&) const = default;
  };

  // Null: nothing is sent or heard (tests of the pure parts).
  explicit AdminClient(NetworkClient* net);
  std::string_view get_class() const override { return "AdminClient"; }

  // ---- the rules, pure
  static std::vector<Command> parse_help(std::string_view text);
  static std::vector<std::string> parse_who(std::string_view text);

  // ---- requests
  // Asks "/help" unless asked on this connection or offline.
  void ensure_help();
  // Sends "/who" (queued by the network client when offline).
  void request_who();
  void send(std::string_view line, bool remember = true);

  // ---- StaffFace
  bool has_role() const override { return _has_role; }
  // The chat's "/gm" of a staff member: the world scene toggles the panel.
  void toggle_panel() override { gm_toggle_requested.emit(); }
  void remember_line(const std::string& line) override;
  void note_chat_cmd() override { _pending.push_back(Kind::Chat); }

  const std::vector<Command>& commands() const { return _commands; }
  const std::deque<std::string>& history() const { return _history; }
  const std::vector<std::string>& online() const { return _online; }
  // Commands whose name begins with the trimmed, lower-cased prefix; none
  // without the role.
  std::vector<Command> suggestions(std::string_view prefix) const;
  bool help_asked() const { return _asked; }
  size_t pending_count() const { return _pending.size(); }

  engine::Signal<> help_loaded;
  engine::Signal<std::vector<std::string>> players_loaded;

  void _on_admin_result(bool ok, const std::string& text);
  void _on_report_result(bool ok, const std::string& text);

 private:
  enum class Kind { Help, Who, Cmd, Chat };
  NetworkClient* _net = nullptr;
  bool _has_role = false;
  bool _asked = false;
  std::vector<Command> _commands;
  std::deque<std::string> _history;
  std::vector<std::string> _online;
  std::deque<Kind> _pending;
};

}  // namespace client
