#pragma once
// A race as drawn: its base values for the creation screens and the folders
// of its body sheets. One shared, never-changed record per race file, handed
// out by LPCRegistry.
#include <map>
#include <string>

#include "client/lpc/lpc_sheets.h"
#include "engine/core/types.h"

namespace client {

struct LPCRace {
  std::string race_name = "Human";
  std::string description;
  bool has_gender = true;
  std::string body_type = "male";
  std::string body_file_name;
  std::string head_type = "human";
  std::string head_variant = "male";
  std::string ears_type = "medium";
  std::string nose_type = "straight";
  int base_health = 100;
  double base_speed = 120.0;
  int base_strength = 10;
  int base_dexterity = 10;
  int base_intelligence = 10;
  std::string eye_color = "brown";
  // Another race whose body, head and ear sheets this one borrows.
  std::string recolor_from;
  // Skin variant of the body recolouring; "light" is the sheets' own skin.
  std::string body_color = "light";
  std::string hair_color = "blonde";
  // Comma-separated wound overlays.
  std::string wounds;

  bool operator==(const LPCRace&) const = default;

  // Each field from the member of the same name; missing or mistyped
  // members keep their defaults.
  static LPCRace from_dict(const engine::Dict& d);

  // race_name in lower case with blanks as "_" ("Dark Elf" → "dark_elf").
  std::string folder_name() const;

  // "female" picks the female folders only for a race with gender.
  SheetSet get_body_paths(const std::string& sex = "male") const { return _part("body", sex); }
  SheetSet get_head_paths(const std::string& sex = "male") const { return _part("head", sex); }
  SheetSet get_ears_paths(const std::string& sex = "male") const { return _part("ears", sex); }
  SheetSet get_nose_paths(const std::string& sex = "male") const { return _part("nose", sex); }
  SheetSet get_eyes_paths(const std::string& sex = "male") const { return _part("eyes", sex); }
  // Wound name → sheets, in the order `wounds` lists them; wounds without
  // sheets are left out. Wounds have no sex variant.
  std::vector<std::pair<std::string, SheetSet>> get_wound_paths(const std::string& sex = "male") const;

 private:
  SheetSet _part(const char* part, const std::string& sex) const;
};

// Folder form of a display name: lower case, blanks as "_".
std::string lpc_folder_name(const std::string& display_name);

}  // namespace client
