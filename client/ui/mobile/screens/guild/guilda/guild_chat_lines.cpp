/*
 * Keeps a bounded queue of chat records and turns a record into one line of rich text. A full
 * reload passes through append(), so it obeys the same limit as single messages.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_chat_lines.h"

#include "client/guild/guild_manager.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

size_t GuildChatLines::max_lines() { return size_t(GuildManager::MAX_CHAT); }

std::string GuildChatLines::sender(const engine::Dict& m) {
  std::string name = engine::get_str(m, "charName");
  if (name.empty()) name = engine::get_str(m, "from");
  return name.empty() ? "?" : name;
}

std::string GuildChatLines::markup(const engine::Dict& m, const std::string& name_hex) {
  // The colour goes in unescaped, so it must never be player text.
  return "[color=" + name_hex + "][b]" + engine::text::escape_bbcode(sender(m) + ":") + "[/b][/color] " +
         engine::text::escape_bbcode(engine::get_str(m, "text"));
}

void GuildChatLines::reset(const engine::Dict& log) {
  _lines.clear();
  if (!log.is_array()) return;
  for (const auto& m : log) {
    if (!m.is_object()) {
      engine::log_warning_once("guild.chat.entry", "[GuildScreen] a chat entry that is no record skipped");
      continue;
    }
    append(m);
  }
}

bool GuildChatLines::append(const engine::Dict& m) {
  _lines.push_back(m);
  // With a limit of 100, the 101st message removes the first and returns true.
  if (_lines.size() <= max_lines()) return false;
  _lines.pop_front();
  return true;
}

}  // namespace client
