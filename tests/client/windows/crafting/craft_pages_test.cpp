/*
 * Checks the enchanting and disassembly pages as models: a test loads an inventory, selects an
 * item, reads the detail that a view would show, presses something and looks at the requests
 * recorded. The disassembly page needs setup with a craft and its recipes as well, since these
 * decide which items it lists. Server answers go in through message and come out as a status text
 * with a warning flag. Selection, tick and confirmation live in the page between calls, so several
 * tests are about what survives a change of item or craft.
 */
#include <gtest/gtest.h>

#include "client/windows/crafting/disassembly_page_model.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "craft_fixture.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

Dict gear(const char* id, const char* tid, int level, const char* rarity = "common", const char* element = "") {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = tid;
  // Made a std::string first, because two char pointers cannot be added.
  d["name"] = std::string("Item ") + id;
  d["equipSlotStr"] = "weapon";
  d["upgradeLevel"] = level;
  d["rarity"] = rarity;
  // An item that is not imbued has no element field, rather than an empty one.
  if (*element) d["element"] = element;
  return d;
}

Dict stack(const char* id, const char* tid, int quantity) {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = tid;
  d["quantity"] = quantity;
  return d;
}

TEST(EnchantPage, TheNextStepByLevelAndTier) {
  struct Case {
    const char* name;
    int level;
    const char* chance;
    const char* fail;
    bool warn;
    const char* scrolls;
    // Whether the protection box and the enchant button can be used, not what is sent.
    bool protect, enchant;
  };
  // The cost of failing grows with the level: nothing at +0, back to +0 from +3, and the item
  // breaks at +7. At +0 the protection box stays off although the bag holds a protection scroll.
  const Case cases[] = {
      {"+3 with two scrolls and a protection", 3, "+3 -> +4   chance 70%", "Falha: volta para +0.", true,
       "Pergaminhos: 2   Proteção: 1", true, true},
      {"+0", 0, "+0 -> +1   chance 100%", "Falha: sem perda.", false, "Pergaminhos: 2   Proteção: 1", false, true},
      {"+7", 7, "+7 -> +8   chance 35%", "Falha: o item quebra.", true, "Pergaminhos: 2   Proteção: 1", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingRequests sent;
    EnchantPageModel page(sent);
    // The item is tier 2, so the five tier 1 scrolls must not be added: the line says 2, not 7.
    page.set_inventory(Dict::array({gear("g", "sword_t2", c.level), stack("s1", "scroll_enchant_t2", 2),
                                    stack("p1", "scroll_enchant_protect_t2", 1), stack("x", "scroll_enchant_t1", 5)}));
    page.select("g");
    const EnchantDetail d = page.detail();
    EXPECT_EQ(d.chance_line, c.chance);
    EXPECT_EQ(d.fail_line, c.fail);
    EXPECT_EQ(d.fail_warn, c.warn);
    EXPECT_EQ(d.scroll_line, c.scrolls);
    EXPECT_EQ(d.protect_enabled, c.protect);
    EXPECT_EQ(d.enchant_enabled, c.enchant);
    EXPECT_EQ(d.elements.size(), 7u);
  }
}

TEST(EnchantPage, AtTheTopOnlyImbuingRemains) {
  test::RecordingRequests sent;
  EnchantPageModel page(sent);
  // The two stacks of ice essence are summed, 3 + 4 = 7. The scroll fits the item's tier, so it is
  // the level alone that stops the enchantment.
  page.set_inventory(Dict::array({gear("g", "sword_t1", 10), stack("a", "essence_ice", 3), stack("b", "essence_ice", 4),
                                  stack("c", "scroll_enchant_t1", 1)}));
  page.select("g");
  const EnchantDetail d = page.detail();
  EXPECT_TRUE(d.at_max);
  EXPECT_EQ(d.max_text, "Nível máximo (+10).");
  EXPECT_EQ(d.title, "Item g +10");
  ASSERT_EQ(d.elements.size(), 7u);
  EXPECT_EQ(d.elements[1].label, "Gelo (7)");
  EXPECT_TRUE(d.elements[1].enabled);
  EXPECT_EQ(d.elements[0].label, "Fogo (0)");
  EXPECT_FALSE(d.elements[0].enabled);
  page.press_enchant();
  EXPECT_EQ(sent.count("enchant_item"), 0);
  // Ice is in the bag and fire is not, so of the two presses just the first becomes a request.
  page.press_element("ice");
  page.press_element("fire");
  ASSERT_EQ(sent.count("imbue_item"), 1);
  EXPECT_EQ(sent.of("imbue_item")[0].ids[0], "ice");
}

TEST(EnchantPage, TheTickCarriesOverAndGoesOnlyWithAScroll) {
  struct Case {
    const char* name;
    bool protection_of_tier;
    bool sent_protect;
  };
  for (const Case c : {Case{"its tier has protection", true, true}, Case{"it has none", false, false}}) {
    SCOPED_TRACE(c.name);
    test::RecordingRequests sent;
    EnchantPageModel page(sent);
    // Both swords are tier 1 and share the scrolls. At +1 the protection box is disabled, at +5
    // the tick is set; that difference is what the change of selection tests.
    Dict bag = Dict::array({gear("risky", "sword_t1", 5), gear("low", "sword_t1", 1), stack("s", "scroll_enchant_t1", 3)});
    if (c.protection_of_tier) bag.push_back(stack("p", "scroll_enchant_protect_t1", 1));
    page.set_inventory(bag);
    page.select("risky");
    page.set_protect(true);
    page.select("low");
    // The tick stays on when the selection moves to an item whose box is disabled, even in the
    // case with no protection in the bag.
    EXPECT_TRUE(page.detail().protect_checked);
    EXPECT_FALSE(page.detail().protect_enabled);
    page.press_enchant();
    ASSERT_EQ(sent.count("enchant_item"), 1);
    // What is sent is the tick and the presence of a protection scroll of the item's tier
    // together, so a tick alone does not claim a scroll the player lacks.
    EXPECT_EQ(sent.of("enchant_item")[0].flag, c.sent_protect);
  }
}

TEST(EnchantPage, TierOfTheTemplate) {
  struct Case {
    const char* tid;
    int field;
    int tier;
  };
  // The tier is read from a "_t" and number at the very end of the template id; otherwise the
  // item's tier field is used, and the result is at least 1. So "ring_t0" gives 1, "sword_t2x"
  // does not end in a number and takes the field's 4, and a number too large for an int falls back
  // to the field's 2.
  const Case cases[] = {
      {"sword_t2", 5, 2},       {"chest_plate_t2", 5, 2},          {"ring_t0", 5, 1},   {"sword_iron", 3, 3},
      {"sword_t2x", 4, 4},      {"sword_t99999999999", 2, 2},      {"sword_iron", 0, 1}, {"", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tid);
    Dict item = gear("g", c.tid, 0);
    item["tier"] = c.field;
    EXPECT_EQ(EnchantPageModel::tier_of(item), c.tier);
  }
  test::RecordingRequests sent;
  EnchantPageModel page(sent);
  // Another tier's scrolls do not count.
  page.set_inventory(Dict::array({gear("g", "sword_t2", 0), stack("s", "scroll_enchant_t1", 4)}));
  page.select("g");
  EXPECT_EQ(page.detail().scroll_line, "Pergaminhos: 0   Proteção: 0");
  EXPECT_FALSE(page.detail().enchant_enabled);
}

TEST(EnchantPage, AnswersInTheTableOrder) {
  struct Case {
    const char* name;
    const char* type;
    const char* json;
    const char* text;
    bool warn;
  };
  // Several flags may be set at once and the first match decides: success wins over destroyed, and
  // destroyed over reset. Only when none of them is set does the text tell whether protection was
  // used. The XP part appears just where the answer holds xpGained.
  const Case cases[] = {
      {"success", "enchant_result", R"({"success":true,"destroyed":true,"after":4,"xpGained":30})",
       "Sucesso! +4   +30 XP", false},
      {"destroyed", "enchant_result", R"({"destroyed":true,"reset":true})", "O item quebrou.", true},
      {"reset", "enchant_result", R"({"reset":true})", "Falhou: voltou para +0.", true},
      {"protected", "enchant_result", R"({"protectUsed":true})", "Falhou. Protegido: sim", true},
      {"unprotected", "enchant_result", R"({})", "Falhou. Protegido: não", true},
      {"imbued", "imbue_result", R"({"name":"Fogo","cost":3,"xpGained":12})", "Imbuído: Fogo (3 essências)   +12 XP",
       false},
      {"an error without reason", "imbue_error", R"({})", "Erro", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingRequests sent;
    // A new page for each case, so a status cannot be left over from the one before.
    EnchantPageModel page(sent);
    EXPECT_TRUE(page.message(c.type, *engine::parse_json(c.json)));
    EXPECT_EQ(page.status(), c.text);
    EXPECT_EQ(page.status_warn(), c.warn);
  }
  test::RecordingRequests sent;
  EnchantPageModel page(sent);
  // A false return tells the caller that the message was not for this page.
  EXPECT_FALSE(page.message("craft_result", Dict::object()));
  EXPECT_TRUE(page.gear_cards().empty());
  EXPECT_FALSE(page.detail().chosen);
}

// ---- disassembly

std::vector<RecipeRecord> forge_gear() {
  // Two pieces of gear and a tool from the forge, and one weapon from another craft, so a filter
  // by craft and a filter by group can each be seen to work. The gem has no name, which makes its
  // id the text shown.
  return test::records({
      test::recipe({"sword_t1", "sword_t1", "Espada", "ferraria", "weapon", 1, false, true, 1,
                    {test::mat("bar_t1", "Barra", 1, 0), test::mat("leather_t1", "Couro", 3, 0),
                     test::mat("gem", "", 10, 0)}}),
      test::recipe({"plate_t1", "plate_t1", "Peitoral", "ferraria", "armor", 1, false, true, 1,
                    {test::mat("bar_t1", "Barra", 5, 0)}}),
      test::recipe({"pick_t1", "pick_t1", "Picareta", "ferraria", "tool", 1}),
      test::recipe({"bow_t1", "bow_t1", "Arco", "marcenaria", "weapon", 1}),
  });
}

TEST(DisassemblyPage, WhatIsListedAndWhatComesBack) {
  test::RecordingRequests sent;
  DisassemblyPageModel page(sent);
  page.setup("ferraria", forge_gear());
  EXPECT_TRUE(page.has_recipes());
  Dict worn = gear("worn", "sword_t1", 0);
  worn["equipped"] = true;
  page.set_inventory(Dict::array({gear("a", "sword_t1", 0), worn, gear("b", "bow_t1", 0), gear("c", "pick_t1", 0),
                                  gear("d", "plate_t1", 0)}));
  std::vector<std::string> ids;
  for (const auto& c : page.cards()) ids.push_back(c.id);
  // Of five items two remain: the worn sword is equipped, the bow belongs to another craft and the
  // pick is a tool.
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "d"}));
  page.select("a");
  EXPECT_EQ(page.detail().recover, "1x Barra, 2x Couro, 4x gem");
  struct Need {
    int need, back;
  };
  // These pairs fit 40 percent rounded up: 3 * 0.4 = 1.2 gives 2, and even a single piece gives 1
  // back. 5 and 10 come out whole, at 2 and 4, so an inexact product rounded up would be caught
  // there.
  for (const Need n : {Need{1, 1}, Need{2, 1}, Need{3, 2}, Need{5, 2}, Need{10, 4}}) {
    SCOPED_TRACE(n.need);
    EXPECT_EQ(DisassemblyPageModel::recover_amount(n.need), n.back);
  }
  // Same recipes, another craft, and an empty bag: the page then has nothing chosen and gives the
  // reason instead of a detail.
  page.setup("marcenaria", forge_gear());
  page.set_inventory(Dict::array());
  EXPECT_TRUE(page.cards().empty());
  EXPECT_FALSE(page.detail().chosen);
  EXPECT_EQ(page.detail().reason, DisassemblyPageModel::CHOOSE_FIRST);
}

TEST(DisassemblyPage, PreciousItemsAskFirst) {
  struct Case {
    const char* name;
    Dict item;
    const char* warning;
  };
  // Rarity counts from rare upwards, whatever the letter case. An uncommon item asks because of
  // its level and its element, and both reasons are joined in one sentence.
  const Case cases[] = {
      {"common +0", gear("x", "sword_t1", 0), ""},
      {"rare", gear("x", "sword_t1", 0, "rare"), "Atenção: item raro ou melhor. O item é destruído e não volta."},
      {"EPIC in capitals", gear("x", "sword_t1", 0, "EPIC"),
       "Atenção: item raro ou melhor. O item é destruído e não volta."},
      {"uncommon +2 and imbued", gear("x", "sword_t1", 2, "uncommon", "fire"),
       "Atenção: item aprimorado +2, imbuído. O item é destruído e não volta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingRequests sent;
    DisassemblyPageModel page(sent);
    page.setup("ferraria", forge_gear());
    page.set_inventory(Dict::array({c.item, gear("other", "plate_t1", 0)}));
    page.select("x");
    EXPECT_EQ(page.detail().warning, c.warning);
    page.press_disassemble();
    // An ordinary item has no warning and is sent on the first press. The remaining steps are for
    // items that ask.
    if (!*c.warning) {
      EXPECT_EQ(sent.count("disassemble_item"), 1);
      continue;
    }
    EXPECT_EQ(sent.count("disassemble_item"), 0);
    EXPECT_TRUE(page.detail().confirm);
    page.press_cancel();
    EXPECT_FALSE(page.detail().confirm);
    EXPECT_EQ(sent.count("disassemble_item"), 0);
    // Asks again, then moves to the other item: the open question must go with the selection, or a
    // later confirm could destroy an item the player was not asked about.
    page.press_disassemble();
    page.select("other");
    EXPECT_FALSE(page.confirming());
    page.select("x");
    page.press_disassemble();
    page.press_confirm();
    // One request in total, after three presses, a cancel and a change of item: only the confirm
    // sends.
    ASSERT_EQ(sent.count("disassemble_item"), 1);
    EXPECT_EQ(sent.of("disassemble_item")[0].id, "x");
  }
}

TEST(DisassemblyPage, ResultsAndStations) {
  test::RecordingRequests sent;
  DisassemblyPageModel page(sent);
  page.setup("ferraria", forge_gear());
  page.set_inventory(Dict::array({gear("a", "sword_t1", 0)}));
  page.select("a");
  page.message("disassemble_error", Dict::object());
  EXPECT_EQ(page.status(), "Erro");
  EXPECT_TRUE(page.status_warn());
  // A second setup for the same craft, as when recipes are refreshed, keeps the selection and the
  // status. A different craft, here none, clears both.
  page.setup("ferraria", forge_gear());
  EXPECT_EQ(page.selected(), "a");
  EXPECT_EQ(page.status(), "Erro");
  page.setup("", forge_gear());
  EXPECT_EQ(page.selected(), "");
  EXPECT_EQ(page.status(), "");
  EXPECT_FALSE(page.has_recipes());
  page.setup("ferraria", forge_gear());
  page.select("a");
  // The materials in the answer are shown by id, "bar_t1", though the recipe calls it Barra.
  // Success also drops the selection, whereas the error above kept it.
  page.message("disassemble_result", *engine::parse_json(R"({"materials":{"bar_t1":2},"xpGained":15})"));
  EXPECT_EQ(page.status(), "Desmontado: 2x bar_t1   +15 XP");
  EXPECT_FALSE(page.status_warn());
  EXPECT_EQ(page.selected(), "");
}

}  // namespace
}  // namespace client
