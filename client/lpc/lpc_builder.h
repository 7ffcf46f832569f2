#pragma once
// Turns a race, a class, a sex, a customization and equipment into the
// layers of one LPCCharacter: every sheet folder, the fixed z stack, skin,
// cloth, hair and dagger recolouring, dual-wield mirroring, the smaller head
// and the gear materials of equipment and enchanted gear; and the ambient
// enchant aura around a character.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_race.h"
#include "engine/core/dict_value.h"
#include "engine/render/material.h"

namespace client {

class LPCBuilder {
 public:
  LPCBuilder() = delete;

  static constexpr double OFFHAND_SHIFT = 0.5;
  static constexpr float HEAD_SCALE = 0.93f;
  static constexpr std::array<std::string_view, 14> HEAD_LAYERS{
      "head", "ears", "ears_cust", "eyes", "eyes_cust", "nose", "face", "mouth", "beard", "hair", "hair_bg",
      "eq_helmet", "eq_earring", "eq_eyewear"};
  static constexpr std::array<std::array<std::string_view, 2>, 2> HAIR_ALIAS{{{"short", "parted"},
                                                                             {"long_hair", "long"}}};
  static constexpr std::array<std::string_view, 2> NO_MOUTH_RACES{"Skeleton", "Undead"};
  static constexpr const char* GEAR_SHADER = "resources/lpc/lpc_gear";

  // While not empty, every sheet the builder loads is limited to these
  // animations (NPC looks use idle and walk). Callers empty it after.
  static std::vector<std::string>& only_anims();

  static void build(LPCCharacter& character, const LPCRace& race, const LPCClass& lpc_class,
                    const std::string& sex = "male", const std::optional<LPCCustomization>& customization = {},
                    const engine::Dict& equip = engine::Dict::object(),
                    const engine::Dict& enchant = engine::Dict::object());
  static void apply_enchant_aura(LPCCharacter& character, const engine::Dict& enchant);
  // Makes one animation's sheets now rather than when first played: a figure
  // that surely walks (the hero, another player) then does not wait a frame
  // on its first step.
  static void make_sheets(LPCCharacter& character, std::string_view anim);
  // The glow pass alone: gear materials by material key, effect and level.
  static void apply_enchant_glow(LPCCharacter& character, const engine::Dict& enchant);

  static int glow_bucket(int level);
  // One shared material per key text; registers the gear program on first use.
  static std::shared_ptr<engine::Material> material_for(const std::string& mat_key, int level, const std::string& fx,
                                                        bool aura, float sway);
  static const char* gear_shader_source();
  // Lets go of the figures' sheets and sheet textures that nothing shows or
  // holds any more (a screen left behind); each comes back when asked.
  // The bytes let go.
  static size_t release_unheld_sheets();
};

}  // namespace client
