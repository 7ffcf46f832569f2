/*
 * Decides where a typed line goes and gathers incoming chat into the history. send() tests the
 * line against one destination after another, and the first match ends the search, so the order of
 * the tests is part of the behaviour. listen() turns network chat, whispers, HUD log lines and
 * guild chat into message_received, whose first listener, _record, stores the entry and announces
 * it with message_added.
 */
#include "client/ui/shared/presenters/chat_presenter.h"

#include <cstdio>

#include "client/faces/chat_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/staff_face.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// Splits at the first space after the name: "/w Ana oi tudo" gives "Ana" and "oi tudo". Without a
// message, as in "/w Ana", the result is empty and send() goes on to its other tests.
std::vector<std::string> ChatPresenter::whisper_cmd(std::string_view text) {
  std::string rest;
  if (text.starts_with("/w "))
    rest = engine::trim(text.substr(3));
  else if (text.starts_with("@") && text.size() > 1)
    rest = engine::trim(text.substr(1));
  else
    return {};
  const size_t sp = rest.find(' ');
  if (sp == std::string::npos || sp == 0) return {};
  return {rest.substr(0, sp), engine::trim(std::string_view(rest).substr(sp + 1))};
}

std::string ChatPresenter::guild_text(std::string_view text) {
  // Cutting two characters suits both prefixes: "$ oi" leaves "oi", and "/g oi" leaves " oi",
  // whose space the trim removes.
  if (text.starts_with("/g ") || text.starts_with("$ ")) return engine::trim(text.substr(2));
  return "";
}

std::string ChatPresenter::send(std::string_view raw, const std::string& tab) {
  const std::string line = engine::trim(raw);
  if (line.empty()) return "";
  auto* staff = get<StaffFace>();
  const bool staff_role = staff && staff->has_role();
  if (line == "/gm" && staff_role) {
    staff->toggle_panel();
    return "";
  }
  // Slash lines are remembered before routing, so whispers and guild lines typed with a slash are
  // included.
  if (line.starts_with("/") && staff) staff->remember_line(line);
  auto* net = get<NetworkClient>();
  if (auto w = whisper_cmd(line); !w.empty()) {
    if (net) net->send_whisper(w[0], w[1]);
    return "";
  }
  // The size test demands a name after "pm:". In such a tab the whole line is whispered, even one
  // that begins with "/g " or "% ".
  if (tab.starts_with("pm:") && tab.size() > 3) {
    if (net) net->send_whisper(tab.substr(3), line);
    return "";
  }
  const std::string g = guild_text(line);
  // An explicit prefix works from other tabs, and the guild tab needs none. This comes before the
  // party prefix, so "% oi" typed in the guild tab goes to the guild unchanged.
  if (!g.empty() || tab == "guild") {
    auto* guild = get<GuildFace>();
    if (!guild || !guild->has_guild()) return NO_GUILD;
    guild->send_chat(g.empty() ? line : g);
    return "";
  }
  if (line.starts_with("% ")) {
    if (net) net->send_chat(engine::trim(std::string_view(line).substr(2)), "party");
    return "";
  }
  if (line.starts_with("/") && staff_role) staff->note_chat_cmd();
  // Tabs other than "local" and "party" speak on "all".
  if (net) net->send_chat(line, tab == "local" || tab == "party" ? tab : "all");
  return "";
}

void ChatPresenter::open_whisper(const std::string& user) {
  // Test for the screen first: open_panel's desktop road would drop the user name, whereas the
  // chat window takes it directly.
  if (_host.uses_new_mobile_hud() && _host.actions_presenter().has_mobile_screen("chat")) {
    _host.actions_presenter().open_panel("chat", engine::Dict{{"whisper", user}});
    return;
  }
  if (auto* window = get<ChatFace>()) window->open_pm(user);
}

std::string ChatPresenter::time_of_day() {
  const engine::Clock& c = engine::clock();
  const int64_t local_min = c.unix_time_ms() / 60000 + c.utc_offset_minutes();
  // The double modulo keeps the result within 0 to 1439 even for a negative minute count: -60
  // becomes 1380, shown as 23:00. Minute 1500 becomes 60, or 01:00.
  const int64_t day_min = ((local_min % 1440) + 1440) % 1440;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(day_min / 60), static_cast<int>(day_min % 60));
  return buf;
}

void ChatPresenter::_record(const std::string& ch, const std::string& who, const std::string& text,
                            const std::string& user) {
  history.push_back(engine::Dict{
      {"ch", ch}, {"who", who}, {"text", text}, {"user", user}, {"time", time_of_day()}, {"to", _last_to}});
  // The recipient belongs to one entry only; left in place, it would mark the next line from any
  // source.
  _last_to.clear();
  while (history.size() > HISTORY_MAX) history.pop_front();
  message_added.emit(history.back());
}

void ChatPresenter::listen() {
  if (_listening) return;
  _listening = true;
  // Connected before the sources below, so no line they bring can miss the history.
  message_received.connect(this, &ChatPresenter::_record);
  if (auto* net = get<NetworkClient>()) {
    net->chat_message.connect(this, [this](const std::string& user, const std::string& char_name,
                                           const std::string& text, const std::string& channel) {
      message_received.emit(channel, char_name.empty() ? user : char_name, text, user);
    });
    net->whisper_received.connect(this, [this](const engine::Dict& d) {
      const std::string from = engine::get_str(d, "fromUser");
      auto* n = get<NetworkClient>();
      std::string who;
      // A whisper from our own user name is the echo of one we sent. The check for an empty sender
      // keeps it from matching an empty user name.
      if (n && !from.empty() && from == n->get_username()) {
        who = "Você";
        // Must be set before the emit below, since message_received has no field for the recipient
        // and _record picks it up from here.
        _last_to = engine::get_str(d, "toChar");
        if (_last_to.empty()) _last_to = engine::get_str(d, "toUser");
      } else {
        who = engine::get_str(d, "fromChar");
        if (who.empty()) who = from;
      }
      message_received.emit("pm", who, engine::get_str(d, "text"), from);
    });
  }
  if (auto* hud = get<HUDManager>()) {
    // Log lines have no speaker, so both name fields stay empty; the colour is not kept.
    hud->log_line.connect(this, [this](const std::string& ch, const std::string& text, const engine::Color&) {
      message_received.emit(ch, "", text, "");
    });
  }
  _hook_guild();
}

void ChatPresenter::_hook_guild() {
  if (_guild_hooked) return;
  if (auto* guild = get<GuildFace>()) {
    _guild_hooked = true;
    guild->chat_received.connect(this, [this](const engine::Dict& m) {
      std::string who = engine::get_str(m, "charName");
      if (who.empty()) who = engine::get_str(m, "from");
      if (who.empty()) who = "?";
      message_received.emit("guild", who, engine::get_str(m, "text"), engine::get_str(m, "from"));
    });
    return;
  }
  // Waiting needs the scene tree; without one no further attempt is scheduled.
  engine::SceneTree* tree = _host.tree();
  if (!tree) return;
  engine::WaitAny(*tree, this).timeout(GUILD_RETRY_S).then([this](const engine::WaitResult&) { _hook_guild(); });
}

}  // namespace client
