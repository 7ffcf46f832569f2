#pragma once
// The shipped race and class records, found by the display names used on
// the wire and by the hero holder. Each record file is read once, on the
// first lookup, into one shared record that is never changed; every lookup
// of it returns that same object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_race.h"

namespace client {

class LPCRegistry {
 public:
  LPCRegistry() = delete;

  struct Entry {
    std::string_view name;
    std::string_view file;
  };
  // Table order is lookup order; the skeleton record serves two names.
  static constexpr Entry RACES[] = {
      {"Human", "resources/lpc/races/human.json"},     {"Elf", "resources/lpc/races/elf.json"},
      {"Dark Elf", "resources/lpc/races/dark_elf.json"}, {"Orc", "resources/lpc/races/orc.json"},
      {"Undead", "resources/lpc/races/skeleton.json"}, {"Skeleton", "resources/lpc/races/skeleton.json"},
  };
  static constexpr Entry CLASSES[] = {
      {"Warrior", "resources/lpc/classes/warrior.json"}, {"Archer", "resources/lpc/classes/archer.json"},
      {"Mage", "resources/lpc/classes/mage.json"},       {"Rogue", "resources/lpc/classes/rogue.json"},
      {"Paladin", "resources/lpc/classes/paladin.json"}, {"Barbarian", "resources/lpc/classes/barbarian.json"},
      {"Lancer", "resources/lpc/classes/lancer.json"},   {"Cleric", "resources/lpc/classes/cleric.json"},
  };

  // The exact name, else the first name equal ignoring case, else "Human"
  // (or "Warrior"). Never null.
  static std::shared_ptr<const LPCRace> get_race(std::string_view name);
  static std::shared_ptr<const LPCClass> get_lpc_class(std::string_view name);
  // In table order (the skeleton record twice).
  static std::vector<std::shared_ptr<const LPCRace>> get_all_races();
  static std::vector<std::shared_ptr<const LPCClass>> get_all_classes();

  // Reads every record file again on the next lookup. The program never
  // calls it; tests do after mounting their own records.
  static void reload();
};

}  // namespace client
