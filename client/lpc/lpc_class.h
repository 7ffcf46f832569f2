#pragma once
// A class as drawn: its bonuses for the creation screens, its basic attack
// and the folders of its clothing and weapon sheets. One shared,
// never-changed record per class file, handed out by LPCRegistry.
#include <string>
#include <vector>

#include "client/lpc/lpc_sheets.h"
#include "engine/core/types.h"

namespace client {

struct LPCClass {
  std::string display_name = "Warrior";
  std::string description;
  // "bow": ranged; "magic": a caster.
  std::string weapon_type = "sword";
  std::string weapon_subtype = "longsword";
  std::string attack_anim = "slash";
  int health_bonus = 20;
  double speed_bonus = 0.0;
  int strength_bonus = 5;
  int dexterity_bonus = 0;
  int intelligence_bonus = 0;
  // Cloth colour variants; empty: the sheets' own colours.
  std::string torso_cloth;
  std::string legs_cloth;
  std::string feet_cloth;
  std::vector<std::string> starting_abilities;

  bool operator==(const LPCClass&) const = default;

  static LPCClass from_dict(const engine::Dict& d);

  std::string folder_name() const;

  // The female folders are chosen on the sex alone (the builder has already
  // made it "male" for a race without gender). Legs and feet are shared by
  // every class.
  SheetSet get_torso_paths(const std::string& sex = "male") const;
  SheetSet get_legs_paths(const std::string& sex = "male") const;
  SheetSet get_feet_paths(const std::string& sex = "male") const;
  SheetSet get_weapon_paths(const std::string& sex = "male") const;
  SheetSet get_weapon_behind_paths(const std::string& sex = "male") const;
  SheetSet get_arrow_paths(const std::string& sex = "male") const;
  SheetSet get_quiver_paths(const std::string& sex = "male") const;
  // assets/lpc/classes/{class}/weapon/arrow.png when it exists, else "".
  std::string get_arrow_path() const;

  bool is_ranged() const { return weapon_type == "bow"; }
  bool is_magic() const { return weapon_type == "magic"; }
};

}  // namespace client
