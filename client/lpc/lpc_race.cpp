/*
 * Turns a race record's dictionary into an LPCRace and finds the sheets of its body parts. Folders
 * are worked out from race_name on each call: lpc_folder_name gives the race's folder, _part or
 * get_wound_paths adds the rest, and probe_sheets keeps the animations that exist. No result is
 * stored here, so each call probes again.
 */
#include "client/lpc/lpc_race.h"

#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

using engine::get_bool;
using engine::get_float;
using engine::get_int;
using engine::get_str;

std::string lpc_folder_name(const std::string& display_name) {
  // A letter such as "é" survives the lower-casing and then fails the path check in probe_sheets,
  // so a race named with one finds no sheets.
  return engine::replace_all(engine::utf8_lower(display_name), " ", "_");
}

LPCRace LPCRace::from_dict(const engine::Dict& d) {
  LPCRace r;
  // The field's current value goes in as the fallback, which keeps the defaults in the struct
  // declaration alone.
  r.race_name = get_str(d, "race_name", r.race_name);
  r.description = get_str(d, "description", r.description);
  r.has_gender = get_bool(d, "has_gender", r.has_gender);
  r.body_type = get_str(d, "body_type", r.body_type);
  r.body_file_name = get_str(d, "body_file_name", r.body_file_name);
  r.head_type = get_str(d, "head_type", r.head_type);
  r.head_variant = get_str(d, "head_variant", r.head_variant);
  r.ears_type = get_str(d, "ears_type", r.ears_type);
  r.nose_type = get_str(d, "nose_type", r.nose_type);
  r.base_health = get_int(d, "base_health", r.base_health);
  r.base_speed = get_float(d, "base_speed", r.base_speed);
  r.base_strength = get_int(d, "base_strength", r.base_strength);
  r.base_dexterity = get_int(d, "base_dexterity", r.base_dexterity);
  r.base_intelligence = get_int(d, "base_intelligence", r.base_intelligence);
  r.eye_color = get_str(d, "eye_color", r.eye_color);
  r.recolor_from = get_str(d, "recolor_from", r.recolor_from);
  r.body_color = get_str(d, "body_color", r.body_color);
  r.hair_color = get_str(d, "hair_color", r.hair_color);
  r.wounds = get_str(d, "wounds", r.wounds);
  return r;
}

std::string LPCRace::folder_name() const { return lpc_folder_name(race_name); }

SheetSet LPCRace::_part(const char* part, const std::string& sex) const {
  const std::string base = "races/" + folder_name() + "/";
  // For "Dark Elf" and "body" this probes races/dark_elf/female/body. An empty result is returned
  // as it is, without a second try in the shared folder.
  if (sex == "female" && has_gender) return probe_sheets(base + "female/" + part);
  return probe_sheets(base + part);
}

std::vector<std::pair<std::string, SheetSet>> LPCRace::get_wound_paths(const std::string&) const {
  std::vector<std::pair<std::string, SheetSet>> out;
  for (const std::string& piece : engine::split(wounds, ",")) {
    std::string name = engine::trim(piece);
    if (name.empty()) continue;
    SheetSet set = probe_sheets("races/" + folder_name() + "/wound/" + name);
    // The name is moved only here, after the folder above was built from it.
    if (!set.empty()) out.emplace_back(std::move(name), std::move(set));
  }
  return out;
}

}  // namespace client
