/*
 * Turns loosely typed message dictionaries into pet records that hold usable values whatever
 * arrives. A list goes entry by entry from read_pets to PetRecord::read, which passes its skills
 * on to PetSkillRecord::read; the capture target is read on its own. Faults gather on the way in
 * one set that the caller owns and may leave out, so a null `faults` changes no value read.
 * log_pet_faults is the last step, called once the message has been read.
 */
#include "client/windows/pets/pet_records.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {

// A missing or null key is not a fault, just a value of another kind. The kind test comes in as a
// member pointer, so one helper serves strings, numbers and arrays.
void fault_if(PetReadFaults* faults, const Dict& d, const char* key, bool (Dict::*is_kind)() const) {
  if (!faults) return;
  auto it = d.find(key);
  if (it != d.end() && !it->is_null() && !((*it).*is_kind)()) faults->insert(std::string("field ") + key);
}

// The range is tested before the clamp, since the clamped value can no longer show it: 130 notes
// "range hunger" and gives 100, -5 gives 0.
int clamp_percent(const Dict& d, const char* key, PetReadFaults* faults) {
  const int v = engine::get_int(d, key, 0);
  if (faults && (v < 0 || v > 100)) faults->insert(std::string("range ") + key);
  return std::clamp(v, 0, 100);
}

}  // namespace

PetSkillRecord PetSkillRecord::read(const Dict& d) {
  PetSkillRecord s;
  if (!d.is_object()) return s;
  s.id = engine::get_id_str(d, "id");
  s.name = engine::get_str(d, "name");
  s.unlocked = engine::get_bool(d, "unlocked", true);
  // Presence picks the key, not the value: an `unlockLevel` of 0 wins over a `level` of 12.
  s.unlock_level = d.contains("unlockLevel") ? engine::get_int(d, "unlockLevel") : engine::get_int(d, "level");
  s.sp = d.contains("sp") ? engine::get_int(d, "sp") : engine::get_int(d, "spCost");
  s.cooldown_ms = engine::get_int(d, "cooldownMs");
  return s;
}

PetRecord PetRecord::read(const Dict& d, PetReadFaults* faults) {
  PetRecord p;
  if (!d.is_object()) {
    if (faults) faults->insert("record");
    return p;
  }
  // These checks just take notes; the reads below run the same way after a fault. Alternate keys
  // such as `species` and `xpMax` are checked even when the first key is the one used.
  for (const char* key : {"name", "speciesId", "species", "speciesName", "stance", "skillMode"})
    fault_if(faults, d, key, &Dict::is_string);
  for (const char* key : {"level", "hp", "maxHp", "sp", "maxSp", "xp", "xpToNext", "xpMax", "hunger", "loyalty",
                          "faintedRemainingMs", "faintedSecs"})
    fault_if(faults, d, key, &Dict::is_number);
  fault_if(faults, d, "skills", &Dict::is_array);
  p.id = engine::get_id_str(d, "id");
  p.name = engine::get_str(d, "name");
  p.species_id = engine::get_str(d, "speciesId");
  // An empty `speciesId` also falls back here, unlike the `contains` tests below, where a present
  // key is enough.
  if (p.species_id.empty()) p.species_id = engine::get_str(d, "species");
  p.species_name = engine::get_str(d, "speciesName");
  p.level = engine::get_int(d, "level", 1);
  p.hp = engine::get_int(d, "hp");
  p.max_hp = engine::get_int(d, "maxHp");
  p.sp = engine::get_int(d, "sp");
  p.max_sp = engine::get_int(d, "maxSp");
  p.xp = engine::get_int(d, "xp");
  p.xp_to_next = d.contains("xpToNext") ? engine::get_int(d, "xpToNext") : engine::get_int(d, "xpMax");
  p.hunger = clamp_percent(d, "hunger", faults);
  p.loyalty = clamp_percent(d, "loyalty", faults);
  p.stance = engine::get_str(d, "stance");
  p.skill_mode = engine::get_str(d, "skillMode");
  const Dict skills = engine::get_array(d, "skills");
  for (const Dict& s : skills) {
    // A bad entry leaves no gap, so later skills move up: an object, a number and an object give
    // two records.
    if (!s.is_object()) {
      if (faults) faults->insert("skill");
      continue;
    }
    p.skills.push_back(PetSkillRecord::read(s));
  }
  p.fainted = engine::get_bool(d, "fainted");
  // Seconds are used when the millisecond key is absent: a `faintedSecs` of 90 gives 90000. The
  // product is taken in 64 bits, and a negative time then becomes 0.
  const int64_t ms = d.contains("faintedRemainingMs") ? engine::get_int64(d, "faintedRemainingMs")
                                                      : engine::get_int64(d, "faintedSecs") * 1000;
  p.fainted_remaining_ms = std::max<int64_t>(0, ms);
  return p;
}

CaptureTargetRecord CaptureTargetRecord::read(const Dict& d) {
  CaptureTargetRecord t;
  if (!d.is_object()) return t;
  t.monster_id = engine::get_id_str(d, "monsterId");
  t.name = engine::get_str(d, "name");
  t.species_id = engine::get_str(d, "speciesId");
  t.level = engine::get_int(d, "level");
  // A fraction, not a percentage: 1.3 is held to 1.0.
  t.hp_pct = std::clamp(engine::get_float(d, "hpPct"), 0.0, 1.0);
  return t;
}

std::vector<PetRecord> read_pets(const Dict& list, PetReadFaults* faults) {
  std::vector<PetRecord> out;
  if (!list.is_array()) return out;
  for (const Dict& e : list) {
    // Tested here as well, because PetRecord::read would return an empty record and the list would
    // then hold a pet with no id.
    if (!e.is_object()) {
      if (faults) faults->insert("record");
      continue;
    }
    out.push_back(PetRecord::read(e, faults));
  }
  return out;
}

std::string faint_clock(int64_t ms) {
  // 125999 ms gives 125 whole seconds and so "2:05". Minutes do not roll into hours: 3600000 ms
  // gives "60:00".
  const int64_t secs = std::max<int64_t>(0, ms) / 1000;
  return engine::format("%d:%02d", {secs / 60, secs % 60});
}

void log_pet_faults(const std::string& type, const PetReadFaults& faults) {
  // The set holds a text once, so ten pets with a bad `hp` give a single "field hp" line.
  for (const std::string& f : faults) engine::log_warning("pets: \"" + type + "\" has a bad " + f + "; using the default");
}

}  // namespace client
