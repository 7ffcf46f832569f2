/*
 * Turns raw player and server texts into bbcode lines for the chat log, and turns such a line back
 * into plain text for the title. Each line builder escapes the texts it is given first and adds
 * its own tags afterwards, so nothing a player typed acts as a tag. Typed text goes through body,
 * which escapes, places emoji and, if asked, makes item links; names go through name_span, which
 * also builds the click data that the window reads back. No state is kept between calls.
 */
#include "client/windows/chat/chat_markup.h"

#include <algorithm>
#include <array>

#include "client/social/chat_emoji.h"
#include "client/social/chat_prefs.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/staff_tag.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client::chat_markup {

namespace {

// These are the escaped forms of "[[item:" and "]]": link_items runs on text that body has already
// escaped, where the raw brackets no longer occur.
constexpr std::string_view LINK_OPEN = "[lb][lb]item:";
constexpr std::string_view LINK_CLOSE = "[rb][rb]";

// Neither bracket is an id character, so the scan in link_items stops by itself at the closing
// mark.
bool id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The inner text goes in as it stands, so callers pass escaped text or finished markup.
std::string colour(std::string_view hex_text, std::string_view inner) {
  std::string out = "[color=#";
  out.append(hex_text).append("]").append(inner).append("[/color]");
  return out;
}

// The body's colour: the channel's for the chat channels the player may
// recolour, the plain text colour for every other line.
std::string body_hex(std::string_view channel) {
  if (channel == "local" || channel == "party" || channel == "guild") return ChatPrefs::hex(channel);
  return hex(Palette::TEXT);
}

// Item names are not escaped but stripped: "[Elmo]" becomes "Elmo", and link_items then puts its
// own escaped pair of brackets around it.
std::string strip_brackets(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '[' && c != ']') out += c;
  return out;
}

}  // namespace

std::string hex(engine::Color c) { return c.to_html(false); }

// The "|" has to go because ChatWindow::meta_clicked splits the account from the shown name at the
// first one. "a|b]" becomes "ab".
std::string meta_safe(std::string_view name) {
  std::string out;
  for (char c : engine::text::one_line(name))
    if (c != '[' && c != ']' && c != '|') out += c;
  return out;
}

// The name appears twice: stripped inside the tag, where a bracket would end it early, and escaped
// between the tags, where brackets stay readable.
std::string name_span(std::string_view account, std::string_view shown) {
  return "[url=u:" + meta_safe(account) + "|" + meta_safe(shown) + "]" + chat_emoji::escape(shown) + "[/url]";
}

// Here `at` is the first byte not yet copied. In "a [lb][lb]item:x1[rb][rb] b" the mark opens at
// 2, the id is "x1", "a " is copied, the link is written, and the search goes on at " b".
std::string link_items(std::string_view escaped, const ItemLinks& links) {
  std::string out;
  size_t at = 0;
  while (at < escaped.size()) {
    const size_t open = escaped.find(LINK_OPEN, at);
    if (open == std::string_view::npos) break;
    size_t end = open + LINK_OPEN.size();
    while (end < escaped.size() && id_char(escaped[end])) ++end;
    const std::string_view id = escaped.substr(open + LINK_OPEN.size(), end - open - LINK_OPEN.size());
    // Copying just one byte past the failed start keeps the loop advancing and still finds a good
    // link that begins inside the rejected text, as when "item:" is followed at once by another
    // opening mark.
    if (id.empty() || escaped.substr(end, LINK_CLOSE.size()) != LINK_CLOSE) {
      out.append(escaped.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    out.append(escaped.substr(at, open - at));
    std::string name = "item", rarity = "common";
    // An id without a record still becomes a link, reading "[item]" in the common colour.
    if (auto it = links.find(std::string(id)); it != links.end()) {
      name = engine::get_str(it->second, "name", "item");
      rarity = engine::get_str(it->second, "rarity", "common");
    }
    out += "[url=i:" + std::string(id) + "]" +
           colour(hex(Palette::rarity_color(rarity)), "[lb]" + strip_brackets(name) + "[rb]") + "[/url]";
    at = end + LINK_CLOSE.size();
  }
  out.append(escaped.substr(std::min(at, escaped.size())));
  return out;
}

// The order matters: escaping after the emoji or link step would turn their own tags into visible
// text. Without `links`, a typed item link stays text.
std::string body(std::string_view text, const ItemLinks* links) {
  std::string out = chat_emoji::to_bbcode(chat_emoji::escape(text), EMOJI_PX);
  return links ? link_items(out, *links) : out;
}

std::string time_prefix(std::string_view hh_mm) {
  if (hh_mm.empty()) return "";
  return colour(TIME_HEX, hh_mm) + " ";
}

std::string route(std::string_view account, std::string_view channel) {
  if (account.empty() || channel == "system") return "system";
  static constexpr std::array<std::string_view, 4> CHAT = {"all", "local", "party", "guild"};
  if (std::find(CHAT.begin(), CHAT.end(), channel) != CHAT.end()) return std::string(channel);
  return "all";
}

std::string system_line(std::string_view text, std::string_view time) {
  return time_prefix(time) + colour(ChatPrefs::hex("system"), chat_emoji::escape(SYSTEM_WORD)) + " " +
         colour(hex(Palette::TEXT), body(text, nullptr));
}

std::string chat_line(const ChatLine& line, const ItemLinks& links) {
  const std::string channel = route(line.account, line.channel);
  const std::string text = body(line.text, &links);
  if (channel == "system") return time_prefix(line.time) + colour(ChatPrefs::hex("system"), chat_emoji::escape(SYSTEM_WORD)) +
                                   " " + colour(body_hex(channel), text);
  const std::string& shown = line.char_name.empty() ? line.account : line.char_name;
  const std::string span = name_span(line.account, shown);
  std::string head;
  // StaffTags is asked only for ranks 1 to 3; any other value gets the plain gold name.
  if (line.staff_tag >= 1 && line.staff_tag <= 3) {
    const std::string tag = "[b]" + chat_emoji::escape(StaffTags::text(line.staff_tag)) + "[/b]";
    head = colour(StaffTags::hex(line.staff_tag), tag + " " + span + ":");
  } else {
    head = colour(hex(Palette::GOLD), span + ":");
  }
  return time_prefix(line.time) + head + " " + colour(body_hex(channel), text);
}

std::string plain_line(std::string_view channel, std::string_view text, engine::Color c) {
  const std::string custom = ChatPrefs::custom(channel);
  return colour(custom.empty() ? hex(c) : custom, chat_emoji::escape(text));
}

std::string whisper_line(std::string_view partner_account, std::string_view partner, bool own,
                         std::string_view text) {
  // The name shown and the name in the link differ for an own whisper, so name_span does not fit
  // here: a click on the own word still reaches the partner.
  const std::string_view sender = own ? std::string_view(OWN_WHISPER) : partner;
  const std::string span = "[url=u:" + meta_safe(partner_account) + "|" + meta_safe(partner) + "]" +
                           chat_emoji::escape(sender) + "[/url]";
  return colour(WHISPER_HEX, span + ": " + body(text, nullptr));
}

std::string guild_line(const engine::Dict& record) {
  const std::string from = engine::get_str(record, "from");
  std::string shown = engine::get_str(record, "charName");
  if (shown.empty()) shown = from.empty() ? "?" : from;
  const std::string head = "(" + chat_emoji::escape(engine::get_str(record, "rankName")) + ") " + name_span(from, shown) + ":";
  return colour(GUILD_HEAD_HEX, head) + " " + colour(GUILD_BODY_HEX, body(engine::get_str(record, "text"), nullptr));
}

// Example: "[b]Oi[/b] [lb]x[rb]" gives "Oi [x]". Tags are dropped one by one without matching
// pairs, and a "[" that is never closed is kept with all that follows it.
std::string plain_text(std::string_view markup) {
  std::string out;
  size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] != '[') {
      out += markup[i++];
      continue;
    }
    const size_t close = markup.find(']', i);
    if (close == std::string_view::npos) {
      out.append(markup.substr(i));
      break;
    }
    const std::string_view tag = markup.substr(i + 1, close - i - 1);
    if (tag == "lb") out += '[';
    else if (tag == "rb") out += ']';
    else if (tag.starts_with("img")) {
      // An image's path is no text.
      const size_t end = markup.find("[/img]", close);
      // The 6 is the length of "[/img]". An image without its end tag swallows the rest of the
      // line.
      i = end == std::string_view::npos ? markup.size() : end + 6;
      continue;
    }
    i = close + 1;
  }
  return engine::trim(out);
}

}  // namespace client::chat_markup
