/*
 * Merges one Look record into the looks already held.
 */
#include "client/lpc/player_look.h"

#include "engine/io/dict.h"

namespace client {

void PlayerLook::apply(const engine::Dict& look) {
  if (std::string r = engine::get_str(look, "race"); !r.empty()) race = std::move(r);
  if (std::string s = engine::get_str(look, "sex"); !s.empty()) sex = std::move(s);
  const engine::Dict* appearance = engine::find(look, "appearance");
  // A missing appearance leaves nullopt, so a customization from an earlier record does not linger
  // on the figure.
  customization = appearance ? LPCCustomization::from_json(*appearance) : std::nullopt;
  equip = engine::get_dict(look, "equip");
  equip_level = engine::get_dict(look, "equip_level");
}

}  // namespace client
