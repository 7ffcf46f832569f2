// The bench's records and scenario lists, apart from the bench that runs
// them.
#include "client/dev/bench/vfx_perf_bench.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::dev {
namespace vfxperf {
namespace {
// Supplies the bench with plain data: which skills and scenarios to run, the imitated cast, hit
// and tick records, the per-node creation counters and the printed lines of the passive check. The
// functions keep no state between calls, apart from a scenario table built once, so they can be
// called in any order. Results come back as new values, except that the node counter adds to the
// caller's totals. The builders that take a single record accept a null or non-object one and
// treat it as empty.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// The pointer refers into `records`, so it must not outlive them. Callers treat null as an unknown
// skill and skip that id.
const engine::Dict* record_of(const engine::Dict& records, const std::string& id) {
  return records.is_object() ? engine::find(records, id) : nullptr;
}
}  // namespace

std::vector<std::string> skill_list(const std::vector<std::string>& order, const engine::Dict& records,
                                    const std::optional<std::string>& ids) {
  std::vector<std::string> out;
  // Explicit ids bypass `order` and `records`, so unknown, passive or repeated ids stay in. Empty
  // pieces are dropped: "a,,b," gives a and b, and an empty text gives an empty list. Spaces are
  // not trimmed.
  if (ids) {
    std::string_view rest = *ids;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      // A comma at 0 means an empty piece. With no comma left, npos passes this test too and
      // substr takes the whole remainder, so the last id is kept before the loop breaks.
      if (comma != 0) out.emplace_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return out;
  }
  for (const std::string& id : order) {
    const engine::Dict* r = record_of(records, id);
    if (!r || !r->is_object()) continue;
    if (engine::get_str(*r, "type", "active") != "active") continue;
    if (engine::get_str(*r, "category") == "passive") continue;
    out.push_back(id);
  }
  return out;
}

// Keeps passives too, unlike skill_list; only ids without an object record are left out. The
// fields set below replace those of the same name in the record.
engine::Dict skill_list_event(const std::vector<std::string>& order, const engine::Dict& records) {
  engine::Dict list = engine::Dict::array();
  for (const std::string& id : order) {
    const engine::Dict* r = record_of(records, id);
    if (!r || !r->is_object()) continue;
    engine::Dict e = *r;
    e["id"] = id;
    e["requiredClass"] = engine::get_str(*r, "class");
    const std::string mode = engine::get_str(*r, "targetMode");
    // Any mode other than ground or self, a missing one included, falls through to enemymonster.
    e["target"] = mode == "ground" ? "area" : mode == "self" ? "self" : "enemymonster";
    list.push_back(std::move(e));
  }
  return list;
}

engine::Dict cast_dict(const std::string& skill, const std::string& caster, const std::string& target,
                       const engine::Dict* record) {
  const engine::Dict empty = engine::Dict::object();
  const engine::Dict& r = record && record->is_object() ? *record : empty;
  const std::string category = engine::get_str(r, "category");
  engine::Dict d{{"skillId", skill}, {"casterName", caster}, {"currentMp", 80}, {"maxMp", 100}};
  // The category can override the mode: a buff whose targetMode is an enemy still counts as cast
  // on oneself and carries no target, hp or damage fields.
  const bool on_self = engine::get_str(r, "targetMode") == "self" || category == "buff" || category == "heal" ||
                       category == "summon";
  if (!on_self) {
    d["targetName"] = target;
    d["targetHp"] = 300;
    d["targetMaxHp"] = 400;
    // A debuff keeps its target fields but deals 0, so a cast on an enemy always has a damage key.
    d["damage"] = category == "debuff" ? 0 : 65;
  }
  if (category == "buff") d["buffDurationMs"] = 5000;
  if (category == "heal") d["heal"] = 80;
  // Only this test folds case, so "DoT" and "dot" both match; the categories above must be lower
  // case.
  if (lower(category) == "dot") {
    d["dotApplied"] = true;
    d["dotDurationMs"] = 4000;
  }
  return d;
}

// The tests are independent, so one node can raise several counters. Particles grow by the
// emitter's amount, not by one: an emitter set to 14 adds 14.
void count_node(const engine::Node& node, bench::CreationCounts& c) {
  ++c.nodes;
  if (auto* p = dynamic_cast<const engine::ParticleEmitter2D*>(&node)) c.particles += p->get_amount();
  if (auto* item = dynamic_cast<const engine::CanvasItem*>(&node); item && item->get_material()) ++c.shader_mats;
  if (dynamic_cast<const engine::Sprite2D*>(&node)) ++c.sprites;
  // Compares the reported class name exactly, so a subclass that reports another name is not
  // counted, whereas the casts above accept subclasses.
  if (node.get_class() == "Line2D") ++c.lines;
}

std::vector<std::string> row_keys() {
  return {"max_ms", "avg_ms", "cpu_ms", "nodes", "particles", "shader_mats", "sprites", "lines", "draw_max"};
}

engine::Dict hit_sound_info(const std::string& skill, const engine::Dict* record) {
  const engine::Dict empty = engine::Dict::object();
  const engine::Dict& r = record && record->is_object() ? *record : empty;
  return engine::Dict{{"skill_id", skill},
                      {"element", engine::get_str(r, "element", "none")},
                      {"category", engine::get_str(r, "category")},
                      {"own", true}};
}

engine::Dict leak_dot(const std::string& target, const std::string& caster) {
  return engine::Dict{{"target", target}, {"caster", caster}, {"amount", LEAK_DOT}, {"damageType", "poison"}};
}

// The names must match the literals compared in VfxPerfBench::_scen; a name without a branch there
// is passed over with no measurement.
const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> list = {{"rajada_1jog", "rajada"},
                                             {"mmo_20jog_20mob_dot", "mmo"},
                                             {"fx60_simultaneos", "fx60"},
                                             {"noite", "noite"}};
  return list;
}

// A plain substring test, so separators don't matter and the table's order wins: "noite,mmo" runs
// mmo first. An empty text keeps none.
std::vector<Scenario> chosen_scenarios(const std::optional<std::string>& only) {
  std::vector<Scenario> out;
  for (const Scenario& s : scenarios())
    if (!only || only->find(s.word) != std::string::npos) out.push_back(s);
  return out;
}

std::vector<std::string> heavy_skills(const std::vector<std::string>& skills, const std::optional<std::string>& heavy) {
  // With ids given, skill_list never looks at the order or the records, so empty ones will do.
  if (heavy) return skill_list({}, engine::Dict::object(), heavy);
  std::vector<std::string> out;
  // Fifteen skills give indexes 0, 7 and 14; no skills give an empty list, which _next_heavy
  // answers with an empty id.
  for (size_t i = 0; i < skills.size(); i += 7) out.push_back(skills[i]);
  return out;
}

std::string scenario_shot(const std::string& scenario, const std::string& tag) {
  return "qa_vfx_perf_" + scenario + tag + ".png";
}

engine::Dict passive_list(const std::string& element, bool learned) {
  return engine::Dict::array({engine::Dict{{"id", "pal_pas_x"},
                                           {"type", "passive"},
                                           {"category", "passive"},
                                           {"element", element},
                                           {"learned", learned},
                                           {"rank", 1},
                                           {"maxRank", 3}}});
}

// Only direct children count, plus the mark itself. A mark without children prints nodes=1
// part=-1, and a second child that is no particle emitter also leaves part at -1.
std::string passive_nodes_line(const engine::Node* mark) {
  int nodes = -1, part = -1;
  if (mark) {
    nodes = mark->get_child_count() + 1;
    if (mark->get_child_count() > 1)
      if (auto* p = dynamic_cast<const engine::ParticleEmitter2D*>(mark->get_child(1))) part = p->get_amount();
  }
  return "PASSIVE_MARK nodes=" + std::to_string(nodes) + " part=" + std::to_string(part);
}

// A first child that is not a canvas item reads as -1, the same as no child.
std::string passive_visible_line(const engine::Node* mark) {
  std::string v = "-1";
  if (mark && mark->get_child_count() > 0)
    if (auto* c = dynamic_cast<const engine::CanvasItem*>(mark->get_child(0))) v = c->is_visible() ? "true" : "false";
  return "PASSIVE_MARK_visible_after=" + v;
}

}  // namespace vfxperf

}  // namespace client::dev
