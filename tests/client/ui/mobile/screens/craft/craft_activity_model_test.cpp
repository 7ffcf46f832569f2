// The crafting screen's gear activities: modes by station, what each mode
// may take from the bag, the protection tick, the warnings before a
// disassembly, the enchant bar and which presses ask first.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/craft/oficios/craft_activity_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using A = CraftActivityModel;

// Fields not set here keep the record's defaults; the rules under test need the id, the craft and
// the group.
RecipeRecord recipe(const char* id, const char* craft, const char* group) {
  RecipeRecord r;
  r.id = id;
  r.craft = craft;
  r.group = group;
  return r;
}

// The mix is chosen so that one craft has gear recipes and the others do not: "ferraria" has a
// weapon and an armor next to a material, "marcenaria" has a material alone.
const std::vector<RecipeRecord> RECIPES = {
    recipe("sword_t1", "ferraria", "weapon"), recipe("helm_t1", "ferraria", "armor"),
    recipe("ingot_t1", "ferraria", "material"), recipe("plank_t1", "marcenaria", "material"),
    recipe("scroll_enchant_t1", "encantamento", "scroll")};

TEST(CraftActivityModel, ModesByStation) {
  using V = std::vector<CraftMode>;
  // Disassembly appears for "ferraria" and not for "marcenaria", whose one recipe makes no gear.
  // An empty station, meaning no bench, leaves plain crafting.
  struct Case {
    const char* station;
    V modes;
  } cases[] = {
      {"encantamento", {CraftMode::Craft, CraftMode::Enchant, CraftMode::Imbue}},
      {"ferraria", {CraftMode::Craft, CraftMode::Disassemble}},
      {"marcenaria", {CraftMode::Craft}},
      {"", {CraftMode::Craft}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    EXPECT_EQ(A::modes(c.station, RECIPES), c.modes);
  }
  // The ingot is left out because its group is neither weapon nor armor. The result is a set, so
  // it compares in alphabetical order and not in recipe order.
  EXPECT_EQ(A::disassemblable("ferraria", RECIPES), (std::set<std::string>{"helm_t1", "sword_t1"}));
}

TEST(CraftActivityModel, EquippedGearIsNeverEligible) {
  // Each entry but the first has its own reason to be refused somewhere: a2 carries the equipped
  // flag, a3 is in the worn set, a4 has no recipe at this station, a5 has the slot "none", and the
  // last is not an object at all.
  const Dict bag = Dict::parse(R"([
      {"id": "a1", "templateId": "sword_t1", "equipSlot": "weapon"},
      {"id": "a2", "templateId": "helm_t1", "equipSlot": "helmet", "equipped": true},
      {"id": "a3", "templateId": "helm_t1", "equipSlotStr": "helmet"},
      {"id": "a4", "templateId": "ring_t2", "equipSlot": "ring"},
      {"id": "a5", "templateId": "ingot_t1", "equipSlot": "none"}, "junk"])");
  const std::set<std::string> worn = {"a3"};
  const auto ids = [](const std::vector<Dict>& items) {
    std::vector<std::string> out;
    for (const Dict& i : items) out.push_back(engine::get_str(i, "id"));
    return out;
  };
  const auto dis = A::disassemblable("ferraria", RECIPES);
  // The same set of recipes is passed for both modes, yet a4 passes for enchanting without being
  // in it; the set limits disassembly alone.
  EXPECT_EQ(ids(A::eligible(CraftMode::Enchant, bag, worn, dis)), (std::vector<std::string>{"a1", "a4"}));
  EXPECT_EQ(ids(A::eligible(CraftMode::Disassemble, bag, worn, dis)), (std::vector<std::string>{"a1"}));
}

TEST(CraftActivityModel, ProtectionTickAndCounts) {
  // The third entry has neither template nor quantity: its id stands in for the template and it
  // counts as one, so the tier 2 scrolls are 3 + 1 = 4. The protection scrolls have a similar name
  // but must not be added to them.
  const Dict bag = Dict::parse(R"([
      {"id": "p", "templateId": "scroll_enchant_protect_t2", "quantity": 2},
      {"id": "s", "templateId": "scroll_enchant_t2", "quantity": 3}, {"id": "scroll_enchant_t2"},
      {"id": "e", "templateId": "essence_ice", "quantity": 5}])");
  EXPECT_EQ(A::scrolls(bag, 2), 4);
  EXPECT_EQ(A::protections(bag, 2), 2);
  EXPECT_EQ(A::protections(bag, 1), 0);
  EXPECT_EQ(A::essences(bag, "ice"), 5);
  // The target is the level being tried for. Protection starts to matter at 4, so target 3 is
  // neither ticked nor enabled even with scrolls held. While busy the tick stays as it was chosen
  // but can't be changed, as the last case shows.
  struct Case {
    bool chosen;
    int64_t held;
    int target;
    bool busy, checked, enabled;
  } cases[] = {
      {true, 2, 4, false, true, true},   {true, 2, 3, false, false, false},
      {true, 0, 5, false, false, false}, {false, 2, 5, false, false, true},
      {true, 2, 5, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " held, target " + std::to_string(c.target));
    EXPECT_EQ(A::protect_checked(c.chosen, c.held, c.target), c.checked);
    EXPECT_EQ(A::protect_enabled(c.held, c.target, c.busy), c.enabled);
  }
}

TEST(CraftActivityModel, DisassemblyWarnsOfWhatIsLost) {
  // The reasons are joined in a fixed order of rarity, upgrade and element. An empty text means
  // that nothing special would be lost.
  EXPECT_EQ(A::disassemble_reasons(Dict::parse(R"({"rarity": "rare", "upgradeLevel": 2, "element": "fire"})")),
            "raro ou melhor, aprimorado +2, imbuído");
  EXPECT_EQ(A::disassemble_reasons(Dict::parse(R"({"rarity": "common"})")), "");
}

TEST(CraftActivityModel, EnchantBarAndConfirmations) {
  const Dict scroll = Dict::parse(R"([{"id": "s", "templateId": "scroll_enchant_t1"}])");
  const Dict both = Dict::parse(R"([{"id": "s", "templateId": "scroll_enchant_t1"},
                                    {"id": "p", "templateId": "scroll_enchant_protect_t1"}])");
  // The first failing condition names the button: the top level wins even with plenty of gold and
  // a scroll in the bag. At +5 the price lies between the two gold amounts, since 1650 is refused
  // and 1651 accepted. A null label means the text is not compared for that case.
  struct Case {
    const char* what;
    Dict item, bag;
    int64_t gold;
    const char* label;
    bool enabled;
  } cases[] = {
      {"max", Dict::parse(R"({"name": "Espada", "upgradeLevel": 10})"), scroll, 999999, "Nível máximo", false},
      {"no gold", Dict::parse(R"({"name": "Espada", "upgradeLevel": 5})"), scroll, 1650, "Sem ouro", false},
      {"no scroll", Dict::parse(R"({"name": "Espada", "upgradeLevel": 5})"), Dict::array(), 5000, "Sem pergaminho",
       false},
      {"ready", Dict::parse(R"({"name": "Espada", "upgradeLevel": 5})"), scroll, 1651, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ActivityBar bar = A::enchant_bar(c.item, c.bag, c.gold);
    if (c.label) EXPECT_EQ(bar.label, c.label);
    EXPECT_EQ(bar.enabled, c.enabled);
  }
  // The hint shows the level the item has now, not the one it would reach.
  EXPECT_EQ(A::enchant_bar(Dict::parse(R"({"name": "Espada", "upgradeLevel": 5})"), scroll, 1651).hint,
            "Encantar Espada +5");

  // An item at +3 tries for +4, where a failure costs levels, so going without protection is a
  // destructive choice. Ticking protection does not help if no such scroll is in the bag. From +2
  // the target is 3 and a plain question is enough.
  const Dict plus3 = Dict::parse(R"({"name": "Espada", "upgradeLevel": 3})");
  EXPECT_EQ(A::enchant_confirm(plus3, false, both), ActivityConfirm::Destructive);
  EXPECT_EQ(A::enchant_confirm(plus3, true, scroll), ActivityConfirm::Destructive);  // chosen, not held
  EXPECT_EQ(A::enchant_confirm(plus3, true, both), ActivityConfirm::Plain);
  EXPECT_EQ(A::enchant_confirm(Dict::parse(R"({"upgradeLevel": 2})"), false, scroll), ActivityConfirm::Plain);

  // Imbuing asks first just when it would replace a different element. The same element again, or
  // an item without one, needs no question.
  const Dict icy = Dict::parse(R"({"element": "ice"})");
  EXPECT_EQ(A::imbue_confirm(icy, "ice"), ActivityConfirm::None);
  EXPECT_EQ(A::imbue_confirm(icy, "fire"), ActivityConfirm::Destructive);
  EXPECT_EQ(A::imbue_confirm(Dict::parse("{}"), "fire"), ActivityConfirm::None);
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftActivityModel, ImbueBarNeedsAnElementWithEnoughEssences) {
  const engine::Dict chest = engine::Dict::parse(R"({"name": "Peitoral", "templateId": "chest_t2", "equipSlot": "chest"})");
  // Four essences are needed, so 3 held is refused and 4 accepted. Without an element the nine
  // held do not count, and the label names the element once the press is possible.
  struct Case {
    const char* element;
    int64_t held;
    const char* label;
    bool enabled;
  } cases[] = {
      {"", 9, "Imbuir (4 essências)", false},
      {"ice", 3, "Imbuir (4 essências)", false},
      {"ice", 4, "Imbuir Gelo (4 essências)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.held));
    const ActivityBar bar = CraftActivityModel::imbue_bar(chest, c.element, c.held);
    EXPECT_EQ(bar.label, c.label);
    EXPECT_EQ(bar.enabled, c.enabled);
  }
  EXPECT_EQ(CraftActivityModel::imbue_bar(chest, "", 0).hint, "Escolha um elemento com 4 essências ou mais.");
}

TEST(CraftActivityModel, EveryActivityAnswerHasItsLine) {
  RecipeRecord sword;
  // The recipes are passed in so that a material id can be shown by name: "ingot_t1" becomes
  // "Lingote", while "rune" is in no recipe and appears under its own id.
  sword.materials = {{"ingot_t1", "Lingote", 4, 0}};
  // A failed enchant reads differently for a broken item, a reset to zero, a protected one and a
  // plain failure. An error without a reason falls back to "Erro".
  struct Case {
    const char* type;
    const char* data;
    const char* text;
    bool ok;
  } cases[] = {
      {"enchant_result", R"({"success": true, "after": 4, "xpGained": 20})", "Sucesso! +4 · +20 XP", true},
      {"enchant_result", R"({"success": false, "destroyed": true})", "O item quebrou.", false},
      {"enchant_result", R"({"success": false, "reset": true})", "Falhou: voltou para +0.", false},
      {"enchant_result", R"({"success": false, "protectUsed": true})", "Falhou. Protegido: sim", false},
      {"enchant_result", R"({"success": false})", "Falhou. Protegido: não", false},
      {"imbue_result", R"({"name": "Gelo", "cost": 4, "xpGained": 8})", "Imbuído: Gelo (4 essências) · +8 XP", true},
      {"disassemble_result", R"({"materials": {"ingot_t1": 2, "rune": 1}, "xpGained": 5})",
       "Desmontado: 2x Lingote, 1x rune · +5 XP", true},
      {"imbue_error", "{}", "Erro", false},
      {"enchant_error", R"({"reason": "Sem ouro."})", "Sem ouro.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.data);
    // The flag starts as the opposite of what is expected, so the check below fails if result_text
    // does not write it.
    bool ok = !c.ok;
    EXPECT_EQ(CraftActivityModel::result_text(c.type, engine::Dict::parse(c.data), {sword}, ok), c.text);
    EXPECT_EQ(ok, c.ok);
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(CraftActivityModel, EnchantDetailAndConfirmationTexts) {
  const engine::Dict scroll = engine::Dict::parse(R"([{"id": "s", "templateId": "scroll_enchant_t1"}])");
  const engine::Dict plus3 = engine::Dict::parse(R"({"name": "Espada", "templateId": "sword_t1", "upgradeLevel": 3})");
  // With no gold and one scroll the two shortage flags must differ, which shows that they are
  // worked out separately.
  const EnchantLines l = CraftActivityModel::enchant_lines(plus3, scroll, 0);
  EXPECT_EQ(l.step, "+3 → +4 · chance 70%");
  EXPECT_EQ(l.fail, "Falha: volta para +0.");
  EXPECT_TRUE(l.fail_warn);
  EXPECT_EQ(l.scrolls, "Pergaminhos T1: 1 · Proteção T1: 0");
  EXPECT_FALSE(l.scrolls_short);
  EXPECT_TRUE(l.gold_short);
  // At the top level the step line no longer gives a next level or a chance.
  EXPECT_EQ(CraftActivityModel::enchant_lines(engine::Dict::parse(R"({"upgradeLevel": 10})"), scroll, 0).step,
            "Nível máximo (+10).");

  // The three levels cover the three outcomes of an unprotected failure: +3 drops to zero, +6
  // destroys the item, and +1 succeeds with certainty, so its title is the ordinary one.
  struct Case {
    const char* item;
    const char* title;
    const char* loss;  // part of the body
  } cases[] = {
      {R"({"name": "Espada", "upgradeLevel": 3})", "Encantar sem proteção?", "Se falhar, Espada +3 volta para +0 (perde o +3)."},
      {R"({"name": "Espada", "upgradeLevel": 6})", "Encantar sem proteção?", "Se falhar, Espada +6 quebra e some."},
      {R"({"name": "Espada", "upgradeLevel": 1})", "Encantar Espada +1?", "Chance de 100%. Custa "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const ConfirmText t = CraftActivityModel::enchant_confirm_text(engine::Dict::parse(c.item), false, scroll);
    EXPECT_EQ(t.title, c.title);
    // The body is searched for a part and not compared whole, so the gold amount in it can change
    // without breaking the test. The sentence about the scroll and the spent gold must be there
    // for all three items.
    EXPECT_NE(t.body.find(c.loss), std::string::npos) << t.body;
    EXPECT_NE(t.body.find("1 Pergaminho de Encantamento T1: o ouro é gasto mesmo se falhar."), std::string::npos);
  }
}

}  // namespace
}  // namespace client
