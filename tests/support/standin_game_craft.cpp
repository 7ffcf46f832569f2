// Crafting as the game server plays it: the hero's craft levels, a recipe
// book whose bag counts and "canCraft" follow the bag, material paths with
// bank counts and sources, crafts that spend materials and give the item,
// a refusal that names the station, and enchanting, imbuing and disassembly
// on the bag's gear. A hero entering gets the materials, scrolls, essences
// and gear to try every page.
#include <algorithm>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Answers the crafting messages from a fixed recipe book, the hero's bag and one CraftState shared
// by the handlers. Selecting a hero resets that state and stocks the bag; later requests look up a
// recipe or item, refuse with an error message or change the bag, and then send the whole bag
// again beside their result. Items are matched by template id, which for a product is also its
// recipe id, so one craft's output can feed the next and gear can be taken apart again. The bag
// belongs to the game and may be absent, so handlers check it first.
struct Mat {
  const char* id;
  const char* name;
  int need;
};

// A row of the book. Materials, experience and fee are for a single craft and get multiplied by
// the number made.
struct Recipe {
  const char* id;  // also the template id of what it makes
  const char* name;
  const char* craft;
  const char* group;
  int level, tier, xp, fee;
  std::vector<Mat> mats;
  // Empty means the product stacks like a material. The blade is in the "weapon" group but has no
  // slot, so it stacks.
  const char* slot = "";  // gear: its slot
  int yield = 1;
};

// Rows are filled by position, so a new field belongs at the end with a default, or every row
// shifts. Lookups take the first row with a matching id, so ids must be unique.
std::vector<Recipe> book() {
  std::vector<Recipe> b = {
      // The forge's chain: ore → bar → blade → sword, with a tool and armour.
      {"bar_t1", "Barra de Ferro", "ferraria", "refine", 1, 1, 8, 0, {{"ore_t1", "Minério de Ferro", 2}}},
      {"blade_t1", "Lâmina de Ferro", "ferraria", "weapon", 2, 1, 12, 0, {{"bar_t1", "Barra de Ferro", 2}}},
      {"sword_t1", "Espada de Ferro", "ferraria", "weapon", 3, 1, 20, 0,
       {{"blade_t1", "Lâmina de Ferro", 1}, {"plank_t1", "Tábua", 1}}, "weapon"},
      {"pickaxe_t1", "Picareta", "ferraria", "tool", 2, 1, 15, 0,
       {{"bar_t1", "Barra de Ferro", 3}, {"plank_t1", "Tábua", 1}}},
      {"helm_t1", "Elmo de Ferro", "ferraria", "armor", 2, 1, 18, 0, {{"bar_t1", "Barra de Ferro", 3}}, "helmet"},
      {"sword_t3", "Espada Longa", "ferraria", "weapon", 10, 3, 60, 0, {{"bar_t1", "Barra de Ferro", 6}}, "weapon"},
      {"gilded_t1", "Espada Dourada", "ferraria", "weapon", 1, 1, 25, 500000, {{"ore_t1", "Minério de Ferro", 1}},
       "weapon"},
      {"gold_bar_t1", "Barra de Ouro", "ferraria", "refine", 1, 1, 10, 0, {{"ore_t1", "Minério de Ferro", 1}}},
      // The carpenter's bench, the altar and the alchemy table.
      {"plank_t1", "Tábua", "marcenaria", "refine", 1, 1, 6, 0, {{"log_t1", "Tora", 2}}},
      {"bow_t1", "Arco Curto", "marcenaria", "weapon", 1, 1, 14, 0, {{"plank_t1", "Tábua", 3}}, "weapon"},
      {"scroll_enchant_t1", "Pergaminho de Encantamento", "encantamento", "enchant", 1, 1, 10, 0,
       {{"dust_t1", "Pó Arcano", 2}}},
      {"potion_health_t1", "Poção de Vida", "alquimia", "potion", 1, 1, 5, 0, {{"herb_t1", "Erva", 2}}},
  };
  // A chain deeper than the tree shows: each alloy from the next.
  static const char* alloy_ids[] = {"alloy_t1", "alloy_t2", "alloy_t3", "alloy_t4", "alloy_t5",
                                    "alloy_t6", "alloy_t7", "alloy_t8", "alloy_t9"};
  static const char* alloy_names[] = {"Liga Mestra", "Liga 2", "Liga 3", "Liga 4", "Liga 5",
                                      "Liga 6",      "Liga 7", "Liga 8", "Liga Bruta"};
  // Eight recipes from nine names, since each row reads entry i + 1. alloy_t1 needs alloy_t2, and
  // so on down to alloy_t8, which needs alloy_t9; that last one has no recipe and must come from
  // the bag.
  for (int i = 0; i < 8; ++i)
    b.push_back({alloy_ids[i], alloy_names[i], "ferraria", "refine", 1, 1, 5, 0, {{alloy_ids[i + 1], alloy_names[i + 1], 1}}});
  return b;
}

Dict craft(const char* id, const char* name, const char* kind, int level, int xp, int from, int to) {
  Dict c = Dict::object();
  c["id"] = id;
  c["name"] = name;
  c["kind"] = kind;
  c["level"] = level;
  c["xp"] = xp;
  c["xpCurrentLevel"] = from;
  c["xpNextLevel"] = to;
  return c;
}

struct CraftState {
  std::vector<Recipe> recipes = book();
  // Enough for a few enchantings of the tier-2 gear.
  int64_t gold = 25000;
  // Each level must equal 1 + xp / 100, the rule craft_start applies: 240 gives 3 and 150 gives 2.
  // A mismatch would show up as levels gained or lost on the first craft. Both maps need the same
  // keys, because made() reads them with at(), which throws on a missing one.
  std::map<std::string, int> level = {{"ferraria", 3}, {"marcenaria", 1}, {"encantamento", 2}, {"alquimia", 1}};
  std::map<std::string, int> xp = {{"ferraria", 240}, {"marcenaria", 20}, {"encantamento", 150}, {"alquimia", 0}};
  // Counts accepted enchantings and picks the scripted outcome of each.
  int enchant_turn = 0;
};

// An entry without a template id is known by its own id instead.
std::string tid_of(const Dict& e) {
  std::string t = get_str(e, "templateId");
  return t.empty() ? get_id_str(e, "id") : t;
}

// Adds up every stack of the template, so ice essences held as 3 and 4 count as 7. An entry with
// no quantity counts as one.
int have(const Dict& bag, const std::string& tid) {
  int n = 0;
  for (const Dict& e : bag)
    if (tid_of(e) == tid) n += get_int(e, "quantity", 1);
  return n;
}

// Takes `n` of a template from the bag's stacks.
void take(Dict& bag, const std::string& tid, int n) {
  // The index moves on only when the entry stays, because erasing brings the next one into its
  // place. Taking 5 from stacks of 3 and 4 removes the first and leaves 2 in the second. If the
  // bag holds too few, all of them go and nothing is reported, so callers that need the full
  // amount check with have() first.
  for (size_t i = 0; i < bag.size() && n > 0;) {
    Dict& e = bag[i];
    if (tid_of(e) != tid) {
      ++i;
      continue;
    }
    const int q = get_int(e, "quantity", 1);
    const int used = std::min(q, n);
    n -= used;
    if (q - used <= 0) {
      bag.erase(i);
    } else {
      e["quantity"] = q - used;
      ++i;
    }
  }
}

// Shared by every game in the process and never reset, so ids made here do not repeat when a hero
// enters again.
int next_item = 1;

Dict item(const std::string& tid, const std::string& name, int quantity, const char* slot = "",
          const char* rarity = "common") {
  Dict d = Dict::object();
  d["id"] = "it-c" + std::to_string(next_item++);
  d["templateId"] = tid;
  d["name"] = name;
  d["quantity"] = quantity;
  d["rarity"] = rarity;
  // The slot alone decides the type: none is a material, "weapon" a weapon, and any other slot
  // armour.
  d["itemTypeStr"] = *slot ? (std::string(slot) == "weapon" ? "weapon" : "armor") : "material";
  if (*slot) d["equipSlotStr"] = slot;
  return d;
}

// Stackable goods join the first stack of their template or start a new one. Gear gets one entry
// per piece, each with its own id, because enchanting, imbuing and disassembly pick an item by id.
void give(Dict& bag, const std::string& tid, const std::string& name, int n, const char* slot) {
  if (!*slot)
    for (Dict& e : bag)
      if (tid_of(e) == tid) {
        e["quantity"] = get_int(e, "quantity", 1) + n;
        return;
      }
  if (*slot)
    for (int i = 0; i < n; ++i) bag.push_back(item(tid, name, 1, slot));
  else
    bag.push_back(item(tid, name, n));
}

int affordable(const Recipe& r, const Dict& bag, const CraftState& s) {
  // A craft missing from the level map is not held back by level; recipes_of applies the same rule
  // to "levelOk".
  if (s.level.count(r.craft) && s.level.at(r.craft) < r.level) return 0;
  if (s.gold < r.fee) return 0;
  int n = 1 << 20;
  // The scarcest material sets the limit: 9 ore at 2 per bar allows 4 bars. Treating a need below
  // one as one avoids a division by zero, and a recipe with no materials keeps the large starting
  // value.
  for (const Mat& m : r.mats) n = std::min(n, have(bag, m.id) / std::max(m.need, 1));
  return n;
}

Dict recipes_of(const CraftState& s, const Dict& bag) {
  Dict list = Dict::array();
  for (const Recipe& r : s.recipes) {
    Dict d = Dict::object();
    d["id"] = r.id;
    d["output"] = r.id;
    d["name"] = r.name;
    d["group"] = r.group;
    d["craft"] = r.craft;
    d["level"] = r.level;
    d["tier"] = r.tier;
    d["xp"] = r.xp;
    d["yield"] = r.yield;
    // Left out when there is no fee, so a reader must take a missing field as free.
    if (r.fee) d["fee"] = r.fee;
    const auto lvl = s.level.find(r.craft);
    d["levelOk"] = lvl == s.level.end() || lvl->second >= r.level;
    // Also false when the level or gold is lacking: the gilded sword's fee of 500000 is far above
    // the starting 25000, however much ore is held.
    d["canCraft"] = affordable(r, bag, s) > 0;
    d["materials"] = Dict::array();
    for (const Mat& m : r.mats) {
      Dict md = Dict::object();
      md["id"] = m.id;
      md["name"] = m.name;
      md["need"] = m.need;
      md["have"] = have(bag, m.id);
      d["materials"].push_back(md);
    }
    list.push_back(d);
  }
  return list;
}

// A production craft: a level every 100 experience.
Dict made(const char* id, const char* name, const CraftState& s) {
  // Bounds are total experience, not progress within the level: level 3 runs from 200 to 300, and
  // 240 lies between them.
  const int level = s.level.at(id);
  return craft(id, name, "production", level, s.xp.at(id), (level - 1) * 100, level * 100);
}

// Used for both the recipe list and the craft result, so a client can redraw the page from either.
// The gathering crafts and tools are fixed; only the production crafts, recipes and gold follow
// the state.
void fill(Dict& m, const CraftState& s, const Dict& bag) {
  m["crafts"] = Dict::array({craft("mineracao", "Mineração", "gather", 4, 420, 300, 600),
                             craft("lenhador", "Lenhador", "gather", 2, 90, 50, 200),
                             craft("pesca", "Pesca", "gather", 1, 10, 0, 50),
                             craft("colheita", "Colheita", "gather", 1, 30, 0, 50),
                             made("ferraria", "Ferraria", s), made("marcenaria", "Marcenaria", s),
                             made("alquimia", "Alquimia", s), made("encantamento", "Encantamento", s)});
  m["recipes"] = recipes_of(s, bag);
  m["gold"] = s.gold;
  Dict tools = Dict::object();
  tools["pickaxe"] = 1;
  tools["hatchet"] = 0;
  tools["sickle"] = 0;
  tools["rod"] = 0;
  m["tools"] = tools;
}

// The three arrays are present even when empty, so an id with no known source still gets a
// complete entry.
Dict source(std::vector<std::tuple<const char*, const char*, int>> gather, std::vector<const char*> factions,
            std::vector<const char*> shops) {
  Dict s = Dict::object();
  s["gather"] = Dict::array();
  for (auto& [c, b, n] : gather) {
    Dict g = Dict::object();
    g["craft"] = c;
    g["biome"] = b;
    g["count"] = n;
    s["gather"].push_back(g);
  }
  s["factions"] = Dict::array();
  for (const char* f : factions) s["factions"].push_back(f);
  s["shops"] = Dict::array();
  for (const char* x : shops) s["shops"].push_back(x);
  return s;
}

}  // namespace

// The handlers keep the state alive through the shared pointer but hold the game by reference, so
// the game must outlive them.
void install_craft(StandinGame& g) {
  auto s = std::make_shared<CraftState>();
  // Builds the message from the bag as it is when called, so handlers call it after their last
  // change.
  auto bag_msg = [&g] {
    Dict m = StandinGame::msg("inventory_update");
    m["items"] = g.bag ? *g.bag : Dict::array();
    return m;
  };
  // After the items feature filled the bag: the crafting stock joins it.
  g.on("select_character", [&g, s, bag_msg](const Dict&) -> std::vector<Dict> {
    if (g.hero().empty() || !g.bag) return {};
    *s = CraftState{};
    Dict& bag = *g.bag;
    bag.push_back(item("ore_t1", "Minério de Ferro", 9));
    bag.push_back(item("log_t1", "Tora", 1));
    bag.push_back(item("herb_t1", "Erva", 4));
    bag.push_back(item("alloy_t9", "Liga Bruta", 1));
    // Four scrolls cover one full round of the four enchanting outcomes on tier-2 gear.
    bag.push_back(item("scroll_enchant_t2", "Pergaminho de Encantamento T2", 4));
    bag.push_back(item("scroll_enchant_protect_t2", "Pergaminho de Proteção T2", 1));
    bag.push_back(item("essence_ice", "Essência de Gelo", 3));
    // A second stack of the same essence on purpose of count: pushed directly rather than through
    // give(), which would have merged it, so totals must be added across stacks.
    bag.push_back(item("essence_ice", "Essência de Gelo", 4));
    bag.push_back(item("essence_fire", "Essência de Fogo", 2));
    Dict runic = item("sword_t2", "Espada Rúnica", 1, "weapon", "epic");
    runic["upgradeLevel"] = 4;
    bag.push_back(runic);
    bag.push_back(item("helm_t1", "Elmo de Ferro", 1, "helmet", "rare"));
    bag.push_back(item("sword_t1", "Espada de Ferro", 1, "weapon"));
    return {bag_msg()};
  });
  g.on("craft_recipes_request", [&g, s](const Dict&) -> std::vector<Dict> {
    Dict m = StandinGame::msg("craft_recipes");
    fill(m, *s, g.bag ? *g.bag : Dict::array());
    return {m};
  });
  g.on("craft_path_request", [](const Dict& req) -> std::vector<Dict> {
    Dict m = StandinGame::msg("craft_path");
    // These bank counts are fixed and separate from the bag; crafting does not draw on them.
    Dict stash = Dict::object();
    stash["ore_t1"] = 6;
    stash["log_t1"] = 2;
    m["stash"] = stash;
    Dict sources = Dict::object();
    for (const Dict& id : array_ref(req, "ids")) {
      // Other kinds of value are skipped before the typed read below, so one bad entry does not
      // spoil the answer.
      if (!id.is_string()) continue;
      const std::string k = id.get<std::string>();
      if (k == "ore_t1") sources[k] = source({{"mineracao", "rocky_hills", 3}}, {"goblin_miners"}, {});
      else if (k == "log_t1") sources[k] = source({{"lenhador", "old_forest", 5}}, {}, {"Loja do Carpinteiro"});
      else if (k == "herb_t1") sources[k] = source({{"colheita", "green_fields", 4}}, {}, {});
      else if (k == "dust_t1") sources[k] = source({}, {"wisp_circle"}, {"Loja Arcana"});
      else sources[k] = source({}, {}, {});  // nothing known
    }
    m["sources"] = sources;
    return {m};
  });
  g.on("craft_start", [&g, s, bag_msg](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "recipeId");
    // A missing, zero or negative count is treated as one.
    const int count = std::max(get_int(req, "count", 1), 1);
    auto it = std::find_if(s->recipes.begin(), s->recipes.end(), [&](const Recipe& r) { return id == r.id; });
    Dict error = StandinGame::msg("craft_error");
    if (it == s->recipes.end() || !g.bag) {
      error["reason"] = "Receita desconhecida.";
      return {error};
    }
    // Tested before the materials, so the refusal comes even though the starting ore covers the
    // recipe and the book lists it as craftable.
    if (id == "gold_bar_t1") {
      // The one refusal about the station.
      error["reason"] = "Você precisa estar perto de uma Forja de ouro.";
      error["needStation"] = true;
      return {error};
    }
    Dict& bag = *g.bag;
    // A request may be met in part: asking for 10 bars with 9 ore makes 4 and uses 8. The result
    // reports both numbers as "crafted" and "requested".
    const int made = std::min(count, affordable(*it, bag, *s));
    // Zero also covers a level or fee that falls short, and the same reason is given for those.
    if (made <= 0) {
      error["reason"] = "Materiais insuficientes.";
      return {error};
    }
    for (const Mat& m : it->mats) take(bag, m.id, m.need * made);
    give(bag, it->id, it->name, made * it->yield, it->slot);
    s->gold -= it->fee * made;
    const int before = s->level[it->craft];
    s->xp[it->craft] += it->xp * made;
    // Recomputed from total experience, so a large batch can gain several levels. Four pickaxes at
    // 15 each take 240 to 300, which is level 4, one gained.
    s->level[it->craft] = 1 + s->xp[it->craft] / 100;
    Dict r = StandinGame::msg("craft_result");
    // Filled after the bag, gold and levels have changed, so the recipes show what can be made
    // now.
    fill(r, *s, bag);
    Dict made_item = Dict::object();
    made_item["name"] = it->name;
    made_item["quantity"] = made * it->yield;
    r["items"] = Dict::array({made_item});
    r["xpGained"] = it->xp * made;
    r["levelsGained"] = s->level[it->craft] - before;
    r["craft"] = it->craft;
    r["craftLevel"] = s->level[it->craft];
    r["crafted"] = made;
    r["requested"] = count;
    return {bag_msg(), r};
  });
  g.on("enchant_item", [&g, s, bag_msg](const Dict& req) -> std::vector<Dict> {
    Dict error = StandinGame::msg("enchant_error");
    if (!g.bag) return {};
    Dict& bag = *g.bag;
    const std::string id = get_id_str(req, "itemId");
    // The bag's size stands for "not found", as no valid index can equal it.
    size_t at = bag.size();
    for (size_t i = 0; i < bag.size(); ++i)
      if (get_id_str(bag[i], "id") == id) at = i;
    if (at == bag.size()) {
      error["reason"] = "Item não encontrado.";
      return {error};
    }
    const std::string tid = get_str(bag[at], "templateId");
    // The tier is whatever follows the last "_t": "sword_t2" gives "2". A template without that
    // mark gives an empty tier, and the search for its scroll then normally ends in the refusal
    // below.
    const std::string tier = tid.substr(tid.rfind("_t") == std::string::npos ? tid.size() : tid.rfind("_t") + 2);
    if (have(bag, "scroll_enchant_t" + tier) <= 0) {
      error["reason"] = "Sem pergaminho do tier.";
      return {error};
    }
    const bool protect = get_bool(req, "protect");
    const int level = get_int(bag[at], "upgradeLevel", 0);
    Dict r = StandinGame::msg("enchant_result");
    // Success, a reset, a broken item and a protected failure, in turn.
    const int turn = s->enchant_turn++ % 4;
    r["before"] = level;
    if (turn == 0) {
      r["success"] = true;
      r["after"] = level + 1;
      r["xpGained"] = 20;
      bag[at]["upgradeLevel"] = level + 1;
    } else if (turn == 1) {
      // The upgrade goes back to zero whatever it was; "before" still tells the old level.
      r["reset"] = true;
      bag[at]["upgradeLevel"] = 0;
    } else if (turn == 2) {
      r["destroyed"] = true;
      // From here `at` no longer points to this item. The tier was copied out earlier, so the
      // scroll can still be found.
      bag.erase(at);
    } else {
      r["protectUsed"] = protect;
      // This is the only outcome that looks at the protection request; the reset and the break go
      // ahead regardless of it.
      if (protect) take(bag, "scroll_enchant_protect_t" + tier, 1);
    }
    // The scroll is spent on every outcome. It must come after the writes to bag[at], since using
    // up a stack erases it and can shift the item's index.
    take(bag, "scroll_enchant_t" + tier, 1);
    return {r, bag_msg()};
  });
  g.on("imbue_item", [&g, bag_msg](const Dict& req) -> std::vector<Dict> {
    if (!g.bag) return {};
    Dict& bag = *g.bag;
    const std::string id = get_id_str(req, "itemId"), element = get_str(req, "element");
    const char* names[][2] = {{"fire", "Fogo"}, {"ice", "Gelo"},   {"wind", "Vento"},  {"poison", "Veneno"},
                              {"lightning", "Raio"}, {"holy", "Sagrado"}, {"shadow", "Sombra"}};
    std::string name;
    for (auto& n : names)
      if (element == n[0]) name = n[1];
    Dict error = StandinGame::msg("imbue_error");
    // An unknown element leaves the name empty and gets the same refusal as too few essences.
    if (name.empty() || have(bag, "essence_" + element) < 2) {
      error["reason"] = "Essências insuficientes.";
      return {error};
    }
    for (Dict& e : bag)
      if (get_id_str(e, "id") == id) e["element"] = element;
    // The two may come from different stacks. With ice at 3 and 4, the second imbuing takes the
    // last of the first stack and one of the other, leaving 3.
    take(bag, "essence_" + element, 2);
    Dict r = StandinGame::msg("imbue_result");
    r["name"] = name;
    r["cost"] = 2;
    r["xpGained"] = 8;
    return {r, bag_msg()};
  });
  g.on("disassemble_item", [&g, s, bag_msg](const Dict& req) -> std::vector<Dict> {
    Dict error = StandinGame::msg("disassemble_error");
    if (!g.bag) return {};
    Dict& bag = *g.bag;
    const std::string id = get_id_str(req, "itemId");
    for (size_t i = 0; i < bag.size(); ++i) {
      if (get_id_str(bag[i], "id") != id) continue;
      const std::string tid = get_str(bag[i], "templateId");
      auto it = std::find_if(s->recipes.begin(), s->recipes.end(), [&](const Recipe& r) { return tid == r.id; });
      // Gear without a recipe, such as the tier-2 sword, leaves the loop for the shared refusal at
      // the end, which an unknown id also reaches.
      if (it == s->recipes.end()) break;
      // The template id was copied before this, and the handler returns inside the loop, so the
      // shifted indexes are not used again.
      bag.erase(i);
      Dict mats = Dict::object();
      for (const Mat& m : it->mats) {
        // Gives back two fifths of each material, rounded up: a need of 1 returns 1, 3 returns 2
        // and 6 returns 3. An iron helm therefore yields 2 bars.
        const int back = std::max(1, (m.need * 2 + 4) / 5);
        mats[m.id] = back;
        // The empty slot makes the returned material join an existing stack.
        give(bag, m.id, m.name, back, "");
      }
      Dict r = StandinGame::msg("disassemble_result");
      r["materials"] = mats;
      r["xpGained"] = 15;
      return {r, bag_msg()};
    }
    error["reason"] = "Este item não pode ser desmontado aqui.";
    return {error};
  });
}

}  // namespace engine::test
