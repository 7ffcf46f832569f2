/*
 * Computes the plate's texts, bar colours and desktop positions from plain values, without nodes
 * or state. The y from name_y is meant to be passed to desktop, which centres the whole block on x
 * 0.
 */
#include "client/world/actors/guild_plate_model.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace client::guild_plate {

std::string cut(std::string_view text, size_t n) {
  if (engine::utf8_length(text) <= n) return std::string(text);
  // Needs n of at least 1, because n - 1 is unsigned and would wrap round at 0.
  return engine::utf8_substr(text, 0, n - 1) + "…";
}

std::string guild_line(std::string_view guild, std::string_view rank) {
  if (guild.empty()) return {};
  std::string line = cut(guild, MAX_GUILD);
  if (!rank.empty()) line += " [" + cut(rank, MAX_RANK) + "]";
  return line;
}

std::string party_role(std::string_view party_name, std::string_view role) {
  if (!role.empty()) return std::string(role);
  return party_name.empty() ? std::string() : std::string("member");
}

engine::Color hp_color(float r) {
  if (r > 0.5f) return engine::Color::hex(0x4fbf4aff);
  if (r > 0.2f) return engine::Color::hex(0xe8c53aff);
  return engine::Color::hex(0xd23a2bff);
}

float name_y(float feet, float hp, float sp) {
  float y = feet + FEET_GAP;
  if (hp >= 0) {
    y += BAR_H + 2;
    if (sp >= 0) y += 4;
  }
  return y;
}

Layout desktop(float y, float name_w, float tag_w, bool staff, float guild_w, bool guild) {
  Layout l;
  const float nw = name_w + 2, tw = staff ? tag_w + 4 : 0, iw = staff ? 16 : 0, gw = guild ? guild_w : 0;
  l.text_w = std::max(tw + nw + iw, gw);
  l.block_w = l.text_w + (guild ? EMBLEM + 4 : 0);
  const float x0 = -l.block_w / 2;
  l.text_x = guild ? x0 + 28 : x0;
  l.name_x = l.text_x + tw;
  l.tag = {l.text_x, y};
  l.icon = {l.text_x + tw + nw + 2, y + 1};
  l.box = {l.text_x, y + 13};
  l.emblem = {x0, y + 2};
  return l;
}

}  // namespace client::guild_plate
