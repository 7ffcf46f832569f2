/*
 * Chooses an NPC's look from its role, identity and village, then dresses a character in it.
 * look_for tries three sources in order: the fixed table, the village's guard entry, and seeded
 * draws from the village's lists. build takes the finished NpcLook and applies it through
 * LPCBuilder, whose animation filter is shared state that has to be set before the build and
 * emptied after it.
 */
#include "client/world/places/npc_looks.h"

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"

namespace client::npc_looks {
namespace {

// Leaves armed false, so build strips the weapon layers from every role in the table, the Warrior
// and Barbarian ones included.
NpcLook fixed(const char* race, const char* sex, const char* klass, const char* hair, const char* color, const char* beard,
              const char* icon) {
  return NpcLook{race, sex, klass, hair, color, beard, icon, false};
}

template <size_t N>
std::string pick(const std::array<std::string_view, N>& list, uint32_t draw) {
  return std::string(list[draw % N]);
}

}  // namespace

// Roles match exactly, accents and case included. Keep the size equal to the number of rows: a
// spare element would have an empty role and match an NPC without one.
const std::array<Fixed, 19> LOOKS{{
    {"ferreiro", fixed("Orc", "male", "Barbarian", "buzzcut", "black", "beard_medium", "forge")},
    {"sacerdote", fixed("Human", "female", "Mage", "long_straight", "platinum", "none", "heal")},
    {"vendedora", fixed("Human", "female", "Rogue", "high_ponytail", "chestnut", "none", "shop")},
    {"vidraceiro", fixed("Elf", "male", "Mage", "page", "blonde", "none", "craft")},
    {"mestre de classe", fixed("Human", "male", "Paladin", "high_and_tight", "gray", "beard_trimmed", "class")},
    {"treinador", fixed("Human", "male", "Warrior", "buzzcut", "dark_brown", "mustache_handlebar", "train")},
    {"alquimista", fixed("Elf", "female", "Mage", "bob", "violet", "none", "shop")},
    {"mestre de habilidades", fixed("Dark Elf", "male", "Mage", "long", "white", "none", "skill")},
    {"mago", fixed("Human", "male", "Mage", "balding", "white", "beard_medium", "skill")},
    {"bibliotecário", fixed("Human", "female", "Mage", "bangs_bun", "gray", "none", "skill")},
    {"taverneiro", fixed("Human", "male", "Barbarian", "cowlick", "red", "beard_basic", "inn")},
    {"banqueiro", fixed("Human", "male", "Cleric", "parted", "gray", "beard_trimmed", "shop")},
    {"leiloeiro", fixed("Human", "male", "Rogue", "short", "red", "mustache_handlebar", "shop")},
    {"armeiro", fixed("Orc", "male", "Warrior", "buzzcut", "black", "beard_basic", "forge")},
    {"alfaiate", fixed("Elf", "female", "Mage", "bob", "violet", "none", "craft")},
    {"joalheiro", fixed("Dark Elf", "female", "Rogue", "long", "platinum", "none", "shop")},
    {"estalajadeiro", fixed("Human", "female", "Rogue", "braid", "ginger", "none", "inn")},
    {"domador", fixed("Human", "male", "Archer", "messy1", "dark_brown", "beard_basic", "shop")},
    {"mestre dos ofícios", fixed("Human", "male", "Cleric", "parted", "light_brown", "beard_trimmed", "craft")},
}};

std::string_view outdoor_label(std::string_view role) {
  for (const auto& [r, title] : OUTDOOR_LABEL)
    if (r == role) return title;
  return {};
}

NpcLook look_for(std::string_view role, std::string_view npc_id, std::string_view village) {
  for (const auto& f : LOOKS)
    if (f.role == role) return f.look;
  // The identity seeds the draws: the same NPC looks the same everywhere.
  const std::string key = std::string(village) + "|" + std::string(npc_id);
  // The role is not part of the seed, and the order of the draws below is part of the result:
  // adding, removing or moving one changes the looks of existing NPCs.
  engine::Rng rng(engine::fnv1a_32(key));
  NpcLook look;
  if (role.starts_with("guarda")) {
    // Starts at the first row, so an unlisted village gets the capital's Human Paladin. Sex, beard
    // and icon keep NpcLook's defaults.
    const Guard* g = &GUARD_BY_VILLAGE[0];
    for (const auto& e : GUARD_BY_VILLAGE)
      if (e.village == village) g = &e;
    look.race = g->race;
    look.klass = g->klass;
    look.hair = pick(GUARD_HAIR, rng.randi());
    look.hair_color = pick(HAIR_COLORS, rng.randi());
    look.armed = true;
    return look;
  }
  const VillageRaces* v = &RACES_BY_VILLAGE[0];
  for (const auto& e : RACES_BY_VILLAGE)
    if (e.village == village) v = &e;
  // Repeated names act as weights: the capital lists Human twice among its four, so about half of
  // its villagers are Human.
  look.race = pick(v->races, rng.randi());
  // Every draw is made whatever its outcome, so the later ones stay aligned.
  const bool female = rng.randf() < 0.5 && look.race != "Skeleton";
  look.sex = female ? "female" : "male";
  if (!female && rng.randf() < 0.3) look.beard = pick(VILLAGER_BEARDS, rng.randi());
  // The class is drawn even when the role replaces it just below, so a "lavrador" ends as
  // Barbarian without shifting the hair draws that follow.
  look.klass = pick(AMBIENT_CLASSES, rng.randi());
  for (const auto& [r, klass] : OUTDOOR_CLASS)
    if (r == role) look.klass = klass;
  look.hair = female ? pick(AMBIENT_HAIR_F, rng.randi()) : pick(AMBIENT_HAIR_M, rng.randi());
  look.hair_color = pick(HAIR_COLORS, rng.randi());
  look.icon = role == "mercador" ? "shop" : "";
  return look;
}

void build(LPCCharacter& character, const NpcLook& look) {
  // Both results are dereferenced below, so every race and class name in the tables must exist in
  // LPCRegistry.
  const auto race = LPCRegistry::get_race(look.race);
  const auto klass = LPCRegistry::get_lpc_class(look.klass);
  const LPCCustomization custom = LPCCustomization::create(look.hair, look.hair_color, look.beard);
  // A reference to the builder's own list, not a copy: the filter must be in place before build
  // runs, and clearing it afterwards keeps it from reaching the next character built.
  auto& only = LPCBuilder::only_anims();
  only = {"idle", "walk"};
  LPCBuilder::build(character, *race, *klass, look.sex, custom);
  only.clear();
  if (!look.armed)
    for (auto layer : NO_WEAPON_LAYERS) character.remove_layer(layer);
  character.play("idle", "down");
}

}  // namespace client::npc_looks
