#pragma once
// The pet records as the server sends them. Every field may be missing or of
// the wrong type; a record then holds the value its displays fall back to.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace client {

// Kinds of fault met while reading one message, each logged once for it.
using PetReadFaults = std::set<std::string>;

struct PetSkillRecord {
  std::string id, name;
  bool unlocked = true;
  int unlock_level = 0;
  int sp = 0;
  int cooldown_ms = 0;

  static PetSkillRecord read(const engine::Dict& d);
  bool operator==(const PetSkillRecord&) const = default;
};

struct PetRecord {
  std::string id, name;
  // `speciesId`, else `species`; empty when neither is given.
  std::string species_id;
  std::string species_name;
  int level = 1;
  int hp = 0, max_hp = 0, sp = 0, max_sp = 0, xp = 0, xp_to_next = 0;
  int hunger = 0, loyalty = 0;  // held to 0..100
  // Empty when missing: each display has its own default.
  std::string stance, skill_mode;
  std::vector<PetSkillRecord> skills;
  bool fainted = false;
  int64_t fainted_remaining_ms = 0;  // never negative

  bool empty() const { return id.empty(); }
  // An entry that is not an object gives an empty record and the fault "record".
  static PetRecord read(const engine::Dict& d, PetReadFaults* faults = nullptr);
  bool operator==(const PetRecord&) const = default;
};

// The monster the player has marked; empty when nothing is.
struct CaptureTargetRecord {
  std::string monster_id, name, species_id;
  int level = 0;
  double hp_pct = 0;

  bool empty() const { return monster_id.empty(); }
  static CaptureTargetRecord read(const engine::Dict& d);
};

// Pet records of a list; entries that are not objects are skipped.
std::vector<PetRecord> read_pets(const engine::Dict& list, PetReadFaults* faults = nullptr);
// "%d:%02d" of whole seconds, rounded down.
std::string faint_clock(int64_t ms);
// One warning line per kind of fault, naming the message type.
void log_pet_faults(const std::string& type, const PetReadFaults& faults);

}  // namespace client
