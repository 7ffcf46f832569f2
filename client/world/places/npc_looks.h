#pragma once
// What every NPC looks like and what its role is called: service roles have
// a fixed look, guards their village's race and class, and every other
// villager a look drawn from the village's lists by a generator seeded with
// the NPC's identity, so one NPC looks the same on every visit, run and
// machine.
#include <array>
#include <string>
#include <string_view>

namespace client {

class LPCCharacter;

struct NpcLook {
  std::string race = "Human";
  std::string sex = "male";
  std::string klass = "Warrior";
  std::string hair = "none";
  std::string hair_color = "blonde";
  std::string beard = "none";
  std::string icon;
  bool armed = false;
  bool operator==(const NpcLook&) const = default;
};

namespace npc_looks {

struct Fixed {
  std::string_view role;
  NpcLook look;
};
extern const std::array<Fixed, 19> LOOKS;

inline constexpr std::array<std::string_view, 5> AMBIENT_CLASSES{"Warrior", "Archer", "Mage", "Rogue", "Paladin"};
inline constexpr std::array<std::string_view, 8> AMBIENT_HAIR_M{"short", "messy1", "messy2", "buzzcut",
                                                                "parted", "bedhead", "mop", "natural"};
inline constexpr std::array<std::string_view, 7> AMBIENT_HAIR_F{"long", "bob", "braid", "high_ponytail",
                                                                "bangs_bun", "long_messy", "lob"};
inline constexpr std::array<std::string_view, 9> HAIR_COLORS{"blonde",      "black",  "chestnut", "dark_brown", "light_brown",
                                                             "ginger", "gray",     "sandy",      "red"};
inline constexpr std::array<std::string_view, 3> GUARD_HAIR{"buzzcut", "high_and_tight", "parted"};
inline constexpr std::array<std::string_view, 3> VILLAGER_BEARDS{"beard_basic", "mustache_basic", "beard_trimmed"};

struct VillageRaces {
  std::string_view village;
  std::array<std::string_view, 4> races;
};
inline constexpr std::array<VillageRaces, 4> RACES_BY_VILLAGE{{
    {"capital", {"Human", "Human", "Elf", "Orc"}},
    {"autumn", {"Human", "Orc", "Orc", "Elf"}},
    {"winter", {"Human", "Human", "Elf", "Dark Elf"}},
    {"dark", {"Dark Elf", "Dark Elf", "Human", "Skeleton"}},
}};
struct Guard {
  std::string_view village, race, klass;
};
inline constexpr std::array<Guard, 4> GUARD_BY_VILLAGE{{
    {"capital", "Human", "Paladin"},
    {"autumn", "Orc", "Warrior"},
    {"winter", "Elf", "Lancer"},
    {"dark", "Dark Elf", "Barbarian"},
}};
inline constexpr std::array<std::array<std::string_view, 2>, 5> OUTDOOR_CLASS{{
    {"mercador", "Rogue"}, {"lavrador", "Barbarian"}, {"pescador", "Archer"}, {"artesao", "Paladin"}, {"crianca", "Mage"},
}};
inline constexpr std::array<std::array<std::string_view, 2>, 15> OUTDOOR_LABEL{{
    {"guarda_de_entrada", "Guarda"},
    {"guarda_de_ronda", "Guarda de Ronda"},
    {"aldeao", "Aldeão"},
    {"mercador", "Mercador"},
    {"crianca", "Criança"},
    {"lavrador", "Lavrador"},
    {"pescador", "Pescador"},
    {"artesao", "Artesão"},
    {"alquimista", "Alquimista"},
    {"domador", "Domador"},
    {"banqueiro", "Banqueiro"},
    {"leiloeiro", "Leiloeiro"},
    {"armeiro", "Armeiro"},
    {"alfaiate", "Alfaiate"},
    {"joalheiro", "Joalheiro"},
}};
inline constexpr std::array<std::string_view, 4> NO_WEAPON_LAYERS{"weapon", "weapon_behind", "quiver", "arrow"};

// The outdoor title of a role; "" when it has none.
std::string_view outdoor_label(std::string_view role);

// The look of an NPC of `role` with `npc_id` in `village`.
NpcLook look_for(std::string_view role, std::string_view npc_id, std::string_view village = "capital");

// Dresses a layered character in the look, with only its idle and walk
// animations, weapon layers taken off unless armed, idle facing down.
void build(LPCCharacter& character, const NpcLook& look);

}  // namespace npc_looks
}  // namespace client
