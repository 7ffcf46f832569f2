// The crafting screen's recipe list: the count a press can make, the chip
// it opens on, the sort, each status, the rail threshold and the result line.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "client/windows/pets/pet_window_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using L = CraftListRules;

// The id and the name share one text, and level_ok is given by the caller instead of being worked
// out from the level, so a test can combine them freely.
RecipeRecord recipe(const char* name, int level, bool level_ok, bool can, const char* group = "material") {
  RecipeRecord r;
  r.id = r.name = name;
  r.level = level;
  r.level_ok = level_ok;
  r.can_craft = can;
  r.group = group;
  return r;
}

// Takes pairs of amount needed and amount held. Materials get the ids m0, m1 and so on but share
// the name "Tora". can_craft stays false, so a test that wants a ready recipe must set it.
RecipeRecord needing(std::vector<std::pair<int, int>> need_have, int64_t fee = 0) {
  RecipeRecord r = recipe("Tábua", 1, true, false);
  int i = 0;
  for (auto [need, have] : need_have) r.materials.push_back({"m" + std::to_string(i++), "Tora", need, have});
  r.fee = fee;
  return r;
}

TEST(CraftListRules, MaxCountBoundByMaterialsAndFee) {
  // The smaller bound wins: 10 held at 3 each allows 3, but 120 gold at a fee of 50 allows 2.
  // Without a fee the gold is not looked at, so zero gold still gives 3. A need of 0 is treated as
  // 1, which avoids a division by zero, and 900 held stops at the cap of 50.
  struct Case {
    const char* what;
    RecipeRecord r;
    int64_t gold, max;
  } cases[] = {
      {"fee 50 with 120 copper", needing({{3, 10}}, 50), 120, 2},
      {"no fee", needing({{3, 10}}), 0, 3},
      {"need 0 counts as 1", needing({{0, 7}}), 0, 7},
      {"capped", needing({{1, 900}}), 0, 50},
      {"none held", needing({{2, 1}}), 0, 0},
      {"64-bit gold", needing({{1, 40}}, 1), int64_t{1} << 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(L::max_count(c.r, c.gold), c.max);
  }
}

TEST(CraftListRules, AutoOpensOnWhatCanBeMadeAndSortsByState) {
  // With nothing craftable, "auto" would open on an empty list, so it falls back to "all". A group
  // named outright is kept as it is.
  std::vector<RecipeRecord> none = {recipe("B", 2, true, false), recipe("A", 9, false, false)};
  EXPECT_EQ(L::resolve_group("auto", none), "all");
  std::vector<RecipeRecord> rs = {recipe("Zeta", 5, true, false), recipe("Alfa", 12, false, false),
                                  recipe("Beta", 3, true, true, "tool"), recipe("Gama", 2, true, false),
                                  recipe("Aço", 2, true, false)};
  EXPECT_EQ(L::resolve_group("auto", rs), "avail");
  EXPECT_EQ(L::resolve_group("tool", rs), "tool");
  const auto names = [](const std::vector<RecipeRecord>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.name);
    return out;
  };
  EXPECT_EQ(names(L::filtered("auto", rs)), (std::vector<std::string>{"Beta"}));
  // Craftable recipes come first, then those within the player's level, then the locked ones. Beta
  // at level 3 therefore precedes the level 2 pair, and Alfa comes last in spite of its name. Aço
  // and Gama share a level and are ordered by name.
  EXPECT_EQ(names(L::filtered("all", rs)), (std::vector<std::string>{"Beta", "Aço", "Gama", "Zeta", "Alfa"}));
  EXPECT_EQ(names(L::filtered("material", rs)), (std::vector<std::string>{"Aço", "Gama", "Zeta", "Alfa"}));
}

TEST(CraftListRules, StatusFirstMatch) {
  // Two materials fall short here, so the status gives a count. In the next recipe just the first
  // does, and the status names it with the missing amount, 3 - 1 = 2.
  RecipeRecord two = needing({{3, 1}, {2, 0}});
  RecipeRecord one = needing({{3, 1}, {2, 5}});
  // The material is covered, 5 held for 1 needed, yet the recipe cannot be made; what is left to
  // blame is the fee.
  RecipeRecord fee = needing({{1, 5}}, 10);
  // Short of material as well as level, so the expected text proves that the level is checked
  // first.
  RecipeRecord low = needing({{3, 1}});
  low.level_ok = false;
  low.level = 8;
  RecipeRecord ready = needing({{1, 5}});
  ready.can_craft = true;
  struct Case {
    const char* what;
    RecipeRecord r;
    const char* status;
  } cases[] = {
      {"level", low, "Requer Marcenaria Nv 8"},  {"ready", ready, "Pronta para criar"},
      {"fee", fee, "Falta ouro para a taxa"},    {"two", two, "Falta 2 materiais"},
      {"one", one, "Falta: Tora x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(L::status(c.r, "Marcenaria"), c.status);
  }
}

TEST(CraftListRules, RailFromThreeCraftsThatAreNotGathering) {
  auto craft = [](const char* id, const char* kind) {
    CraftRecord c;
    c.id = id;
    c.kind = kind;
    return c;
  };
  // Gathering does not count towards the rail: the first list has three entries but two real
  // crafts and stays below the threshold.
  EXPECT_FALSE(L::rail_shown({craft("a", "craft"), craft("b", "craft"), craft("m", "gather")}));
  EXPECT_TRUE(L::rail_shown({craft("a", "craft"), craft("b", "craft"), craft("c", "craft")}));
  EXPECT_EQ(L::path_key("tabua", 4), "tabua|4");
}

TEST(CraftListRules, ResultLine) {
  // A run counts as complete when the crafted number reaches the requested one; the last case
  // gives no requested number and is still a success. A stop reason loses its final full stop
  // inside the brackets, and a missing one becomes "parou antes".
  struct Case {
    const char* data;
    bool ok;
    const char* text;
  } cases[] = {
      {R"({"items": [{"name": "Tábua", "quantity": 2}], "crafted": 2, "requested": 2, "xpGained": 30})", true,
       "Criado: 2x Tábua · +30 XP"},
      {R"({"items": [{"name": "Tábua", "quantity": 2}], "crafted": 2, "requested": 3, "xpGained": 30,
           "stopReason": "Faltou madeira."})",
       false, "Criados 2 de 3 (Faltou madeira): 2x Tábua · +30 XP"},
      {R"({"crafted": 0, "requested": 1})", false, "Criados 0 de 1 (parou antes): nada · +0 XP"},
      {R"({"items": [{"quantity": 1}, 5], "crafted": 1, "xpGained": 5, "levelsGained": 1})", true,
       "Criado: 1x ? · +5 XP · Nível do ofício subiu!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Starts inverted, so a result_text that left the flag untouched would fail the check in both
    // the success and the failure cases.
    bool ok = !c.ok;
    EXPECT_EQ(L::result_text(Dict::parse(c.data), ok), c.text);
    EXPECT_EQ(ok, c.ok);
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftListRules, MaterialCardsAndWhereToGetThem) {
  // Turns a craft id into its shown name and hands back any other id unchanged.
  const auto name = [](const std::string& id) { return id == "lenhador" ? std::string("Lenhador") : id; };
  MaterialSourceRecord all;
  all.gather = {{"lenhador", "floresta", 12}};
  all.factions = {"goblins", "lobos"};
  all.shops = {"Ferreiro"};
  // An answer that came back empty differs from no answer at all: this record says that no source
  // is known, while a material missing from the map is still waiting and shows no source line.
  MaterialSourceRecord none;
  none.answered = true;
  const std::map<std::string, MaterialSourceRecord> sources = {{"tora", all}, {"resina", none}};
  const StashMap stash = {{"tora", 5}};
  // The need is multiplied by the count, 2 x 4 = 8. What is in the bank is mentioned but not added
  // to the ratio: 8 in the bag and 5 in the bank would cover 10, yet the card says 8/10 and lists
  // the sources.
  struct Case {
    const char* what;
    RecipeMaterialRecord m;
    int count;
    const char* line;
    const char* ratio;
    const char* where;
  } cases[] = {
      {"enough for 4", {"prego", "Prego", 2, 10}, 4, "Precisa 8 · mochila 10", "10/8", ""},
      {"short, every source", {"tora", "Tora", 2, 8}, 5, "Precisa 10 · mochila 8 · banco 5", "8/10",
       "Onde conseguir: Lenhador em Floresta (12 nós) · Drop de Goblins, Lobos · Loja: Ferreiro"},
      {"short, none known", {"resina", "Resina", 1, 0}, 1, "Precisa 1 · mochila 0", "0/1",
       "Onde conseguir: sem fonte conhecida"},
      {"short, not asked yet", {"corda", "Corda", 3, 0}, 1, "Precisa 3 · mochila 0", "0/3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MaterialCardText t = CraftListRules::material_card(c.m, c.count, stash, sources, name);
    EXPECT_EQ(t.line, c.line);
    EXPECT_EQ(t.ratio, c.ratio);
    EXPECT_EQ(t.sources, c.where);
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftListRules, CreateBarFirstMatch) {
  RecipeRecord ready;
  ready.id = "tabua";
  ready.name = "Tábua";
  ready.craft = "marcenaria";
  ready.can_craft = true;
  ready.materials = {{"tora", "Tora", 2, 10}};
  // can_craft is still true in this copy, so the disabled button in the level case comes from
  // level_ok by itself.
  RecipeRecord low = ready;
  low.level_ok = false;
  low.level = 9;
  RecipeRecord short_of = ready;
  short_of.can_craft = false;
  short_of.materials = {{"tora", "Tora", 2, 1}};
  // The materials are enough but can_craft is false, which leaves gold as the missing part.
  RecipeRecord fee = ready;
  fee.can_craft = false;
  // The cases follow the order of the checks. The consultation case uses a recipe that is
  // otherwise ready, so the missing station alone decides it. A sync text replaces the label
  // whether or not the press is running, but the hint differs: checking the bag with the server
  // while busy, refreshing materials when not.
  struct Case {
    const char* what;
    RecipeRecord r;
    const char* station;
    int64_t max;
    bool busy;
    const char* sync;
    const char* label;
    const char* hint;
    bool enabled;
  } cases[] = {
      {"consultation", ready, "", 5, false, "", "Criar", "Use uma bancada de Marcenaria (Bancada de Marcenaria).", false},
      {"level", low, "marcenaria", 5, false, "", "Requer Nv 9", "Suba Marcenaria para criar.", false},
      {"material", short_of, "marcenaria", 0, false, "", "Falta material", "Junte o que falta para criar.", false},
      {"gold", fee, "marcenaria", 0, false, "", "Falta ouro", "Junte o que falta para criar.", false},
      {"busy", ready, "marcenaria", 5, true, "", "Criando…", "Criando Tábua x3…", false},
      {"confirming", ready, "marcenaria", 5, true, "Confirmando…", "Confirmando…",
       "Conferindo a mochila com o servidor…", false},
      {"syncing", ready, "marcenaria", 5, false, "Sincronizando…", "Sincronizando…", "Atualizando materiais…", false},
      {"ready", ready, "marcenaria", 5, false, "", "Criar x3", "Criar Tábua x3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count is 3 throughout, which is where "x3" in the busy and ready texts comes from.
    const CraftBar bar =
        CraftListRules::create_bar(c.r, c.station, "Marcenaria", "Bancada de Marcenaria", c.max, c.busy, c.sync, 3);
    EXPECT_EQ(bar.label, c.label);
    EXPECT_EQ(bar.hint, c.hint);
    EXPECT_EQ(bar.enabled, c.enabled);
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftListRules, ChipsCountEachGroupAndLightTheCurrentOne) {
  auto r = [](const char* group, bool can) {
    RecipeRecord x;
    x.group = group;
    x.can_craft = can;
    return x;
  };
  // A group without recipes gets no chip, while the first two chips appear even at zero. The pet
  // recipe is counted in the total of 3 but has no chip of its own. Refining comes before weapons
  // although the weapon is first in the list, so the order follows the group table.
  struct Case {
    const char* what;
    std::vector<RecipeRecord> recipes;
    const char* group;
    std::vector<std::string> labels;
    const char* on;
  } cases[] = {
      {"none craftable opens on all", {r("weapon", false), r("refine", false)}, "auto",
       {"Posso criar (0)", "Todas (2)", "Refino (1)", "Armas (1)"}, "all"},
      {"one craftable opens on avail", {r("weapon", true), r("weapon", false), r("pet", false)}, "auto",
       {"Posso criar (1)", "Todas (3)", "Armas (2)"}, "avail"},
      {"a group", {r("armor", false)}, "armor", {"Posso criar (0)", "Todas (1)", "Armaduras (1)"}, "armor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All lit chips are collected and compared with a list of one, so a second lit chip fails just
    // as a missing one does.
    std::vector<std::string> labels, on;
    for (const CraftChip& chip : CraftListRules::chips(c.group, c.recipes)) {
      labels.push_back(chip.label);
      if (chip.on) on.push_back(chip.key);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(on, std::vector<std::string>{c.on});
  }
  // Switching a group's chip off goes back to the full list, so the screen is not left without a
  // filter.
  EXPECT_EQ(CraftListRules::toggled("armor", false), "all");
  EXPECT_EQ(CraftListRules::groups().size(), 6u);
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftListRules, ContextLineStaysInsideTheLevel) {
  // The two last numbers are the total XP at which the level begins and ends; the line shows
  // progress between them and not the total.
  auto craft = [](const char* id, const char* name, int64_t xp, int64_t from, int64_t to) {
    CraftRecord c;
    c.id = id;
    c.name = name;
    c.level = 12;
    c.xp = xp;
    c.xp_current_level = from;
    c.xp_next_level = to;
    return c;
  };
  // 900 - 800 = 100 of 1100 - 800 = 300. XP below the start of the level shows as 0, not as a
  // negative number. A level with no span is given a span of 1 and the progress is capped to it,
  // so 5000 shows as 1/1. The second case has an empty name and still reads "Alquimia".
  struct Case {
    const char* what;
    CraftRecord c;
    const char* station;
    const char* line;
  } cases[] = {
      {"inside", craft("encantamento", "Encantamento", 900, 800, 1100), "", "Encantamento · Nv 12 · XP 100/300"},
      {"below", craft("alquimia", "", 10, 800, 1100), "", "Alquimia · Nv 12 · XP 0/300"},
      {"above, flat span", craft("alquimia", "Alquimia", 5000, 800, 800), "", "Alquimia · Nv 12 · XP 1/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CraftListRules::context_line(c.c, c.station), c.line);
  }
  // Standing at the craft's own station, the line opens with the station's title in place of the
  // craft's name; the XP part stays the same.
  const CraftRecord at = craft("encantamento", "Encantamento", 900, 800, 1100);
  EXPECT_EQ(CraftListRules::context_line(at, "encantamento"),
            CraftTables::station("encantamento")->title + std::string(" · Nv 12 · XP 100/300"));
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// The names the screen shows come from the crafting tables shared with the
// desktop window; held here to the words of the touch screen.
TEST(CraftScreenNames, GroupsStationsElementsAndStances) {
  const std::vector<std::pair<std::string, std::string>> groups = {
      {"refine", "Refino"}, {"tool", "Ferramentas"}, {"weapon", "Armas"}, {"armor", "Armaduras"},
      {"potion", "Consumíveis"}, {"enchant", "Pergaminhos"}};
  // Ids and labels are collected as pairs in table order, so a renamed label, a moved group and an
  // extra group all fail the same comparison.
  std::vector<std::pair<std::string, std::string>> shown;
  for (const GroupInfo& g : CraftListRules::groups()) shown.emplace_back(g.id, g.label);
  EXPECT_EQ(shown, groups) << "chip order, without the pets' own group";
  struct Station {
    const char* craft;
    const char* title;
  };
  for (const Station s : {Station{"ferraria", "Forja"}, Station{"marcenaria", "Bancada de Marcenaria"},
                          Station{"alfaiataria", "Mesa de Alfaiataria"}, Station{"joalharia", "Bancada de Joalharia"},
                          Station{"alquimia", "Mesa de Alquimia"}, Station{"culinaria", "Fogão de Culinária"},
                          Station{"encantamento", "Altar de Encantamento"}}) {
    SCOPED_TRACE(s.craft);
    // The lookup returns a pointer, so it is asserted before the title is read; an unknown craft
    // then stops the test here instead of crashing on the next line.
    ASSERT_NE(CraftTables::station(s.craft), nullptr);
    EXPECT_STREQ(CraftTables::station(s.craft)->title, s.title);
  }
  // Kept as a list and not as a map, so that the order of the elements is held as well as their
  // names.
  std::vector<std::pair<std::string, std::string>> elements;
  for (const auto& [id, name] : EnchantPageModel::elements()) elements.emplace_back(id, name);
  EXPECT_EQ(elements, (std::vector<std::pair<std::string, std::string>>{{"fire", "Fogo"},
                                                                         {"ice", "Gelo"},
                                                                         {"wind", "Vento"},
                                                                         {"poison", "Veneno"},
                                                                         {"lightning", "Raio"},
                                                                         {"holy", "Sagrado"},
                                                                         {"shadow", "Sombra"}}));
  // The id is what the rest of the program works with and the text is what the player reads; both
  // are compared, so a translation slipped into the id would be caught.
  std::vector<std::pair<std::string, std::string>> stances;
  for (const PetChoice& c : PetWindowModel::STANCES) stances.emplace_back(c.id, c.text);
  EXPECT_EQ(stances, (std::vector<std::pair<std::string, std::string>>{
                         {"follow", "Seguir"}, {"defend", "Defender"}, {"attack", "Atacar"}, {"passive", "Passivo"}}));
}

}  // namespace
}  // namespace client
