#pragma once
// The records of the skill windows, read once per message: one skill of the
// hero's tree and one subclass of the server's list. A field of the wrong
// type takes its default; each kind of fault is logged once per message.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

struct SkillEstimate {
  int min = 0, max = 0, avg = 0, dot = 0;
  bool present = false;  // the record was there and not empty
};

struct SkillTreeEntry {
  std::string id, name, description, type, category, element = "none", icon;
  bool learned = false;
  int rank = 1, max_rank = 1, required_level = 1;
  bool can_learn = false;
  std::string blocked_reason;
  int mana_cost = 0;
  double cooldown_ms = 0;
  int range = 0;
  std::string damage_type;
  SkillEstimate est, est_next;
  std::string required_skill_id, awakens_from_id;
  bool free = false;
  // Added to copies by the window and the talent tree.
  int pending = 0;
  std::string prereq_name;
  bool prereq_learned = false;

  bool passive() const;
  // The prerequisite: the required skill, else the one this awakens from.
  const std::string& parent() const { return required_skill_id.empty() ? awakens_from_id : required_skill_id; }
  std::string display_name() const;
};

struct SubclassSkill {
  std::string id, icon, name, description, type;
  int level = 1, mana_cost = 0;
  double cooldown_ms = 0;
};

struct SubclassRecord {
  std::string id, name, role, primary_element = "none", secondary_element = "none", description;
  int tier = 1;
  int required_level = 0;  // 0: absent
  int level = 0;           // 0: absent
  std::vector<SubclassSkill> skills;
  std::vector<std::string> exclusive_skills;
  bool available = false, has_available = false;
  std::string unavailable_reason = "Indisponível";
  // Flat and fractional bonuses in the server's field order.
  std::vector<std::pair<std::string, double>> bonuses;
  std::vector<std::pair<std::string, double>> resists;  // key order kept; non-numbers dropped
  bool has_resists_fault = false;

  double bonus(const std::string& field) const;
  std::string display_name() const;
};

// `skills` of a tree message; entries that are not records or lack an id
// are skipped.
std::vector<SkillTreeEntry> read_tree_entries(const engine::Dict& skills);
SkillTreeEntry read_tree_entry(const engine::Dict& entry);
std::vector<SubclassRecord> read_subclasses(const engine::Dict& list);

}  // namespace client
