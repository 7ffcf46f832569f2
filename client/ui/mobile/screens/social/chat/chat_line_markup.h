#pragma once
// One line of the touch chat's log as rich text, pure: the time, the
// channel head on Geral, the speaker as a link (name and account, each
// percent-encoded, joined by "|"), the staff tag, the text with its emoji.
// Every server text is escaped here, so a name with "[" or a channel
// "[url=x]" stays text. Colours are "rrggbb" without "#".
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"

namespace client::chat_line_markup {

inline constexpr int EMOJI_PX = 24;
inline constexpr const char* TIME_HEX = "8fa396";
inline constexpr const char* TEXT_HEX = "eceae3";
inline constexpr const char* OWN = "Você";

// The touch kit's colour of a channel (every "pm…" is "pm").
const char* kit_hex(std::string_view channel);
// The player's own colour of the channel when set, else the kit's.
std::string channel_hex(std::string_view channel, std::string_view custom);
// "[Grupo] " (escaped) for a known channel, the raw channel escaped else.
std::string head(std::string_view channel);
// "[url=NAME|USER]" with both parts percent-encoded.
std::string link_open(std::string_view who, std::string_view user);

struct Options {
  bool geral = false;      // the current tab is Geral
  int staff_level = 0;     // of the speaker, 0 none
  std::string channel_hex;  // the line's channel colour
};
std::string line(const engine::Dict& record, const Options& options);

// A name link's target back as name and account; false without a "|".
struct NameLink {
  std::string name, user;
};
bool parse_link(std::string_view meta, NameLink* out);

}  // namespace client::chat_line_markup
