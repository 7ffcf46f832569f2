/*
 * Drives the craft window's model and its recipe detail from outside: tests feed in server
 * messages, imitate the player with station uses and button presses, then read back view data and
 * the recorded requests. Time is a fake clock that moves only when a test advances it, and timers
 * act at the update that follows. The window starts in consultation, a station use binds it to one
 * craft, and closing undoes that. The detail tests follow a craft from press to answer, then a
 * whole chain in which each answer leads to the next request.
 */
#include "client/windows/crafting/craft_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/tokens/palette.h"
#include "craft_fixture.h"
#include "engine/core/clock.h"

namespace client {
namespace {

using test::mat;
using test::recipe;
using test::recipes_msg;

// Members are built in this order and destroyed in reverse, so the recorders and the fake clock
// exist before the model and outlast it.
struct WindowFixture {
  test::RecordingRequests sent;
  test::MemoryTips tips;
  engine::FakeClock clock;
  engine::ClockOverride clock_guard{clock};
  CraftWindowModel w{sent, tips};

  // The crafts may be left out: tests that send recipes alone still see Ferraria at level 5, which
  // recipes_msg supplies.
  void answer(std::vector<engine::Dict> recipes, std::vector<engine::Dict> crafts = {}) {
    w.message("craft_recipes", recipes_msg(std::move(recipes), std::move(crafts)));
  }
  // The ids are in display order, so comparing them checks the sorting as well.
  std::vector<std::string> card_ids() const {
    std::vector<std::string> ids;
    for (const auto& c : w.recipe_cards()) ids.push_back(c.id);
    return ids;
  }
  std::vector<std::string> group_labels() const {
    std::vector<std::string> out;
    for (const auto& g : w.group_buttons()) out.push_back(g.label);
    return out;
  }
  // The clock has to move before update, or a timer that runs out within these seconds would not
  // be noticed in this call.
  void advance(double s) {
    clock.advance_sec(s);
    w.update();
  }
};

// The forge's four groups forming a chain, a carpentry recipe and an altar one.
std::vector<engine::Dict> forge_book(bool bar_can = true, bool blade_can = true) {
  // The sword needs a blade from the forge and a plank from carpentry, so its tree crosses two
  // stations. The bar has 8 ores in the bag and needs 2, the pickaxe lacks all 3 of its bars, and
  // the plate is the locked one. Several tests depend on these numbers.
  return {
      recipe({"r_ore", "ore_t1", "Minério Lavado", "ferraria", "refine", 1, false, true, 1, {mat("ore_raw", "Pedra", 2, 1)}}),
      recipe({"r_bar", "bar_t1", "Barra de Ferro", "ferraria", "refine", 1, bar_can, true, 1,
              {mat("ore_t1", "Minério", 2, 8)}}),
      recipe({"r_pick", "pickaxe_t1", "Picareta", "ferraria", "tool", 2, false, true, 1, {mat("bar_t1", "Barra", 3, 0)}}),
      recipe({"r_blade", "blade_t1", "Lâmina", "ferraria", "weapon", 2, blade_can, true, 1,
              {mat("bar_t1", "Barra", 2, 0)}}),
      recipe({"r_sword", "sword_t1", "Espada", "ferraria", "weapon", 3, false, true, 1,
              {mat("blade_t1", "Lâmina", 1, 0), mat("plank_t1", "Tábua", 1, 0)}}),
      recipe({"r_plate", "plate_t1", "Peitoral", "ferraria", "armor", 9, false, false, 1, {mat("bar_t1", "Barra", 5, 0)}}),
      recipe({"r_plank", "plank_t1", "Tábua", "marcenaria", "refine", 1, true, true, 1, {mat("log", "Tora", 1, 3)}}),
      recipe({"r_scroll", "scroll_enchant_t1", "Pergaminho", "encantamento", "enchant", 1, false, true, 1,
              {mat("dust", "Pó", 1, 0)}}),
  };
}

// Disassembly is offered where the station's craft has weapon or armour recipes, and the row of
// tabs shows only when there is a tab beyond plain crafting. The altar is the one station here
// that opens on a mode other than 0.
TEST(CraftWindowModel, TabsFollowTheStationAndItsRecipes) {
  struct Case {
    const char* name;
    const char* station;
    bool row, enchant, disassembly;
    int mode;
  };
  const Case cases[] = {
      {"the altar opens on enchanting and never offers disassembly", "encantamento", true, true, false, 1},
      {"a forge with weapons and armour", "ferraria", true, false, true, 0},
      {"a bench without them", "marcenaria", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    f.answer(forge_book());
    f.w.station_use(c.station, true);
    const WindowTabs t = f.w.tabs();
    EXPECT_EQ(t.row, c.row);
    EXPECT_EQ(t.enchant, c.enchant);
    EXPECT_EQ(t.disassembly, c.disassembly);
    EXPECT_EQ(f.w.mode, c.mode);
  }
}

// Closing drops both the station and the chosen tab, so opening again gives the consultation view,
// with its hint and four gathering crafts and without a station header.
TEST(CraftWindowModel, ClosingAtAStationReturnsToConsultation) {
  WindowFixture f;
  f.answer(forge_book());
  // The second argument tells whether the window is already open. If it is not, the call returns
  // true and opened() follows.
  EXPECT_TRUE(f.w.station_use("ferraria", false));
  f.w.opened();
  f.w.press_tab(2);
  EXPECT_EQ(f.w.mode, 2);
  f.w.closed();
  f.w.opened();
  EXPECT_EQ(f.w.mode, 0);
  EXPECT_FALSE(f.w.tabs().row);
  const StationHead h = f.w.station_head();
  EXPECT_EQ(h.hint, CraftWindowModel::CONSULT_HINT);
  ASSERT_EQ(h.gather.size(), 4u);
  EXPECT_EQ(h.gather[0].line, "Mineração  Nv 3");
  EXPECT_EQ(h.gather[1].line, "Lenhador  Nv 1");
  EXPECT_EQ(h.gather[1].tooltip, "lenhador: XP 0 / 1. Sobe ao coletar nos nós do mundo.");
  EXPECT_FALSE(h.has_header);
  f.answer(forge_book());
  EXPECT_EQ(f.w.craft, "ferraria");
  const auto list = f.w.craft_list();
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& b) { return b.id == "ferraria" && b.pressed; }));
}

// Gathering crafts stay out of this list. At a station it shrinks to that station's craft and is
// hidden, as there is nothing left to choose.
TEST(CraftWindowModel, ConsultationListsProductionCraftsOnlyAndChoosesTheFirst) {
  WindowFixture f;
  f.answer(forge_book());
  EXPECT_EQ(f.w.craft, "ferraria");
  std::vector<std::string> ids;
  for (const auto& b : f.w.craft_list()) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"ferraria", "marcenaria", "encantamento"}));
  EXPECT_EQ(f.w.craft_list()[0].label, "Ferraria  Nv 5");
  EXPECT_EQ(f.w.craft_list()[0].bar.max, 100);
  EXPECT_EQ(f.w.craft_list()[0].bar.value, 40);
  f.w.station_use("ferraria", true);
  ids.clear();
  for (const auto& b : f.w.craft_list()) ids.push_back(b.id);
  EXPECT_EQ(ids, std::vector<std::string>{"ferraria"});
  EXPECT_FALSE(f.w.craft_list_visible());
}

// Opening has already sent the one request, so a station use on the open window works from the
// recipes it holds. The group becomes avail because r_bar can be crafted.
TEST(CraftWindowModel, AStationUseWhileOpenSendsNoRequest) {
  WindowFixture f;
  f.w.opened();
  EXPECT_EQ(f.sent.count("craft_recipes_request"), 1);
  f.answer(forge_book());
  EXPECT_FALSE(f.w.station_use("ferraria", true));
  EXPECT_EQ(f.sent.count("craft_recipes_request"), 1);
  EXPECT_EQ(f.w.craft, "ferraria");
  EXPECT_EQ(f.w.group, "avail");
}

// The group starts as auto and is settled when recipes of the station's craft arrive: avail if
// something is craftable, else the first group of the model's own table that has recipes, else
// all. Recipes of another craft leave it auto.
TEST(CraftWindowModel, AutoGroupPicksAvailableThenTableOrderThenAll) {
  struct Case {
    const char* name;
    std::vector<engine::Dict> recipes;
    const char* group;
  };
  const Case cases[] = {
      {"something craftable", {recipe({"a", "a", "A", "ferraria", "weapon", 1, true})}, "avail"},
      {"tool before refine in the server's order",
       {recipe({"t", "t", "T", "ferraria", "tool"}), recipe({"r", "r", "R", "ferraria", "refine"})},
       "refine"},
      {"only groups outside the table", {recipe({"x", "x", "X", "ferraria", "misc"})}, "all"},
      {"no recipes leaves it auto", {recipe({"x", "x", "X", "marcenaria", "misc"})}, "auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    // The station is set before the answer, so the choice of group has to wait for the message.
    f.w.station_use("ferraria", true);
    f.answer(c.recipes);
    EXPECT_EQ(f.w.group, c.group);
  }
}

// Craftable recipes come first, then unlocked ones that lack something, then locked ones. Within a
// state the level decides, then the name by character code: Arco, Barra and Zeta come before the
// small-letter arco, and Ézio follows them since É has a higher code than plain letters.
TEST(CraftWindowModel, GroupButtonsCountAndTheListSortsByStateLevelAndCode) {
  WindowFixture f;
  f.w.station_use("ferraria", true);
  f.answer({
      recipe({"low", "x", "Ferro", "ferraria", "weapon", 1, false}),
      recipe({"five", "x", "Lança", "ferraria", "weapon", 5, true}),
      recipe({"barra", "x", "Barra", "ferraria", "weapon", 3, true}),
      recipe({"arco", "x", "Arco", "ferraria", "weapon", 3, true}),
      recipe({"small", "x", "arco", "ferraria", "weapon", 3, true}),
      recipe({"accent", "x", "Ézio", "ferraria", "weapon", 3, true}),
      recipe({"zed", "x", "Zeta", "ferraria", "weapon", 3, true}),
      recipe({"odd", "x", "Odd", "ferraria", "misc", 1, false, false}),
  });
  // Six recipes are craftable and seven are weapons. The recipe in the misc group gets no button
  // of its own and counts only in the total of 8.
  EXPECT_EQ(f.group_labels(), (std::vector<std::string>{"Disponíveis (6)", "Todas (8)", "Armas (7)"}));
  EXPECT_TRUE(f.w.group_buttons()[0].gold);
  f.w.press_group("all");
  EXPECT_EQ(f.card_ids(), (std::vector<std::string>{"arco", "barra", "zed", "small", "accent", "five", "low", "odd"}));
  // No recipe was pressed; the first card of the list is selected without it.
  EXPECT_EQ(f.w.selected, "arco");
  const RecipeCardRow& locked = f.w.recipe_cards().back();
  EXPECT_TRUE(locked.locked);
  EXPECT_EQ(locked.name_color, Palette::TEXT_FAINT);
  EXPECT_EQ(locked.level_color, Palette::HP_YELLOW);
}

TEST(CraftWindowModel, StatusLinesAndEmptyTexts) {
  WindowFixture f;
  f.w.station_use("ferraria", true);
  f.answer({});
  EXPECT_EQ(f.w.empty_text(), "Esta bancada ainda não tem receitas.");
  EXPECT_EQ(f.group_labels(), (std::vector<std::string>{"Disponíveis (0)", "Todas (0)"}));
  // Without recipes the group is still auto, which matches neither button.
  EXPECT_FALSE(f.w.group_buttons()[0].pressed || f.w.group_buttons()[1].pressed);

  const RecipeRecord three = read_recipe(recipe({"r", "r", "R", "ferraria", "weapon", 1, false, true, 1,
                                                 {mat("iron", "Ferro", 2, 1), mat("leather", "Couro", 3, 0),
                                                  mat("thread", "Linha", 1, 0)}}));
  // The card names two missing materials and puts dots for the rest, while missing_text lists all
  // three.
  EXPECT_EQ(f.w.row_status(three), "Falta: Ferro 1/2, Couro 0/3, ...");
  EXPECT_EQ(CraftWindowModel::missing_text(three), "Ferro 1/2, Couro 0/3, Linha 0/1");
  const RecipeRecord fee = read_recipe(recipe({"r", "r", "R", "ferraria", "weapon", 1, false, true, 1,
                                               {mat("iron", "Ferro", 2, 2)}}));
  // The recipe is unlocked, has 2 of 2 iron and still cannot be crafted, so the model concludes by
  // elimination that gold is short.
  EXPECT_EQ(f.w.row_status(fee), "Falta ouro para a taxa");
  const RecipeRecord locked = read_recipe(recipe({"r", "r", "R", "ferraria", "weapon", 9, false, false}));
  f.answer({});
  EXPECT_EQ(f.w.row_status(locked), "Bloqueada: Nível 9 (você: 5)");

  f.answer({recipe({"r", "r", "Barra", "ferraria", "refine", 1, false})});
  f.w.press_group("avail");
  EXPECT_EQ(f.w.empty_text(), CraftWindowModel::AVAIL_EMPTY);
  // The search is trimmed and put in lower case before it is stored. While it is set, an empty
  // list is blamed on the search and not on the avail group.
  f.w.set_search("  ESPADA ");
  EXPECT_EQ(f.w.search_text, "espada");
  EXPECT_EQ(f.w.empty_text(), "Nenhuma receita encontrada.");
  f.w.press_group("all");
  f.w.set_search("barra");
  EXPECT_EQ(f.card_ids(), std::vector<std::string>{"r"});
}

// The result that follows the error replaces the text but leaves the colour as it was. The two
// messages together cause exactly one request for recipes.
TEST(CraftWindowModel, ResultLineKeepsItsColourUntilACraftIsSent) {
  struct Case {
    const char* name;
    engine::Dict items;
    int xp, levels;
    const char* text;
  };
  engine::Dict two = engine::Dict::array();
  engine::Dict a = engine::Dict::object();
  a["name"] = "Barra";
  a["quantity"] = 2;
  // Left without name and quantity, to show the fallbacks: it reads as 1x ?.
  engine::Dict b = engine::Dict::object();
  two.push_back(a);
  two.push_back(b);
  const Case cases[] = {
      {"two items", two, 12, 0, "Criado: 2x Barra, 1x ?   +12 XP"},
      {"nothing, a level up", engine::Dict::array(), 0, 1, "Criado: nada   +0 XP   Nível do ofício subiu!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    f.w.message("craft_error", [] {
      engine::Dict e = engine::Dict::object();
      e["reason"] = "Sem espaço";
      return e;
    }());
    EXPECT_EQ(f.w.result_color(), Palette::HP_YELLOW);
    engine::Dict r = engine::Dict::object();
    r["items"] = c.items;
    r["xpGained"] = c.xp;
    r["levelsGained"] = c.levels;
    f.w.message("craft_result", r);
    EXPECT_EQ(f.w.result_text, c.text);
    EXPECT_EQ(f.w.result_color(), Palette::HP_YELLOW);
    EXPECT_EQ(f.sent.count("craft_recipes_request"), 1);
  }
}

// An owned tool shows the icon of its tier at full opacity. One that is absent, or whose tier is
// not a number, is drawn faded as tier 1 with a dash.
TEST(CraftWindowModel, ToolCellsAndTheTip) {
  WindowFixture f;
  engine::Dict m = recipes_msg(forge_book());
  m["tools"] = engine::Dict::object();
  m["tools"]["pickaxe"] = 2;
  m["tools"]["rod"] = "two";
  f.w.message("craft_recipes", m);
  f.w.station_use("ferraria", true);
  StationHead h = f.w.station_head();
  ASSERT_EQ(h.tools.size(), 4u);
  struct Want {
    const char* label;
    const char* icon;
    float opacity;
  };
  const Want want[] = {{"Picareta T2", "pickaxe_t2", 1.0f},
                       {"Machado -", "hatchet_t1", 0.35f},
                       {"Foice -", "sickle_t1", 0.35f},
                       {"Vara -", "rod_t1", 0.35f}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(want[i].label);
    EXPECT_EQ(h.tools[i].label, want[i].label);
    EXPECT_EQ(h.tools[i].icon_item, want[i].icon);
    EXPECT_FLOAT_EQ(h.tools[i].opacity, want[i].opacity);
  }
  EXPECT_NE(h.tools[3].tooltip.find("Vara de Pesca: usada em peixes; feita na Bancada de Marcenaria."),
            std::string::npos);
  EXPECT_EQ(h.header.line, "Forja  Nv 5");
  // The forge shows three gathering crafts against four in consultation, and the altar further
  // down shows none.
  ASSERT_EQ(h.gather.size(), 3u);
  EXPECT_TRUE(h.tip);
  f.w.dismiss_tip();
  EXPECT_FALSE(f.w.station_head().tip);
  f.w.station_use("encantamento", true);
  EXPECT_TRUE(f.w.station_head().tools.empty());
  EXPECT_TRUE(f.w.station_head().gather.empty());
}

// A path answer can arrive while a craft is in progress. Its bank contents are stored at once, but
// the detail is not marked as changed as long as the window is busy.
TEST(CraftWindowModel, APathAnswerWhileBusyKeepsTheDetail) {
  WindowFixture f;
  f.answer(forge_book());
  f.w.station_use("ferraria", true);
  f.w.press_recipe("r_bar");
  f.w.detail().create();
  ASSERT_TRUE(f.w.busy);
  // Discards the marks left by the setup, so the next call reports only what the path answer
  // caused.
  f.w.take_dirty();
  engine::Dict p = engine::Dict::object();
  p["stash"] = engine::Dict::object();
  p["stash"]["ore_t1"] = 4;
  f.w.message("craft_path", p);
  EXPECT_EQ(f.w.take_dirty() & DIRTY_DETAIL, 0u);
  EXPECT_EQ(f.w.stash["ore_t1"], 4);
  EXPECT_TRUE(f.w.stash_known);
  f.w.busy = false;
  f.w.message("craft_path", p);
  EXPECT_NE(f.w.take_dirty() & DIRTY_DETAIL, 0u);
}

// ---- detail and chain

TEST(RecipeDetail, CountButtonsAskForThePathOnce) {
  WindowFixture f;
  f.answer(forge_book());
  f.w.station_use("ferraria", true);
  f.w.press_group("all");
  f.w.press_recipe("r_sword");
  // Choosing the recipe can itself ask for a path, so the test counts from this point.
  const int before = f.sent.count("craft_path_request");
  f.w.detail().press_count(5);
  auto paths = f.sent.of("craft_path_request");
  ASSERT_EQ(static_cast<int>(paths.size()), before + 1);
  // Five swords need 5 blades, 10 bars and 20 washed ores. The bag has 8 of those, so the other 12
  // must be made and the branch ends in ore_raw. The 5 planks need 5 logs, of which the bag has 3,
  // so that branch ends in log.
  EXPECT_EQ(paths.back().ids, (std::vector<std::string>{"ore_raw", "log"}));
  // The key joins recipe and count. Pressing the same count again gives the same key, and no
  // second request goes out.
  EXPECT_EQ(f.w.path_key, "r_sword|5");
  f.w.detail().press_count(5);
  EXPECT_EQ(f.sent.count("craft_path_request"), before + 1);
  const ActionArea a = f.w.detail().actions();
  ASSERT_EQ(a.counts.size(), 4u);
  EXPECT_TRUE(a.counts[1].pressed);
  EXPECT_EQ(f.w.detail().view().xp_line, "XP Ganho: +10");
  f.w.detail().press_count(50);
  EXPECT_EQ(f.w.detail().view().xp_line, "XP Ganho: +10");
}

// The station is checked first, then the level, the materials and the fee. r_plate shows the
// order: it also lacks its 5 bars, yet only the lock is reported. r_bar is refused at the wrong
// station although it is craftable.
TEST(RecipeDetail, TheCreateButtonTakesTheFirstCaseThatApplies) {
  struct Case {
    const char* name;
    const char* station;
    const char* recipe;
    const char* label;
    bool enabled;
    const char* hint;
  };
  const Case cases[] = {
      {"consultation", "", "r_bar", "Criar (precisa da bancada)", false,
       "Esta receita é de Ferraria. Vá até: Forja do ferreiro (uma em cada vila)"},
      {"consultation, a guild craft", "", "r_plank", "Criar (precisa da bancada)", false,
       "Esta receita é de Marcenaria. Vá até: Guilda dos Ofícios"},
      {"another station", "marcenaria", "r_bar", "Criar (precisa da bancada)", false,
       "Esta receita é de Ferraria: vá até a Forja."},
      {"level too low", "ferraria", "r_plate", "Bloqueada: Nível 9", false, ""},
      {"materials missing", "ferraria", "r_pick", "Faltam materiais", false,
       "Falta: Barra 0/3. Toque nos materiais ao lado para ver onde conseguir."},
      {"fee missing", "ferraria", "r_fee", "Falta ouro para a taxa", false,
       "Você precisa de mais ouro para pagar a taxa da bancada."},
      {"craftable", "ferraria", "r_bar", "Criar  x1", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    auto book = forge_book();
    // The single bar it needs is in the bag, which leaves the fee as the only obstacle.
    book.push_back(recipe({"r_fee", "x", "Cara", "ferraria", "weapon", 1, false, true, 1, {mat("bar_t1", "B", 1, 1)}, 250}));
    f.answer(book);
    if (*c.station) f.w.station_use(c.station, true);
    // Set directly so that the forge's recipes can be chosen whatever the station, with no group
    // hiding them.
    f.w.craft = "ferraria";
    f.w.group = "all";
    f.w.press_recipe(c.recipe);
    // r_plank belongs to another craft than the one just set, so it is reached by the jump, which
    // switches the craft in consultation.
    if (std::string(c.recipe) == "r_plank") f.w.detail().goto_recipe("r_plank");
    const ActionArea a = f.w.detail().actions();
    EXPECT_EQ(a.create_label, c.label);
    EXPECT_EQ(a.create_enabled, c.enabled);
    EXPECT_EQ(a.hint, c.hint);
  }
}

TEST(RecipeDetail, DetailLinesOfAToolAFeeAndALock) {
  WindowFixture f;
  auto book = forge_book();
  book.push_back(recipe({"r_fee", "x", "Cara", "ferraria", "weapon", 1, false, true, 1, {}, 250}));
  f.answer(book);
  f.w.station_use("ferraria", true);
  f.w.group = "all";
  f.w.press_recipe("r_pick");
  EXPECT_EQ(f.w.detail().view().tier_line, "Tier 1  •  Nv 2  •  Rendimento: x1");
  EXPECT_EQ(f.w.detail().view().tool_note,
            "Ferramenta de coleta: usada em minérios de tier 1 ou menor. Fica na mochila (vale a de maior tier). Sem "
            "ela, nós de tier 2+ rendem só 50%.");
  f.w.press_recipe("r_fee");
  // The fee of 250 is split at 100 copper to the silver, giving 2 silver and 50 copper.
  EXPECT_EQ(f.w.detail().view().fee_line, "  •  Taxa: 2 prata 50 cobre");
  f.w.press_recipe("r_plate");
  EXPECT_EQ(f.w.detail().view().blocked, "Bloqueada: precisa de Ferraria nível 9 (você: 5).");
}

// create makes the window busy at once but sends craft_start only after a fill of 0.6 seconds,
// whereas craft_step sends without any wait.
TEST(RecipeDetail, CreateFillsForAMomentAndAStepGoesAtOnce) {
  WindowFixture f;
  f.answer(forge_book());
  f.w.station_use("ferraria", true);
  f.w.press_recipe("r_bar");
  f.w.detail().press_count(5);
  f.w.detail().create();
  EXPECT_TRUE(f.w.busy);
  EXPECT_FALSE(f.w.detail().actions().create_enabled);
  // The count is the one at the press.
  f.w.count = 10;
  f.advance(0.3);
  // 0.3 of 0.6 seconds is half. The following 0.31 bring the total to 0.61, just past the end of
  // the fill.
  EXPECT_NEAR(f.w.detail().fill_value(), 0.5, 0.01);
  EXPECT_EQ(f.sent.count("craft_start"), 0);
  f.advance(0.31);
  ASSERT_EQ(f.sent.count("craft_start"), 1);
  EXPECT_EQ(f.sent.of("craft_start")[0].id, "r_bar");
  EXPECT_EQ(f.sent.of("craft_start")[0].count, 5);
  // The first craft has no answer yet, so this press is ignored and sends nothing even after a
  // whole further second.
  f.w.detail().create();
  f.advance(1);
  EXPECT_EQ(f.sent.count("craft_start"), 1);

  // A result frees the window and empties the fill even when it names no items.
  f.w.message("craft_result", engine::Dict::object());
  EXPECT_FALSE(f.w.busy);
  EXPECT_EQ(f.w.detail().fill_value(), 0);
  f.w.detail().craft_step("r_blade", 2);
  ASSERT_EQ(f.sent.count("craft_start"), 2);
  EXPECT_EQ(f.sent.of("craft_start")[1].count, 2);
}

// Without an answer the busy state ends after ten seconds, or at once when the connection changes.
// The chain counter is cleared with it, so that a lost answer cannot leave a chain half running.
TEST(RecipeDetail, TheBusyStateEndsWithoutAnAnswer) {
  struct Case {
    const char* name;
    int how;  // 0: ten seconds, 1: the connection changes
  };
  for (const Case c : {Case{"ten seconds", 0}, Case{"disconnected or connected", 1}}) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    f.answer(forge_book());
    f.w.station_use("ferraria", true);
    f.w.detail().craft_step("r_bar", 1);
    // Pretends that a chain is under way, so that its clearing can be seen.
    f.w.auto_steps = 5;
    ASSERT_TRUE(f.w.busy);
    if (c.how == 0) {
      // 9.9 seconds is still inside the limit; the next 0.2 make it 10.1.
      f.advance(9.9);
      EXPECT_TRUE(f.w.busy);
      f.advance(0.2);
    } else {
      f.w.connection_changed();
    }
    EXPECT_FALSE(f.w.busy);
    EXPECT_EQ(f.w.auto_steps, 0);
  }
}

// A jump to another craft's recipe works in consultation but is refused at a station, with a hint
// where to go. A step is refused in both cases, as the player is not at the carpentry bench, and
// nothing is sent.
TEST(RecipeDetail, JumpAndStepAtTheWrongPlace) {
  struct Case {
    const char* name;
    const char* station;
    bool jumps;
    const char* result;
  };
  const Case cases[] = {
      {"at the forge", "ferraria", false, "Esta etapa é de Marcenaria: vá até a Bancada de Marcenaria."},
      {"in consultation", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    f.answer(forge_book());
    if (*c.station) f.w.station_use(c.station, true);
    f.w.craft = "ferraria";
    f.w.press_recipe("r_sword");
    f.w.detail().goto_recipe("r_plank");
    EXPECT_EQ(f.w.craft == "marcenaria", c.jumps);
    EXPECT_EQ(f.w.result_text, c.result);
    if (c.jumps) {
      EXPECT_EQ(f.w.group, "all");
      EXPECT_EQ(f.w.selected, "r_plank");
    }
    f.w.detail().craft_step("r_plank", 1);
    EXPECT_EQ(f.w.result_text, "Vá até a bancada de Marcenaria.");
    EXPECT_EQ(f.sent.count("craft_start"), 0);
  }
}

// The server's side of the chain: each craft moves materials along the tree.
struct ChainServer {
  WindowFixture& f;
  // What the player holds, as the server counts it. book() derives amounts and craftable flags
  // from these, so the model learns of a craft's effect through the next book.
  int bars = 0, blades = 0, hilts = 0;
  std::vector<engine::Dict> book() const {
    return {
        recipe({"r_bar", "bar_t1", "Barra", "ferraria", "refine", 1, true, true, 1, {mat("ore_t1", "Minério", 1, 40)}}),
        recipe({"r_blade", "blade_t1", "Lâmina", "ferraria", "weapon", 2, bars >= 2, true, 1,
                {mat("bar_t1", "Barra", 2, bars)}}),
        recipe({"r_hilt", "hilt_t1", "Punho", "ferraria", "weapon", 2, bars >= 1, true, 1, {mat("bar_t1", "Barra", 1, bars)}}),
        recipe({"r_sword", "sword_t1", "Espada", "ferraria", "weapon", 3, false, true, 1,
                {mat("blade_t1", "Lâmina", 1, blades), mat("hilt_t1", "Punho", 1, hilts)}}),
    };
  }
  // Answers the last craft_start the way the server would.
  void answer_last() {
    // At least one craft_start must have been sent. The amounts taken below match the book: 2 bars
    // for a blade, 1 for a hilt.
    const test::SentCraft s = f.sent.of("craft_start").back();
    if (s.id == "r_bar") bars += s.count;
    if (s.id == "r_blade") bars -= 2 * s.count, blades += s.count;
    if (s.id == "r_hilt") bars -= s.count, hilts += s.count;
    // The result has to come before the book: it settles the pending craft, and the new amounts
    // then let the chain choose its next step.
    f.w.message("craft_result", engine::Dict::object());
    f.answer(book());
  }
  // The book at the forge, the sword chosen and its whole chain asked for.
  void craft_the_sword_chain() {
    f.answer(book());
    f.w.station_use("ferraria", true);
    f.w.group = "all";
    f.w.press_recipe("r_sword");
    f.w.detail().craft_all();
  }
};

// Starting with no bars, the chain makes 2 and spends them on the blade, then makes 1 and spends
// it on the hilt. Bars come up twice because a step covers only the need of the branch it belongs
// to.
TEST(RecipeDetail, TheChainCraftsDeepestFirstOnePerAnswer) {
  WindowFixture f;
  ChainServer server{f};
  server.craft_the_sword_chain();
  std::vector<std::string> order;
  // The bound of 20 keeps a chain that fails to end from hanging the test; the four expected steps
  // finish well before it.
  for (int i = 0; i < 20 && f.w.busy; ++i) {
    order.push_back(f.sent.of("craft_start").back().id);
    server.answer_last();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"r_bar", "r_blade", "r_bar", "r_hilt"}));
  EXPECT_EQ(f.w.auto_steps, 0);
  EXPECT_LE(f.sent.count("craft_start"), RecipeDetailModel::CHAIN_MAX);
}

TEST(RecipeDetail, TheChainStopsAtTwelveAndOnAnError) {
  {
    SCOPED_TRACE("a step that never runs out");
    WindowFixture f;
    // The bar needs no materials and no answer ever shows one in the bag, so all 999 stay missing
    // and there is always a next step.
    f.answer({recipe({"r_bar", "bar_t1", "Barra", "ferraria", "refine", 1, true, true, 1, {}}),
              recipe({"r_top", "top", "Topo", "ferraria", "weapon", 1, false, true, 1, {mat("bar_t1", "B", 999, 0)}})});
    f.w.station_use("ferraria", true);
    f.w.group = "all";
    f.w.press_recipe("r_top");
    f.w.detail().craft_all();
    // Thirty rounds are more than CHAIN_MAX, so the loop ends by the model's own limit, not by
    // this bound.
    for (int i = 0; i < 30 && f.w.busy; ++i) {
      f.w.message("craft_result", engine::Dict::object());
      f.answer({recipe({"r_bar", "bar_t1", "Barra", "ferraria", "refine", 1, true, true, 1, {}}),
                recipe({"r_top", "top", "Topo", "ferraria", "weapon", 1, false, true, 1, {mat("bar_t1", "B", 999, 0)}})});
    }
    EXPECT_EQ(f.sent.count("craft_start"), RecipeDetailModel::CHAIN_MAX);
  }
  {
    SCOPED_TRACE("an error mid-chain");
    WindowFixture f;
    ChainServer server{f};
    server.craft_the_sword_chain();
    // Answers the first bar craft, upon which the chain sends its second request.
    server.answer_last();
    engine::Dict e = engine::Dict::object();
    e["reason"] = "Você precisa estar na bancada.";
    e["needStation"] = true;
    f.w.message("craft_error", e);
    EXPECT_EQ(f.w.auto_steps, 0);
    EXPECT_FALSE(f.w.busy);
    EXPECT_EQ(f.w.result_text, "Você precisa estar na bancada.");
    EXPECT_EQ(f.w.pending_notice, "Você precisa estar na bancada.");
    // A new book is what normally carries the chain on. After the error it must not, so the count
    // stays at 2.
    f.answer(server.book());
    EXPECT_EQ(f.sent.count("craft_start"), 2);
  }
}

}  // namespace
}  // namespace client
