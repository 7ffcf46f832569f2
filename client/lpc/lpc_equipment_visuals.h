#pragma once
// How equipped items look on a layered character: the visual definitions of
// item templates (one process-wide table, filled from the server's item
// definitions or, until they arrive, from data/gear_showcase_defs.json), the
// layer entries an equip map turns into, the hand rules, and the equip and
// enchant maps made from equipped item records.
//
// An equip map is an object of equip slot → item template id (text); an
// enchant map one of equip slot → enchant level above 0. Both keep the order
// they were made in, which is the order layers are listed.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/types.h"

namespace client {

struct GearVisualDef {
  std::string visual;         // folder under assets/lpc/
  std::string visual_female;  // used instead for female heroes when set
  std::string visual_color;   // material key or dagger material
  std::string visual_back;    // part drawn behind the body
  std::string visual_fx;      // "ember", "shimmer", "sparkle"
  std::string attack_anim;    // forced basic-attack animation
  int hands = 1;
};

struct LayerEntry {
  std::string layer;  // eq_{slot} or eq_{slot}_bg
  std::string path;
  int z = 0;
  std::string replaces;  // class layer to remove, or ""
  std::string color;
  std::string fx;
  bool operator==(const LayerEntry&) const = default;
};

struct WeaponVisual {
  std::string path;
  std::string back;
  std::string color;
  std::string fx;
  bool operator==(const WeaponVisual&) const = default;
};

struct GlowParams {
  engine::Color color;
  float intensity = 0;
  float speed = 0;
};

class LPCEquipmentVisuals {
 public:
  LPCEquipmentVisuals() = delete;

  static constexpr int NO_BACK = -1;
  struct Slot {
    std::string_view name;
    int z;
    int back_z;  // NO_BACK: drawn in front only
    std::string_view replaces;
  };
  static constexpr std::array<Slot, 14> SLOTS{{
      {"cape", 85, 6, ""},
      {"wings", 105, 5, ""},
      {"offhand", 142, 9, ""},
      {"quiver", 8, NO_BACK, "quiver"},
      {"boots", 25, NO_BACK, "feet"},
      {"legs", 20, NO_BACK, "legs"},
      {"chest", 60, NO_BACK, "torso"},
      {"shoulders", 65, NO_BACK, ""},
      {"gloves", 71, NO_BACK, ""},
      {"amulet", 81, NO_BACK, ""},
      {"earring", 115, NO_BACK, ""},
      {"eyewear", 118, NO_BACK, ""},
      {"helmet", 130, NO_BACK, ""},
      {"shield", 141, 9, ""},
  }};

  // Off-hand visuals under this folder are books and the like, drawn as an
  // equipment layer; any other off-hand is a second, mirrored weapon.
  static constexpr std::string_view OFFHAND_BOOK_DIR = "weapon/offhand/";
  static constexpr std::string_view FALLBACK_FILE = "data/gear_showcase_defs.json";

  struct GlowRow {
    std::string_view slot;
    std::array<std::string_view, 4> layers;  // unused places are ""
  };
  static constexpr std::array<GlowRow, 15> GLOW_LAYERS{{
      {"weapon", {"weapon", "weapon_behind", "offhand", "offhand_behind"}},
      {"legs", {"eq_legs"}},
      {"wings", {"eq_wings", "eq_wings_bg"}},
      {"offhand", {"eq_offhand", "eq_offhand_bg"}},
      {"quiver", {"eq_quiver"}},
      {"chest", {"eq_chest"}},
      {"helmet", {"eq_helmet"}},
      {"boots", {"eq_boots"}},
      {"gloves", {"eq_gloves"}},
      {"shoulders", {"eq_shoulders"}},
      {"shield", {"eq_shield", "eq_shield_bg"}},
      {"cape", {"eq_cape", "eq_cape_bg"}},
      {"amulet", {"eq_amulet"}},
      {"earring", {"eq_earring"}},
      {"eyewear", {"eq_eyewear"}},
  }};
  // The layers a slot's enchant level lights (none for other slots).
  static std::vector<std::string_view> glow_layers(std::string_view slot);

  // Replaces the whole table: each object with a non-empty "id".
  static void set_definitions(const engine::Dict& items);
  // Reads the fallback file only while the table is empty.
  static void ensure_definitions();
  // The definition of a template id, or null (after ensure_definitions).
  static const GearVisualDef* definition(std::string_view template_id);
  static size_t definition_count();

  static std::vector<LayerEntry> layers_for(const engine::Dict& equip, const std::string& sex = "male");
  // The weapon's folder and back folder; nullopt without a folder.
  static std::optional<WeaponVisual> weapon_override(const engine::Dict& equip, const std::string& sex = "male");
  static bool offhand_has_sprite(const engine::Dict& equip);
  // The off-hand drawn as a second weapon; nullopt for none or a book.
  static std::optional<WeaponVisual> offhand_weapon(const engine::Dict& equip, const std::string& sex = "male");
  static int main_hands(const engine::Dict& equip);
  // A copy without "shield" and "offhand" when the weapon takes both hands
  // and one of them is there; otherwise `equip` itself.
  static const engine::Dict& without_blocked_hands(const engine::Dict& equip, engine::Dict& storage);
  static std::string weapon_fx(const engine::Dict& equip);
  static std::string attack_anim(const engine::Dict& equip);
  static std::string weapon_material(const engine::Dict& equip);
  static std::optional<GlowParams> glow_params(int level);

  static engine::Dict from_items(const engine::Dict& items);
  static engine::Dict levels_from_items(const engine::Dict& items);
  // "equippedItems" of a character record as a list of item records.
  static engine::Dict items_of_char(const engine::Dict& character);
};

}  // namespace client
