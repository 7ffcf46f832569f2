#pragma once
// What a receiver holds of another player's looks, and how a Look record
// ("race", "sex", "appearance", "equip", "equip_level") from a spawn
// message updates it.
#include <optional>
#include <string>

#include "client/lpc/lpc_customization.h"
#include "engine/core/dict_value.h"

namespace client {

struct PlayerLook {
  std::string race = "Human";
  std::string sex = "male";
  std::optional<LPCCustomization> customization;
  engine::Dict equip = engine::Dict::object();        // slot → template id
  engine::Dict equip_level = engine::Dict::object();  // slot → enchant level

  // An empty race or sex keeps the one held; the customization is always
  // replaced (an empty appearance clears it), and so are both maps.
  void apply(const engine::Dict& look_record);
};

}  // namespace client
