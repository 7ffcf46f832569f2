/*
 * Loads the effect tables and the fallback skill list from JSON, and answers which template,
 * element and variables a skill's metadata leads to. Tables are read on first use and kept in
 * DbState even if their file was absent, so later calls are plain lookups. resolve is the centre:
 * it tries the skill's own entry, then the id rules, then the routes, and fills variables still
 * open from the element tables and status_for. Status, targeting, radius, colour and error lookups
 * read the same loaded data.
 */
#include "client/vfx/vfx_db.h"

#include <algorithm>
#include <optional>

#include "client/vfx/vfx_color.h"
#include "engine/core/log.h"
#include "engine/core/regex.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {
namespace {

using engine::Dict;

// An unset optional means not read yet, which is different from read and found empty.
struct DbState {
  std::optional<Dict> data;
  std::optional<Dict> sprites;
  std::optional<Dict> fallback;  // id -> metadata record
  std::vector<std::string> fallback_ids;  // the skill file's, in its order
};

DbState& st() { return engine::services::state<DbState>(); }

std::optional<Dict> read_json(const char* path) {
  auto text = engine::vfs::read(path);
  if (!text) return std::nullopt;
  return engine::parse_json(*text);
}

// A missing file, broken JSON and a document that is not an object all come back as nullopt, so
// callers treat them alike.
std::optional<Dict> read_object(const char* path) {
  auto d = read_json(path);
  if (!d || !d->is_object()) return std::nullopt;
  return d;
}

Dict default_content() {
  Dict d = Dict::object();
  d["elements"] = Dict::object();
  d["templates"] = Dict::object();
  d["skills"] = Dict::object();
  d["anims"] = Dict::object();
  d["routes"] = Dict::array();
  d["id_rules"] = Dict::array();
  d["errors"] = Dict::array();
  d["fallback"] = VfxDb::DEFAULT_FALLBACK;
  return d;
}

// Merges one level deep: a key present in both keeps the value in into whole, even if from has
// more fields under it.
void merge_missing(Dict& into, const Dict& from) {
  if (!from.is_object()) return;
  if (!into.is_object()) into = Dict::object();
  for (auto it = from.begin(); it != from.end(); ++it)
    if (!into.contains(it.key())) into[it.key()] = it.value();
}

// The unsigned char parameter matters, since tolower is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool list_has(const Dict& list, const std::string& value) {
  if (!list.is_array()) return false;
  for (const auto& v : list)
    if (v.is_string() && v.get_ref<const std::string&>() == value) return true;
  return false;
}

// Text of a field that may come as a number (ids in the fallback files).
std::string text_of(const Dict& d, std::string_view key) {
  const Dict* v = engine::find(d, key);
  if (!v) return "";
  if (v->is_string()) return v->get<std::string>();
  // An id written as the number 12 and one written as "12" thus end up as the same key.
  if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
  if (v->is_number()) return v->dump();
  return "";
}

// Lowers the first letter alone: Buff becomes buff and DoT becomes doT, the spellings status_for
// compares with.
std::string category_of(std::string cat) {
  if (cat == "DoT") return "doT";
  if (!cat.empty()) cat[0] = char(std::tolower(static_cast<unsigned char>(cat[0])));
  return cat;
}

// Builds the table once from two files: the skill file's records first, then the levelling file's,
// which replace records of the same id. References to it stay valid because it is not rebuilt once
// set.
const Dict& fallback_table() {
  auto& s = st();
  if (s.fallback) return *s.fallback;
  Dict table = Dict::object();
  s.fallback_ids.clear();
  if (auto doc = read_object(VfxDb::FALLBACK_PATH)) {
    for (const auto& rec : engine::array_ref(*doc, "skills"))
      if (rec.is_object()) {
        const std::string id = text_of(rec, "id");
        // A repeated id keeps its first place in the list while its later record wins in the
        // table.
        if (!table.contains(id)) s.fallback_ids.push_back(id);
        table[id] = rec;
      }
  } else if (engine::vfs::exists(VfxDb::FALLBACK_PATH)) {
    // Reported when the file exists but holds no JSON object; an absent one passes silently.
    engine::log_error(std::string("SkillVfx: ") + VfxDb::FALLBACK_PATH + " inválido; nenhuma skill listada");
  }
  auto lv = read_json(VfxDb::FALLBACK_LEVELLING_PATH);
  if (!lv && engine::vfs::exists(VfxDb::FALLBACK_LEVELLING_PATH))
    engine::log_error(std::string("SkillVfx: ") + VfxDb::FALLBACK_LEVELLING_PATH + " inválido");
  if (lv && lv->is_array())
    for (const auto& rec : *lv) {
      if (!rec.is_object()) continue;
      Dict m = Dict::object();
      // The levelling file uses other field names and letter cases, so its records are rewritten
      // into the form that resolve reads.
      m["id"] = text_of(rec, "Id");
      m["name"] = engine::get_str(rec, "Name");
      m["category"] = category_of(engine::get_str(rec, "cat"));
      m["element"] = lower(engine::get_str(rec, "element"));
      m["class"] = lower(engine::get_str(rec, "cls"));
      m["target"] = lower(engine::get_str(rec, "target"));
      m["role"] = engine::get_str(rec, "Role");
      m["damageType"] = engine::get_str(rec, "DamageType");
      m["areaRadius"] = engine::get_float(rec, "AreaRadius");
      // Replaces the skill file's record as a whole instead of merging fields, and leaves
      // fallback_ids alone.
      table[text_of(rec, "Id")] = std::move(m);
    }
  if (table.empty()) table["_"] = Dict::object();
  s.fallback = std::move(table);
  return *s.fallback;
}

// A rule's `when`: every list it carries must hold the skill's value.
bool when_allows(const Dict& rule, const std::string& category, const std::string& role) {
  const Dict* when = engine::find(rule, "when");
  // A rule without conditions allows any skill, whereas a when that is not an object allows none.
  if (!when || when->empty()) return true;
  if (!when->is_object()) return false;
  for (auto [key, value] : {std::pair{"category", &category}, std::pair{"role", &role}}) {
    const Dict* list = engine::find(*when, key);
    // An absent key sets no condition; a key that is present without a usable list rejects the
    // skill.
    if (!when->contains(key)) continue;
    if (!list || !list->is_array() || !list_has(*list, *value)) return false;
  }
  return true;
}

// Values already set by the skill entry, rule or route win, so this must run after the template
// has been chosen.
void fill(Dict& vars, const char* key, Dict value) {
  if (!vars.contains(key)) vars[key] = std::move(value);
}

}  // namespace

const Dict& VfxDb::data() {
  auto& s = st();
  if (s.data) return *s.data;
  Dict d = Dict::object();
  if (auto main = read_object(DATA_PATH)) {
    d = std::move(*main);
    // The extra file is read if the main one is valid, and adds skills and templates the main file
    // lacks without overriding any.
    if (auto extra = read_object(DATA_EXTRA_PATH))
      for (const char* key : {"skills", "templates"})
        if (const Dict* part = engine::find(*extra, key); part && part->is_object()) {
          if (!d.contains(key) || !d[key].is_object()) d[key] = Dict::object();
          merge_missing(d[key], *part);
        }
  }
  // An empty document is treated like a missing one. The default content is stored too, so the
  // warning comes once per load.
  if (d.empty()) {
    engine::log_warning(std::string("SkillVfx: ") + DATA_PATH + " ausente ou inválido");
    d = default_content();
  }
  s.data = std::move(d);
  return *s.data;
}

const Dict& VfxDb::sprites() {
  auto& s = st();
  if (s.sprites) return *s.sprites;
  Dict table = Dict::object();
  if (auto main = read_object(SPRITES_PATH)) {
    table = std::move(*main);
    if (auto extra = read_object(SPRITES_EXTRA_PATH)) merge_missing(table, *extra);
  }
  if (table.empty()) {
    engine::log_warning(std::string("SkillVfx: ") + SPRITES_PATH + " ausente ou inválido; no sprite sheets");
    // The placeholder entry keeps the table from being empty; anyone walking over it will meet the
    // "_" key.
    table["_"] = Dict::object();
  }
  s.sprites = std::move(table);
  return *s.sprites;
}

// Earlier steps beat later ones: skill entry, id rules, routes, then the fallback template. Within
// rules and routes the first match ends the search, so their order in the data matters.
VfxDb::Resolved VfxDb::resolve(const Dict& meta) {
  const Dict& db = data();
  const std::string id = engine::get_str(meta, "id");
  const std::string category = engine::get_str(meta, "category");
  const std::string target = engine::get_str(meta, "target");
  const std::string role = engine::get_str(meta, "role");
  const std::string cls = lower(engine::get_str(meta, "class"));
  std::string element = engine::get_str(meta, "element", "none");
  const Dict& elements = engine::dict_ref(db, "elements");
  if (element.empty() || !elements.contains(element)) element = "none";

  std::string name;
  Dict vars = Dict::object();
  if (const Dict* ov = engine::find(engine::dict_ref(db, "skills"), id); ov && ov->is_object()) {
    name = engine::get_str(*ov, "template");
    // Taken as written, without the check against elements above; the lookups below have defaults
    // for an element they do not know.
    if (const Dict* e = engine::find(*ov, "element"); e && e->is_string()) element = e->get<std::string>();
    vars = engine::get_dict(*ov, "vars");
  }
  // A skill entry may set an element or vars and leave the template open. A rule or route that
  // matches then replaces those vars, but the element stays.
  if (name.empty())
    for (const auto& rule : engine::array_ref(db, "id_rules")) {
      if (!rule.is_object() || !when_allows(rule, category, role)) continue;
      // The default pattern cannot match a non-empty id, so a rule without "re" is passed over.
      if (!engine::regex::search(engine::get_str(rule, "re", "$^"), id)) continue;
      name = engine::get_str(rule, "template");
      vars = engine::get_dict(rule, "vars");
      break;
    }
  if (name.empty()) {
    const std::string damage = text_of(meta, "damageType");
    for (const auto& route : engine::array_ref(db, "routes")) {
      if (!route.is_object()) continue;
      auto agrees = [&](const char* key, const std::string& value, bool lowered) {
        // A field the route leaves out agrees with anything, so a broad route placed before a
        // specific one hides it.
        if (!route.contains(key)) return true;
        const std::string want = engine::get_str(route, key);
        return lowered ? lower(want) == lower(value) : want == value;
      };
      if (agrees("category", category, false) && agrees("element", element, false) &&
          agrees("target", target, true) && agrees("role", role, false) && agrees("damageType", damage, false) &&
          agrees("class", cls, true)) {
        name = engine::get_str(route, "template");
        vars = engine::get_dict(route, "vars");
        break;
      }
    }
  }
  // Applies whichever step chose nova, and comes before the existence check, so data without
  // nova_ground falls back as well.
  if (name == "nova" && targeting_mode(meta) == "ground") name = "nova_ground";
  const Dict& templates = engine::dict_ref(db, "templates");
  if (!templates.contains(name) || name.empty()) name = engine::get_str(db, "fallback", DEFAULT_FALLBACK);

  // Finds the element's row in one of the per-element tables; none_too allows the "none" row to
  // stand in when the element has none of its own.
  auto element_entry = [&](const char* table, bool none_too) -> const Dict* {
    const Dict& t = engine::dict_ref(db, table);
    if (const Dict* e = engine::find(t, element)) return e;
    return none_too ? engine::find(t, "none") : nullptr;
  };
  // status_for reads the element from meta, so an element set by the skill entry does not change
  // the status.
  fill(vars, "status", status_for(meta));
  {
    const Dict* a = element_entry("element_arrow", false);
    fill(vars, "arrow", a && a->is_string() ? *a : Dict("wood"));
    const Dict* p = element_entry("element_proj", true);
    fill(vars, "proj", p && p->is_string() ? *p : Dict("dw_magic_orb"));
    const Dict* t = element_entry("element_proj_tint", false);
    fill(vars, "ptint", t && t->is_string() ? *t : Dict(""));
  }
  static const Dict EMPTY = Dict::object();
  const Dict* imp = element_entry("element_impact", true);
  // A missing or malformed entry becomes an empty object, and the fields below then take their own
  // defaults one by one.
  const Dict& impact = imp && imp->is_object() ? *imp : EMPTY;
  fill(vars, "impact", engine::get_str(impact, "sprite", "ss_burst"));
  fill(vars, "itint", engine::get_str(impact, "tint", "c1"));
  fill(vars, "iscale", engine::get_float(impact, "scale", 1.3));
  fill(vars, "iadd", engine::get_bool(impact, "add", true));
  fill(vars, "impact2", engine::get_str(impact, "sprite2"));
  const Dict* zn = element_entry("element_zone", false);
  const Dict& zone = zn && zn->is_object() ? *zn : EMPTY;
  fill(vars, "zsprite", engine::get_str(zone, "sprite"));
  fill(vars, "ztint", engine::get_str(zone, "tint"));
  fill(vars, "zscale", engine::get_float(zone, "scale", 1.0));

  static const Dict EMPTY_TEMPLATE = Dict{{"layers", Dict::array()}};
  const Dict* tmpl = engine::find(templates, name);
  // The template pointer leads into the loaded data and is valid until reload; the static empty
  // template covers a name that is not in the table.
  return {name, tmpl ? tmpl : &EMPTY_TEMPLATE, element, std::move(vars)};
}

// Tries the status rules in order, then the element's status for lasting categories, then the
// category's default.
std::string VfxDb::status_for(const Dict& meta) {
  const Dict& db = data();
  const std::string id = engine::get_str(meta, "id");
  const std::string category = engine::get_str(meta, "category");
  for (const auto& rule : engine::array_ref(db, "status_rules")) {
    if (!rule.is_object()) continue;
    // Here when is a plain list of categories, unlike the object with category and role lists used
    // by the id rules.
    if (rule.contains("when") && !list_has(rule["when"], category)) continue;
    const Dict* re = engine::find(rule, "re");
    if (!re || !re->is_string()) continue;
    // The first matching pattern decides, even if its rule carries no status text.
    if (engine::regex::search(re->get<std::string>(), id)) return engine::get_str(rule, "status");
  }
  if (category == "doT" || category == "debuff" || category == "buff") {
    const std::string element = engine::get_str(meta, "element", "none");
    if (const Dict* s = engine::find(engine::dict_ref(db, "status_by_element"), element); s && s->is_string())
      return s->get<std::string>();
  }
  return engine::get_str(engine::dict_ref(db, "status_defaults"), category);
}

std::string VfxDb::targeting_mode(const Dict& meta) {
  const std::string mode = engine::get_str(meta, "targetMode");
  // An explicit mode wins over the lists and the target field, with "target" translated to
  // "single".
  if (!mode.empty()) return mode == "target" ? "single" : mode;
  const std::string id = engine::get_str(meta, "id");
  const Dict& targeting = engine::dict_ref(data(), "targeting");
  // An id found in both lists counts as ground, because that list is asked first.
  if (list_has(engine::array_ref(targeting, "ground_aoe"), id)) return "ground";
  if (list_has(engine::array_ref(targeting, "self_aoe"), id)) return "self";
  if (lower(engine::get_str(meta, "target")) == "area") return "ground";
  return "single";
}

double VfxDb::area_radius(const Dict& meta) {
  const double own = engine::get_float(meta, "areaRadius");
  // Zero or less means no radius of its own, so the search goes on to the per-skill table and then
  // the default.
  if (own > 0) return own;
  const Dict& targeting = engine::dict_ref(data(), "targeting");
  const Dict& radii = engine::dict_ref(targeting, "radii");
  const std::string id = engine::get_str(meta, "id");
  if (const Dict* r = engine::find(radii, id); r && r->is_number()) return r->get<double>();
  return engine::get_float(targeting, "default_radius", DEFAULT_RADIUS);
}

VfxDb::ElementColors VfxDb::element_colors(const std::string& element) {
  const Dict rec = element_colors_record(element);
  // The record carries all four keys as text, whatever the data holds, so these reads cannot miss.
  return {vfx::parse_color(rec["c1"].get<std::string>()), vfx::parse_color(rec["c2"].get<std::string>()),
          vfx::parse_color(rec["c3"].get<std::string>()), rec["p"].get<std::string>()};
}

Dict VfxDb::element_colors_record(const std::string& element) {
  const Dict& elements = engine::dict_ref(data(), "elements");
  static const Dict EMPTY = Dict::object();
  const Dict* e = engine::find(elements, element);
  // An unknown element borrows the "none" entry; colours missing there too come from the constants
  // below, field by field.
  if (!e || !e->is_object()) e = engine::find(elements, "none");
  const Dict& entry = e && e->is_object() ? *e : EMPTY;
  return Dict{{"c1", engine::get_str(entry, "c1", "#dfe3ea")},
              {"c2", engine::get_str(entry, "c2", "#ffffff")},
              {"c3", engine::get_str(entry, "c3", "#7d8494")},
              {"p", engine::get_str(entry, "p", "spark")}};
}

VfxDb::ErrorText VfxDb::error_text(const std::string& reason) {
  const std::string low = lower(reason);
  for (const auto& entry : engine::array_ref(data(), "errors")) {
    if (!entry.is_object()) continue;
    // Patterns are tried against the lowered reason, so they have to be written in lower case. An
    // entry without "re" matches anything and ends the search.
    if (!engine::regex::search(engine::get_str(entry, "re", ".*"), low)) continue;
    std::string text = engine::get_str(entry, "text", "$reason");
    // The search resumes behind the inserted reason, so a reason that itself contains "$reason" is
    // not expanded again and cannot loop forever. The 7 below is the placeholder's length.
    for (size_t at = text.find("$reason"); at != std::string::npos; at = text.find("$reason", at + reason.size()))
      text.replace(at, 7, reason);
    return {text, vfx::parse_color(engine::get_str(entry, "color", "#ff5a5a"))};
  }
  return {reason, engine::Color(1.0f, 0.35f, 0.35f)};
}

const std::vector<std::string>& VfxDb::fallback_ids() {
  // Called for its side effect: the list is filled while the table is built.
  fallback_table();
  return st().fallback_ids;
}

const Dict& VfxDb::fallback_records() { return fallback_table(); }

Dict VfxDb::fallback_meta(const std::string& skill_id) {
  const Dict& table = fallback_table();
  // An unknown id yields an empty object, which resolve can still work with.
  if (const Dict* rec = engine::find(table, skill_id); rec && rec->is_object()) return *rec;
  return Dict::object();
}

// Drops the effect data, to be read again on next use, and the compiled patterns that came with
// it. Sprites and fallback records stay as they are. References from data() and template pointers
// from resolve must not be used afterwards.
void VfxDb::reload() {
  st().data.reset();
  engine::regex::clear_cache();
}

Dict VfxDb::coverage(const std::vector<std::string>& ids) {
  Dict out = Dict::object();
  for (const auto& id : ids) {
    Dict meta = fallback_meta(id);
    // Set again because an unknown skill has empty metadata, while resolve needs the id for its
    // entry and pattern lookups.
    meta["id"] = id;
    out[id] = resolve(meta).name;
  }
  return out;
}

}  // namespace client
