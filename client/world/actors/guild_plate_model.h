#pragma once
// The rules of the plate under (or, on the new mobile HUD, over) a player:
// the cut texts, the guild line, the party icon, the bar colours, and where
// the desktop block of tag, name, icon, guild line and emblem goes.
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::guild_plate {

inline constexpr float WIDTH = 220, BAR_W = 46, BAR_H = 5, FEET_GAP = 3, EMBLEM = 24, LINE_H = 14;
inline constexpr size_t MAX_NICK = 12, MAX_GUILD = 14, MAX_RANK = 10;
inline constexpr float MOBILE_HEAD_GAP_BP = 2;
// A dead player lies along the ground: about this far above and below its feet.
inline constexpr float LYING_HEAD = -22, LYING_FEET = 18;
inline constexpr double REFRESH = 0.5;
inline constexpr const char* LEADER_ICON = "assets/ui/kit/party_leader.png";
inline constexpr const char* MEMBER_ICON = "assets/ui/kit/party_member.png";

// Unchanged up to n characters, else the first n − 1 and "…".
std::string cut(std::string_view text, size_t n);
// "guild [rank]" cut to their sizes; "" without a guild.
std::string guild_line(std::string_view guild, std::string_view rank);
// "leader", "member" or "" (no icon).
std::string party_role(std::string_view party_name, std::string_view role);
engine::Color hp_color(float ratio);
// The y of the name line: under the feet and the bars shown.
float name_y(float feet, float hp, float sp);

// The desktop block, from the measured widths.
struct Layout {
  float text_x, name_x;
  float block_w, text_w;
  engine::Vector2 tag, icon, box, emblem;
};
Layout desktop(float y, float name_w, float tag_w, bool staff, float guild_w, bool guild);

}  // namespace client::guild_plate
