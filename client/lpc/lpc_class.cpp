/*
 * Fills a class record from a dictionary and turns the record into the folders its sheets are
 * probed in. Torso, weapon, arrow and quiver folders are derived from display_name, while legs and
 * feet use fixed shared ones. The record holds no sheets itself, so each lookup asks probe_sheets
 * anew.
 */
#include "client/lpc/lpc_class.h"

#include "client/lpc/lpc_race.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

using engine::get_float;
using engine::get_int;
using engine::get_str;

// Each getter is handed the field's own default, so a key left out keeps what the struct declares.
// Without display_name the record stays "Warrior" and its folders follow that name.
LPCClass LPCClass::from_dict(const engine::Dict& d) {
  LPCClass c;
  c.display_name = get_str(d, "display_name", c.display_name);
  c.description = get_str(d, "description", c.description);
  c.weapon_type = get_str(d, "weapon_type", c.weapon_type);
  c.weapon_subtype = get_str(d, "weapon_subtype", c.weapon_subtype);
  c.attack_anim = get_str(d, "attack_anim", c.attack_anim);
  c.health_bonus = get_int(d, "health_bonus", c.health_bonus);
  c.speed_bonus = get_float(d, "speed_bonus", c.speed_bonus);
  c.strength_bonus = get_int(d, "strength_bonus", c.strength_bonus);
  c.dexterity_bonus = get_int(d, "dexterity_bonus", c.dexterity_bonus);
  c.intelligence_bonus = get_int(d, "intelligence_bonus", c.intelligence_bonus);
  c.torso_cloth = get_str(d, "torso_cloth", c.torso_cloth);
  c.legs_cloth = get_str(d, "legs_cloth", c.legs_cloth);
  c.feet_cloth = get_str(d, "feet_cloth", c.feet_cloth);
  for (const engine::Dict& id : engine::array_ref(d, "starting_abilities"))
    if (id.is_string()) c.starting_abilities.push_back(id.get<std::string>());
  return c;
}

std::string LPCClass::folder_name() const { return lpc_folder_name(display_name); }

// Only the exact text "female" picks the female folder; any other value, empty included, takes the
// plain one.
SheetSet LPCClass::get_torso_paths(const std::string& sex) const {
  return probe_sheets("classes/" + folder_name() + (sex == "female" ? "/female/torso" : "/torso"));
}
SheetSet LPCClass::get_legs_paths(const std::string& sex) const {
  return probe_sheets(sex == "female" ? "classes/shared/female/legs" : "classes/shared/legs");
}
SheetSet LPCClass::get_feet_paths(const std::string& sex) const {
  return probe_sheets(sex == "female" ? "classes/shared/female/feet" : "classes/shared/feet");
}
SheetSet LPCClass::get_weapon_paths(const std::string&) const {
  return probe_sheets("classes/" + folder_name() + "/weapon");
}
SheetSet LPCClass::get_weapon_behind_paths(const std::string&) const {
  return probe_sheets("classes/" + folder_name() + "/weapon_behind");
}
SheetSet LPCClass::get_arrow_paths(const std::string&) const {
  return probe_sheets("classes/" + folder_name() + "/arrow");
}
SheetSet LPCClass::get_quiver_paths(const std::string&) const {
  return probe_sheets("classes/" + folder_name() + "/quiver");
}

// Unlike the probed folders, this path carries LPC_ROOT itself, and the picture sits in the weapon
// folder, not in the one get_arrow_paths() probes.
std::string LPCClass::get_arrow_path() const {
  std::string path = std::string(LPC_ROOT) + "classes/" + folder_name() + "/weapon/arrow.png";
  return engine::vfs::exists(path) ? path : std::string();
}

}  // namespace client
