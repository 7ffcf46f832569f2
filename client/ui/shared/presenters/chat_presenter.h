#pragma once
// Routes every line the player types to the right chat message (desktop
// chat window and mobile chat screen alike), and merges every source of chat
// lines into one bounded history.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace client {

class PresenterHost;
class GuildFace;

class ChatPresenter : public engine::Object {
 public:
  static constexpr size_t HISTORY_MAX = 200;
  static constexpr double GUILD_RETRY_S = 1.0;
  static constexpr const char* NO_GUILD = "Você não está em uma guilda.";

  explicit ChatPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<std::string, std::string, std::string, std::string> message_received;  // ch, who, text, user
  engine::Signal<engine::Dict> message_added;

  // Entries "ch", "who", "text", "user", "time", "to"; oldest first.
  std::deque<engine::Dict> history;

  // "" or the warning to show.
  std::string send(std::string_view text, const std::string& tab);
  static std::vector<std::string> whisper_cmd(std::string_view text);
  static std::string guild_text(std::string_view text);
  void open_whisper(const std::string& user);
  void listen();
  // "HH:MM" of the local wall clock.
  static std::string time_of_day();

 private:
  void _record(const std::string& ch, const std::string& who, const std::string& text, const std::string& user);
  // Hooks the guild manager once; until there is one, looks again every second.
  void _hook_guild();
  PresenterHost& _host;
  std::string _last_to;
  bool _listening = false;
  bool _guild_hooked = false;
};

}  // namespace client
