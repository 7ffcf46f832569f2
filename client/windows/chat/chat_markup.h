#pragma once
// The markup of every chat line, pure: what the log stores and the rich
// text shows. Player and server texts are escaped here and only here, so a
// typed "[b]" or a name holding "]" stays text; callers pass texts as they
// came. Colours are "rrggbb" without "#".
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client::chat_markup {

// The linked items' records by id, as the network client keeps them.
using ItemLinks = std::unordered_map<std::string, engine::Dict>;

inline constexpr const char* TIME_HEX = "a9c2b0";
inline constexpr const char* WHISPER_HEX = "f0a8e8";
inline constexpr const char* GUILD_HEAD_HEX = "7fe08a";
inline constexpr const char* GUILD_BODY_HEX = "c9f5cf";
inline constexpr const char* SYSTEM_WORD = "[Sistema]";
inline constexpr const char* OWN_WHISPER = "Você";
inline constexpr int EMOJI_PX = 20;

std::string hex(engine::Color c);
// What may stand inside a clickable span's META: no "[", "]" or "|".
std::string meta_safe(std::string_view name);
// A player's clickable name: META "u:ACCOUNT|SHOWN", the shown name escaped.
std::string name_span(std::string_view account, std::string_view shown);
// Each escaped item link ("[lb][lb]item:ID[rb][rb]") as a clickable name in
// its rarity colour; an id outside letters, digits, "_" and "-" stays text.
std::string link_items(std::string_view escaped, const ItemLinks& links);
// Typed text: escaped, emoji as images, item links when `links` is given.
std::string body(std::string_view text, const ItemLinks* links);
// "[color=#a9c2b0]HH:MM[/color] ", or "" without a time.
std::string time_prefix(std::string_view hh_mm);

struct ChatLine {
  std::string account;    // "" for a system line
  std::string char_name;  // the shown name when set
  std::string text;
  std::string channel = "all";
  int staff_tag = 0;  // 0 none, 1 to 3 the staff rank
  std::string time;   // "HH:MM" on touch-compact screens, else ""
};
// The channel a chat line goes to: "system" for an empty account or the
// system channel, an ordinary chat channel as it is, anything else "all".
std::string route(std::string_view account, std::string_view channel);
std::string chat_line(const ChatLine& line, const ItemLinks& links);
// "[Sistema] TEXT" as a system chat line (the welcome line).
std::string system_line(std::string_view text, std::string_view time = {});
// One colour, the text escaped; the player's own colour of the channel wins.
std::string plain_line(std::string_view channel, std::string_view text, engine::Color colour);
// A whisper on either side: the link always names the partner.
std::string whisper_line(std::string_view partner_account, std::string_view partner, bool own,
                         std::string_view text);
// A guild chat record: "from", "charName", "rankName", "text".
std::string guild_line(const engine::Dict& record);
// A line as plain text: images and tags gone, escapes back to brackets.
std::string plain_text(std::string_view markup);

}  // namespace client::chat_markup
