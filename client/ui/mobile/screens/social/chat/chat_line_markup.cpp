/*
 * Turns one chat record into rich text and reads a clicked name link back. line() puts the pieces
 * in order and escapes each server text before wrapping it in tags; link_open() and parse_link()
 * are the two halves of one format and must change together.
 */
#include "client/ui/mobile/screens/social/chat/chat_line_markup.h"

#include "client/social/chat_emoji.h"
#include "client/social/chat_prefs.h"
#include "client/ui_kit/staff_tag.h"
#include "client/windows/chat/chat_markup.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::chat_line_markup {

namespace {

// Does not escape the inner text, since callers pass text that already holds tags; they must
// escape the plain parts first.
std::string colour(std::string_view hex, std::string_view inner) {
  return "[color=#" + std::string(hex) + "]" + std::string(inner) + "[/color]";
}

}  // namespace

const char* kit_hex(std::string_view channel) {
  const std::string ch = ChatPrefs::norm(channel);
  if (ch == "party") return "8fe0a6";
  if (ch == "guild") return "e8c66a";
  if (ch == "system") return "f2cc63";
  if (ch == "pm") return "e89be0";
  if (ch == "battle") return "f07a6e";
  if (ch == "local") return "f2e2b8";
  return "c9d6cd";
}

std::string channel_hex(std::string_view channel, std::string_view custom) {
  return custom.empty() ? std::string(kit_hex(channel)) : std::string(custom);
}

std::string head(std::string_view channel) {
  const std::string ch = ChatPrefs::norm(channel);
  std::string label = std::string(channel);
  for (const auto& [id, text] : ChatPrefs::CHANNELS)
    if (id == ch) label = std::string(text);
  return ChatEmoji::escape_text("[" + label + "] ");
}

// Encoding both parts keeps a "|" inside a name from being taken for the separator: "A|B" travels
// as "A%7CB", and parse_link() can split at the first bar.
std::string link_open(std::string_view who, std::string_view user) {
  return "[url=" + chat_markup::meta_safe(engine::percent_encode(who)) + "|" +
         chat_markup::meta_safe(engine::percent_encode(user)) + "]";
}

std::string line(const engine::Dict& record, const Options& o) {
  const std::string ch = engine::get_str(record, "ch");
  const std::string who = engine::get_str(record, "who");
  const std::string user = engine::get_str(record, "user");
  std::string out = colour(TIME_HEX, ChatEmoji::escape_text(engine::get_str(record, "time"))) + " ";

  std::string head_text = o.geral && !ch.empty() && ch != "all" ? head(ch) : "";
  std::string name;
  if (!who.empty()) {
    name = ChatEmoji::escape_text(who);
    // The player's own name and those on system and battle lines stay plain text. A speaker
    // without an account still gets a link, with nothing after the bar.
    if (who != OWN && ch != "system" && ch != "battle") name = link_open(who, user) + name + "[/url]";
    name += ":";
  }
  if (!head_text.empty() || !name.empty()) {
    // With a staff tag the channel head keeps the channel colour while tag and name take the staff
    // colour; otherwise head and name share one span.
    if (o.staff_level > 0 && !who.empty()) {
      if (!head_text.empty()) out += colour(o.channel_hex, head_text);
      out += colour(StaffTags::hex(o.staff_level),
                    "[b]" + ChatEmoji::escape_text(StaffTags::text(o.staff_level)) + "[/b] " + name);
    } else {
      out += colour(o.channel_hex, head_text + name);
    }
    if (!name.empty()) out += " ";
  }
  // Escaping comes before the emoji step, which adds tags of its own that must not be escaped.
  out += colour(TEXT_HEX, ChatEmoji::shared().to_bbcode(ChatEmoji::escape_text(engine::get_str(record, "text")),
                                                        EMOJI_PX));
  return out;
}

// A null out only tests whether the text is a name link.
bool parse_link(std::string_view meta, NameLink* out) {
  const size_t bar = meta.find('|');
  if (bar == std::string_view::npos) return false;
  if (out) {
    out->name = engine::percent_decode(meta.substr(0, bar));
    out->user = engine::percent_decode(meta.substr(bar + 1));
  }
  return true;
}

}  // namespace client::chat_line_markup
