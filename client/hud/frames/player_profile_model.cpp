/*
 * Turns the hero's level, health, XP and name into display text and a health colour, each function
 * depending on its arguments alone.
 */
#include "client/hud/frames/player_profile_model.h"

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/utf8.h"

namespace client {

std::string PlayerProfileModel::level_text(int level) { return engine::format("Nv. %d", {level}); }

std::string PlayerProfileModel::value_text(int current, int maximum) {
  return engine::format("%d / %d", {current, maximum});
}

std::string PlayerProfileModel::xp_text(int current, int maximum) {
  return engine::format("XP %d / %d", {current, maximum});
}

engine::Color PlayerProfileModel::health_color(int current, int maximum) {
  const double ratio = maximum > 0 ? static_cast<double>(current) / maximum : 0.0;
  // Both bounds are inclusive: 25 of 100 is red, 26 is yellow, 55 still yellow and 56 green.
  if (ratio <= RED_UP_TO) return Palette::HP_RED;
  if (ratio <= YELLOW_UP_TO) return Palette::HP_YELLOW;
  return Palette::HP_GREEN;
}

std::string PlayerProfileModel::letter(std::string_view name) {
  const std::u32string cps = engine::utf8_decode(name);
  // Leading spaces and tabs are skipped, so "  ana" gives "A", and a name of blanks alone gives
  // "".
  for (char32_t cp : cps)
    if (cp != U' ' && cp != U'\t') return engine::utf8_encode(engine::to_upper(cp));
  return "";
}

}  // namespace client
