#include "client/windows/skills/skill_records.h"

#include <set>

#include "client/util/i18n_pt.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {

enum class Kind { Text, Number, Flag, Record, List };

bool fits(const Dict& v, Kind k) {
  switch (k) {
    case Kind::Text: return v.is_string();
    case Kind::Number: return v.is_number();
    case Kind::Flag: return v.is_boolean();
    case Kind::Record: return v.is_object();
    case Kind::List: return v.is_array();
  }
  return false;
}

struct Field {
  const char* key;
  Kind kind;
};

// True when a present, non-null field has another type than its table says.
template <size_t N>
bool any_misfit(const Dict& d, const Field (&fields)[N]) {
  for (const Field& f : fields)
    if (const Dict* v = engine::find(d, f.key); v && !v->is_null() && !fits(*v, f.kind)) return true;
  return false;
}

const Field TREE_FIELDS[] = {
    {"name", Kind::Text},         {"description", Kind::Text},    {"type", Kind::Text},
    {"category", Kind::Text},     {"element", Kind::Text},        {"icon", Kind::Text},
    {"learned", Kind::Flag},      {"rank", Kind::Number},         {"maxRank", Kind::Number},
    {"requiredLevel", Kind::Number}, {"canLearn", Kind::Flag},    {"blockedReason", Kind::Text},
    {"manaCost", Kind::Number},   {"cooldownMs", Kind::Number},   {"range", Kind::Number},
    {"damageType", Kind::Text},   {"est", Kind::Record},          {"estNext", Kind::Record},
    {"requiredSkillId", Kind::Text}, {"awakensFromId", Kind::Text}, {"free", Kind::Flag},
};

const char* const BONUS_FIELDS[] = {"bonusStr",          "bonusAgi",           "bonusDex",          "bonusInt",
                                    "bonusLuk",          "bonusVit",           "bonusMaxHp",        "bonusMaxMp",
                                    "bonusCastSpeedPct", "bonusAttackSpeedPct", "bonusMoveSpeedPct", "bonusCritRatePct",
                                    "bonusCritDmgPct"};

// Numbers only; anything else reads as the default.
int num_int(const Dict& d, const char* key, int def) {
  const Dict* v = engine::find(d, key);
  return v && v->is_number() ? engine::get_int(d, key, def) : def;
}
double num(const Dict& d, const char* key, double def) {
  const Dict* v = engine::find(d, key);
  return v && v->is_number() ? v->get<double>() : def;
}
std::string text(const Dict& d, const char* key, const char* def = "") {
  const Dict* v = engine::find(d, key);
  return v && v->is_string() ? v->get<std::string>() : std::string(def);
}
bool flag(const Dict& d, const char* key, bool def = false) {
  const Dict* v = engine::find(d, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

SkillEstimate estimate(const Dict& d, const char* key) {
  SkillEstimate e;
  const Dict* v = engine::find(d, key);
  if (!v || !v->is_object() || v->empty()) return e;
  e.present = true;
  e.min = num_int(*v, "min", 0);
  e.max = num_int(*v, "max", 0);
  e.avg = num_int(*v, "avg", 0);
  e.dot = num_int(*v, "dot", 0);
  return e;
}

}  // namespace

bool SkillTreeEntry::passive() const { return engine::to_lower_ascii(type) == "passive"; }
std::string SkillTreeEntry::display_name() const { return I18nPt::skill(id, name.empty() ? id : name); }

double SubclassRecord::bonus(const std::string& field) const {
  for (const auto& [k, v] : bonuses)
    if (k == field) return v;
  return 0;
}
std::string SubclassRecord::display_name() const { return I18nPt::subclass(id, name.empty() ? id : name); }

SkillTreeEntry read_tree_entry(const Dict& d) {
  SkillTreeEntry s;
  s.id = engine::get_id_str(d, "id");
  s.name = text(d, "name");
  s.description = text(d, "description");
  s.type = text(d, "type");
  s.category = text(d, "category");
  s.element = text(d, "element", "none");
  if (s.element.empty()) s.element = "none";
  s.icon = text(d, "icon");
  s.learned = flag(d, "learned");
  s.rank = num_int(d, "rank", 1);
  s.max_rank = num_int(d, "maxRank", 1);
  s.required_level = num_int(d, "requiredLevel", 1);
  s.can_learn = flag(d, "canLearn");
  s.blocked_reason = text(d, "blockedReason");
  s.mana_cost = num_int(d, "manaCost", 0);
  s.cooldown_ms = num(d, "cooldownMs", 0);
  s.range = num_int(d, "range", 0);
  s.damage_type = text(d, "damageType");
  s.est = estimate(d, "est");
  s.est_next = estimate(d, "estNext");
  s.required_skill_id = text(d, "requiredSkillId");
  s.awakens_from_id = text(d, "awakensFromId");
  s.free = flag(d, "free");
  return s;
}

std::vector<SkillTreeEntry> read_tree_entries(const Dict& skills) {
  std::vector<SkillTreeEntry> out;
  if (!skills.is_array()) return out;
  bool skipped = false, misfit = false;
  for (const Dict& e : skills) {
    if (!e.is_object() || engine::get_id_str(e, "id").empty()) {
      skipped = true;
      continue;
    }
    misfit = misfit || any_misfit(e, TREE_FIELDS);
    out.push_back(read_tree_entry(e));
  }
  if (skipped) engine::log_warning("[SkillTree] entradas sem registro ou sem id ignoradas");
  if (misfit) engine::log_warning("[SkillTree] campos de tipo errado lidos com o valor padrão");
  return out;
}

std::vector<SubclassRecord> read_subclasses(const Dict& list) {
  std::vector<SubclassRecord> out;
  if (!list.is_array()) return out;
  bool skipped = false, bad_tier = false, bad_resist = false;
  for (const Dict& d : list) {
    if (!d.is_object()) {
      skipped = true;
      continue;
    }
    SubclassRecord r;
    r.id = engine::get_id_str(d, "id");
    r.name = text(d, "name");
    r.role = text(d, "role");
    r.tier = num_int(d, "tier", 1);
    if (const Dict* t = engine::find(d, "tier"); t && !t->is_number()) bad_tier = true;
    r.required_level = num_int(d, "requiredLevel", 0);
    r.level = num_int(d, "level", 0);
    r.primary_element = text(d, "primaryElement", "none");
    r.secondary_element = text(d, "secondaryElement", "none");
    r.description = text(d, "description");
    if (const Dict* sk = engine::find(d, "skills"); sk && sk->is_array())
      for (const Dict& s : *sk) {
        if (!s.is_object()) continue;
        SubclassSkill k;
        k.id = engine::get_id_str(s, "id");
        k.icon = text(s, "icon");
        k.name = text(s, "name");
        k.description = text(s, "description");
        k.type = text(s, "type");
        k.level = num_int(s, "level", 1);
        k.mana_cost = num_int(s, "manaCost", 0);
        k.cooldown_ms = num(s, "cooldownMs", 0);
        r.skills.push_back(std::move(k));
      }
    if (const Dict* ex = engine::find(d, "exclusiveSkills"); ex && ex->is_array())
      for (const Dict& id : *ex)
        if (id.is_string()) r.exclusive_skills.push_back(id.get<std::string>());
    if (const Dict* a = engine::find(d, "available"); a && a->is_boolean()) {
      r.available = a->get<bool>();
      r.has_available = true;
    }
    r.unavailable_reason = text(d, "unavailableReason", "Indisponível");
    for (const char* f : BONUS_FIELDS) r.bonuses.emplace_back(f, num(d, f, 0));
    if (const Dict* res = engine::find(d, "resists"); res && res->is_object())
      for (auto it = res->begin(); it != res->end(); ++it) {
        if (it.value().is_number())
          r.resists.emplace_back(it.key(), it.value().get<double>());
        else
          bad_resist = true;
      }
    out.push_back(std::move(r));
  }
  if (skipped) engine::log_warning("[Subclass] entradas que não são registros ignoradas");
  if (bad_tier) engine::log_warning("[Subclass] tier que não é número lido como 1");
  if (bad_resist) engine::log_warning("[Subclass] resistência que não é número ignorada");
  return out;
}

}  // namespace client
