/*
 * Turns crafting messages into typed records and holds the fixed tables of crafts, stations, tools
 * and groups. Each public reader makes one Faults object and passes it down through the record and
 * field helpers, which note what is wrong and carry on with a default or skip the entry. The noted
 * faults are logged when the reader returns. Top-level fields of CraftData stay unset when absent
 * or of the wrong type, so the caller can tell "no news" from an empty list. The tables are built
 * on first use and looked up by id.
 */
#include "client/windows/crafting/craft_records.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// The faults of one message, each logged once when the message is read.
class Faults {
 public:
  explicit Faults(std::string type) : _type(std::move(type)) {}
  // Logging in the destructor covers each return path of a reader. The set folds repeats, so ten
  // recipes with a bad level give one line.
  ~Faults() {
    for (const std::string& f : _seen) engine::log_warning("[CraftingWindow] " + _type + ": " + f);
  }
  void add(const char* what) { _seen.insert(what); }

 private:
  std::string _type;
  std::set<std::string> _seen;
};

bool wrong_type(const Dict& d, std::string_view key, bool number) {
  const Dict* v = engine::find(d, key);
  if (!v) return false;
  return number ? !v->is_number() : false;
}

// The fault is only noted and the getter still runs, giving the default for a wrong type, so one
// bad field does not lose the record. An absent key is no fault.
int int_field(const Dict& d, std::string_view key, int def, Faults& f) {
  if (wrong_type(d, key, true)) f.add("campo numérico de outro tipo");
  return engine::get_int(d, key, def);
}

int64_t int64_field(const Dict& d, std::string_view key, int64_t def, Faults& f) {
  if (wrong_type(d, key, true)) f.add("campo numérico de outro tipo");
  return engine::get_int64(d, key, def);
}

bool bool_field(const Dict& d, std::string_view key, bool def, Faults& f) {
  const Dict* v = engine::find(d, key);
  if (v && !v->is_boolean()) f.add("campo lógico de outro tipo");
  return engine::get_bool(d, key, def);
}

std::string str_field(const Dict& d, std::string_view key, Faults& f, std::string_view def = "") {
  const Dict* v = engine::find(d, key);
  if (v && !v->is_string()) {
    // Ids may come as numbers; anything else is a fault.
    if (v->is_number()) return engine::get_id_str(d, key, def);
    f.add("campo de texto de outro tipo");
  }
  return engine::get_str(d, key, def);
}

// With no fields at all this gives a level 1 craft whose bar runs from 0 to 1, the same defaults
// as the struct's own.
CraftRecord craft_of(const Dict& d, Faults& f) {
  CraftRecord c;
  c.id = str_field(d, "id", f);
  c.name = str_field(d, "name", f);
  c.kind = str_field(d, "kind", f);
  c.level = int_field(d, "level", 1, f);
  c.xp = int64_field(d, "xp", 0, f);
  c.xp_current_level = int64_field(d, "xpCurrentLevel", 0, f);
  c.xp_next_level = int64_field(d, "xpNextLevel", 1, f);
  return c;
}

RecipeRecord recipe_of(const Dict& d, Faults& f) {
  RecipeRecord r;
  r.id = str_field(d, "id", f);
  r.output = str_field(d, "output", f);
  r.name = str_field(d, "name", f);
  r.group = str_field(d, "group", f);
  r.craft = str_field(d, "craft", f);
  r.level = int_field(d, "level", 1, f);
  r.tier = int_field(d, "tier", 1, f);
  r.xp = int_field(d, "xp", 0, f);
  r.yield = int_field(d, "yield", 1, f);
  r.fee = int64_field(d, "fee", 0, f);
  // The two flags default in opposite ways: when the message is silent the level counts as met,
  // but crafting stays off.
  r.level_ok = bool_field(d, "levelOk", true, f);
  r.can_craft = bool_field(d, "canCraft", false, f);
  const Dict* mats = engine::find(d, "materials");
  // A materials field of another type leaves the list empty and keeps the recipe; a bad entry
  // inside a proper list costs just that entry.
  if (mats && !mats->is_array()) f.add("lista de materiais de outro tipo");
  if (mats && mats->is_array())
    for (const Dict& m : *mats) {
      if (!m.is_object()) {
        f.add("material que não é registro");
        continue;
      }
      RecipeMaterialRecord rm;
      rm.id = str_field(m, "id", f);
      rm.name = str_field(m, "name", f);
      rm.need = int_field(m, "need", 1, f);
      rm.have = int_field(m, "have", 0, f);
      r.materials.push_back(std::move(rm));
    }
  return r;
}

std::map<std::string, int> count_map(const Dict& d, Faults& f) {
  std::map<std::string, int> out;
  if (!d.is_object()) return out;
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!it.value().is_number()) {
      f.add("contagem que não é número");
      // The key stays with 0 instead of being dropped, so a tool with a bad tier still appears, as
      // one the player does not have.
      out[it.key()] = 0;
      continue;
    }
    // Read as 64 bits and then brought into the range of int, so a huge count ends at the limit
    // instead of wrapping.
    out[it.key()] = engine::clamp_to_int(engine::as_int64(it.value(), 0));
  }
  return out;
}

std::vector<std::string> text_list(const Dict& d, std::string_view key, Faults& f) {
  std::vector<std::string> out;
  const Dict* v = engine::find(d, key);
  // An absent list is silent and one of another type is a fault; both come back empty.
  if (!v) return out;
  if (!v->is_array()) {
    f.add("lista de outro tipo");
    return out;
  }
  for (const Dict& e : *v) {
    if (e.is_string()) out.push_back(e.get<std::string>());
    else f.add("entrada de lista que não é texto");
  }
  return out;
}

}  // namespace

std::string RecipeMaterialRecord::label() const {
  if (!name.empty()) return name;
  if (!id.empty()) return id;
  return "?";
}

// Reads one record with its own Faults. Called in a loop it would log once per record, which is
// why the message readers call craft_of with a shared object instead.
CraftRecord read_craft(const Dict& d) {
  Faults f("craft");
  return craft_of(d, f);
}

RecipeRecord read_recipe(const Dict& d) {
  Faults f("recipe");
  return recipe_of(d, f);
}

CraftData read_craft_data(const Dict& msg) {
  // Two message types share this reader, so the log line takes its name from the message itself.
  Faults f(engine::get_str(msg, "type", "craft_recipes"));
  CraftData out;
  if (const Dict* crafts = engine::find(msg, "crafts")) {
    if (!crafts->is_array()) {
      f.add("\"crafts\" não é lista");
    } else {
      // Set before the loop, so an empty list arrives as a present, empty value, while an absent
      // or wrong-typed one stays unset.
      out.crafts.emplace();
      for (const Dict& c : *crafts) {
        if (c.is_object()) out.crafts->push_back(craft_of(c, f));
        else f.add("ofício que não é registro");
      }
    }
  }
  if (const Dict* recipes = engine::find(msg, "recipes")) {
    if (!recipes->is_array()) {
      f.add("\"recipes\" não é lista");
    } else {
      out.recipes.emplace();
      for (const Dict& r : *recipes) {
        if (r.is_object()) out.recipes->push_back(recipe_of(r, f));
        else f.add("receita que não é registro");
      }
    }
  }
  if (const Dict* gold = engine::find(msg, "gold")) {
    // A negative amount is raised to 0; a value that is no number leaves gold unset.
    if (gold->is_number()) out.gold = std::max<int64_t>(0, engine::as_int64(*gold, 0));
    else f.add("\"gold\" não é número");
  }
  if (const Dict* tools = engine::find(msg, "tools")) {
    if (tools->is_object()) out.tools = count_map(*tools, f);
    else f.add("\"tools\" não é registro");
  }
  return out;
}

CraftPathData read_craft_path(const Dict& msg) {
  Faults f("craft_path");
  CraftPathData out;
  if (const Dict* stash = engine::find(msg, "stash")) {
    if (stash->is_object()) out.stash = count_map(*stash, f);
    else f.add("\"stash\" não é registro");
  }
  if (const Dict* sources = engine::find(msg, "sources"); sources && sources->is_object()) {
    for (auto it = sources->begin(); it != sources->end(); ++it) {
      const Dict& s = it.value();
      if (!s.is_object()) {
        f.add("fonte que não é registro");
        continue;
      }
      MaterialSourceRecord rec;
      // Tests for the keys, not for what they hold: an entry with an empty "shops" list is
      // answered. CraftTree::source_text relies on this to tell a source still loading from one
      // that is not known.
      rec.answered = engine::has(s, "gather") || engine::has(s, "factions") || engine::has(s, "shops");
      if (const Dict* gather = engine::find(s, "gather"); gather && gather->is_array())
        for (const Dict& g : *gather) {
          if (!g.is_object()) {
            f.add("nó de coleta que não é registro");
            continue;
          }
          // The braces fill GatherSource by position, so craft, biome and count must keep the
          // order in which the struct declares them.
          rec.gather.push_back({str_field(g, "craft", f), str_field(g, "biome", f), int_field(g, "count", 0, f)});
        }
      rec.factions = text_list(s, "factions", f);
      rec.shops = text_list(s, "shops", f);
      out.sources[it.key()] = std::move(rec);
    }
  }
  return out;
}

// ---- tables

const std::vector<std::string>& CraftTables::craft_ids() {
  // A function static is built on the first call and lives to the end of the program, so the
  // references and pointers handed out by these tables stay valid.
  static const std::vector<std::string> ids = {"mineracao", "lenhador",    "pesca",     "colheita",
                                               "ferraria",  "marcenaria",  "alfaiataria", "joalharia",
                                               "alquimia",  "culinaria",   "encantamento"};
  return ids;
}

const std::vector<std::string>& CraftTables::gather_ids() {
  static const std::vector<std::string> ids = {"mineracao", "lenhador", "pesca", "colheita"};
  return ids;
}

bool CraftTables::has_icon(std::string_view craft) {
  const auto& ids = craft_ids();
  return std::find(ids.begin(), ids.end(), craft) != ids.end();
}

// An id outside craft_ids gives an empty string and not a path to an image that may not exist. A
// new craft therefore needs its id in that list before its icon shows.
std::string CraftTables::icon_path(std::string_view craft) {
  return has_icon(craft) ? "assets/ui/crafts/" + std::string(craft) + ".png" : std::string();
}

const std::vector<StationInfo>& CraftTables::stations() {
  static const std::vector<StationInfo> rows = {
      {"ferraria", "Forja",
       "Forja do ferreiro (uma em cada vila). Aqui: barras (refino), armas e armaduras de metal e as ferramentas "
       "Picareta, Machado e Foice."},
      {"marcenaria", "Bancada de Marcenaria",
       "Guilda dos Ofícios. Aqui: tábuas (refino), armas de madeira e a Vara de Pesca."},
      {"alfaiataria", "Mesa de Alfaiataria",
       "Guilda dos Ofícios. Aqui: tecido e couro (refino), roupas, armaduras leves e armas de pano."},
      {"joalharia", "Bancada de Joalharia", "Guilda dos Ofícios. Aqui: gemas lapidadas (refino) e joias."},
      {"alquimia", "Mesa de Alquimia", "Guilda dos Ofícios. Aqui: poções feitas com ervas colhidas."},
      {"culinaria", "Fogão de Culinária", "Guilda dos Ofícios. Aqui: pratos feitos com carne, peixe e ervas."},
      {"encantamento", "Altar de Encantamento",
       "Guilda dos Ofícios. Aqui: encantar (+0 a +10), imbuir e fazer pergaminhos de encantamento."},
  };
  return rows;
}

// Null means the craft has no station of its own, as with the gathering craft "pesca"; callers
// must test for it. The comparison is by text, since one side is a string_view.
const StationInfo* CraftTables::station(std::string_view craft) {
  for (const StationInfo& s : stations())
    if (craft == s.craft) return &s;
  return nullptr;
}

std::string CraftTables::station_title(std::string_view craft) {
  const StationInfo* s = station(craft);
  return s ? std::string(s->title) : craft_title_case(craft);
}

std::string CraftTables::station_description(std::string_view craft) {
  const StationInfo* s = station(craft);
  return s ? std::string(s->description) : std::string();
}

// An empty id stands for no particular station and gets all four gathering crafts. A station other
// than the two named, such as "alquimia", gets none.
std::vector<std::string> CraftTables::gather_at(std::string_view station) {
  if (station == "ferraria") return {"mineracao", "lenhador", "colheita"};
  if (station == "marcenaria") return {"pesca", "lenhador"};
  if (station.empty()) return gather_ids();
  return {};
}

const std::vector<ToolInfo>& CraftTables::tools() {
  // The last column repeats titles from stations() as plain text, so renaming a station there
  // means changing it here as well.
  static const std::vector<ToolInfo> rows = {
      {"pickaxe", "Picareta", "Picareta", "minérios", "Forja"},
      {"hatchet", "Machado", "Machado", "árvores", "Forja"},
      {"sickle", "Foice", "Foice", "ervas", "Forja"},
      {"rod", "Vara", "Vara de Pesca", "peixes", "Bancada de Marcenaria"},
  };
  return rows;
}

const ToolInfo* CraftTables::tool(std::string_view kind) {
  for (const ToolInfo& t : tools())
    if (kind == t.kind) return &t;
  return nullptr;
}

const std::vector<GroupInfo>& CraftTables::groups() {
  static const std::vector<GroupInfo> rows = {{"refine", "Refino"},      {"tool", "Ferramentas"},
                                              {"weapon", "Armas"},       {"armor", "Armaduras"},
                                              {"potion", "Consumíveis"}, {"enchant", "Pergaminhos"},
                                              {"pet", "Pets"}};
  return rows;
}

// Compares ids and not labels: "tool" is a group, "Ferramentas" is not.
bool CraftTables::is_group(std::string_view id) {
  for (const GroupInfo& g : groups())
    if (id == g.id) return true;
  return false;
}

std::string craft_title_case(std::string_view id) { return engine::title_case(id); }
std::string prettify(std::string_view id) { return engine::title_case(id); }

CraftXpBar craft_xp_bar(const CraftRecord& c) {
  CraftXpBar b;
  // With a level running from 100 to 250 and 175 experience, max is 150 and value 75. When both
  // bounds are equal max becomes 1, which keeps a caller that divides by it from dividing by zero.
  b.max = std::max<int64_t>(c.xp_next_level - c.xp_current_level, 1);
  b.value = std::clamp<int64_t>(c.xp - c.xp_current_level, 0, b.max);
  return b;
}

}  // namespace client
