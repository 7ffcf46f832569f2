/*
 * Presses keys at a WorldCombat held in a CombatRig and reads the result from the counters and
 * lists of the rig's fakes. Most tests are tables: a row sets the state, one press or a few
 * follow, and both the recorded effects and the returned consumed flag are compared. SkillKeysTest
 * goes further and sends events through the input router with an ability bar in the same tree, so
 * that a key heard twice would show as two uses. State has to be set before the press, because the
 * combat decides at that moment. Later tests cover the chat that holds keys back, the order in
 * which Escape is offered, and the statue's reach.
 */
#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input_router.h"
#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/ui/panel.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using combat_test::json;
using M = WorldCombatModel;
using combat_test::SCAN_T;
using combat_test::SCAN_TAB;
using combat_test::TargetActions;

// ---- the world's keys

TEST(WorldCombatKeys, TheKeyTable) {
  struct Case {
    const char* name;
    int key;
    engine::KeyMods mods;
    // Reads the fakes after the press and says whether the expected effect, and for some rows
    // nothing more, took place.
    std::function<bool(CombatRig&)> happened;
    bool consumed;
  };
  // Each row expects false in the last field: these keys act but are not consumed, so the event
  // goes on to other listeners.
  const Case cases[] = {
      {"B toggles the character panel", 'b', {}, [](CombatRig& r) { return r.host.character.toggles == 1; }, false},
      {"C toggles the character panel", 'c', {}, [](CombatRig& r) { return r.host.character.toggles == 1; }, false},
      {"K opens the skill tree and asks for subclasses", 'k', {},
       [](CombatRig& r) { return r.host.skills.toggles == 1 && r.session.subclass == 1; }, false},
      {"P opens the party tab", 'p', {}, [](CombatRig& r) { return r.host.friends.party_tabs == 1; }, false},
      {"O toggles the friends panel", 'o', {}, [](CombatRig& r) { return r.host.friends.toggles == 1; }, false},
      {"I toggles the guild window", 'i', {}, [](CombatRig& r) { return r.host.guild_win.toggles == 1; }, false},
      {"L asks for loot", 'l', {}, [](CombatRig& r) { return r.session.loot == 1; }, false},
      {"H attacks the target with magic", 'h', {},
       [](CombatRig& r) {
         // Comparing the whole list also catches a second attack. The last field is the target's
         // id, m1.
         return r.session.attacks ==
                std::vector<std::tuple<std::string, std::string, std::string>>{{"", "magic", "m1"}};
       },
       false},
      {"3 uses slot 2 and lets the press go on", '3', {},
       [](CombatRig& r) { return r.feedback.uses == std::vector<std::pair<std::string, std::string>>{{"c", "m1"}}; },
       false},
      {"Shift+3 is still slot 2 with one bar row", '3', {true},
       [](CombatRig& r) { return r.feedback.uses.size() == 1 && r.feedback.uses[0].first == "c"; }, false},
      {"G without a bank: the toast", 'g', {},
       [](CombatRig& r) {
         // A notice is recorded as text, a bar and the colour, so one comparison covers both the
         // wording and the dim tint.
         return r.notices == std::vector<std::string>{std::string(M::BANK_HINT) + "|" +
                                                      CombatRig::colour(Palette::TEXT_DIM)} &&
                r.host.stash.toggles == 0;
       },
       false},
      {"Z is nobody's", 'z', {}, [](CombatRig& r) { return r.host.character.toggles == 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row starts the counters at zero, which the exact counts in the predicates
    // rely on.
    CombatRig rig;
    rig.add_monster("m1", {0, 0});
    // Both the H row and the rows for key 3 need this target; the use of c is expected to carry
    // m1.
    rig.host.monsters.target = "m1";
    rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}, {"id": "b", "slot": 1}, {"id": "c", "slot": 2}])"));
    // The number keys come with their place, which their actions are bound to.
    const int place = c.key >= '1' && c.key <= '8' ? test::SkillKeys::SCAN_1 + c.key - '1' : 0;
    // Key '3' gets the place SCAN_1 + 2, while a letter gets 0. The press must come before the
    // predicate, which looks at what it left behind.
    EXPECT_EQ(rig.press(c.key, c.mods, place), c.consumed);
    EXPECT_TRUE(c.happened(rig));
  }
}

TEST(WorldCombatKeys, KeysThatDoNothing) {
  {
    SCOPED_TRACE("K closing the tree asks for nothing");
    CombatRig rig;
    // With the tree already visible, K is a closing press: the toggle still counts, but the
    // subclass request that goes with opening must stay at 0.
    rig.host.skills.visible = true;
    rig.press('k');
    EXPECT_EQ(rig.host.skills.toggles, 1);
    EXPECT_EQ(rig.session.subclass, 0);
  }
  {
    SCOPED_TRACE("G with the bank open closes it");
    CombatRig rig;
    // As in the key table, no bank is set up here, yet no hint appears: an open stash is closed
    // whether or not a bank is near.
    rig.host.stash.visible = true;
    rig.press('g');
    EXPECT_EQ(rig.host.stash.toggles, 1);
    EXPECT_TRUE(rig.notices.empty());
  }
  {
    SCOPED_TRACE("no friends panel or guild window: P, O and I do nothing");
    CombatRig rig;
    rig.host.have_friends = false;
    rig.press('p');
    rig.press('o');
    rig.press('i');
    // The counters only go up, so a sum of 0 proves that none of the three moved.
    EXPECT_EQ(rig.host.friends.toggles + rig.host.friends.party_tabs + rig.host.guild_win.toggles, 0);
  }
  {
    SCOPED_TRACE("H with a summoned target sends no monster id");
    CombatRig rig;
    rig.add_monster("pet", {0, 0}, false, true);
    rig.host.monsters.target = "pet";
    rig.press('h');
    // The attack is still sent once, with an empty id in place of "pet". Dropping the request
    // altogether would fail here too.
    EXPECT_EQ(rig.session.attacks, (std::vector<std::tuple<std::string, std::string, std::string>>{{"", "magic", ""}}));
  }
  {
    SCOPED_TRACE("repeats and typing are ignored");
    CombatRig rig;
    rig.press('b', {}, 0, true);
    // Typing is switched on only after the repeated press, so the two presses are ignored for
    // different reasons. The one count at the end covers both.
    rig.host.is_typing = true;
    rig.press('b');
    EXPECT_EQ(rig.host.character.toggles, 0);
  }
}

// Keys 1 to 8 have one listener, the combat, through the skill actions; the
// bar in the same tree only shows the press.
class SkillKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tree owns the bar; the fixture keeps a plain pointer for its checks.
    bar = rig.tree.get_root()->add_child<AbilityBar>();
    // Records what the hub announces, so a test can prove that the bar stays silent when it merely
    // shows a press.
    rig.hub->ability_used.connect([this](int p) { announced.push_back(p); });
    rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}, {"id": "b", "slot": 1},
                                                {"id": "c", "slot": 2, "cooldownMs": 5000}])"));
    // A step of 0 seconds processes the tree without using up cooldown time.
    rig.tree.step(0);
    // The rig has no HUD layer to hand the entries on: the bar gets them here.
    const auto entries = M::bar_entries(rig.combat->server_skills());
    // Empty entries are passed as well, so each place on the bar matches the slot of the same
    // index.
    for (size_t i = 0; i < entries.size(); ++i) bar->set_ability(int(i), entries[i]);
  }
  // Through the whole input road, as the platform delivers a press.
  void press(engine::InputEvent e) { engine::input_router().dispatch(rig.tree, e); }
  // Keeps the skill ids in order of use and drops the target ids, which these tests do not
  // compare.
  std::vector<std::string> used() const {
    std::vector<std::string> out;
    for (const auto& u : rig.feedback.uses) out.push_back(u.first);
    return out;
  }
  CombatRig rig;
  AbilityBar* bar = nullptr;
  std::vector<int> announced;
};

// The presses build on each other: c has to be cooling from its first use before the second can be
// refused, and the last count sums up the whole run.
TEST_F(SkillKeysTest, OnePressUsesTheSkillOnceAndTheBarShowsIt) {
  using Keys = test::SkillKeys;
  press(Keys::key(1));
  EXPECT_EQ(used(), std::vector<std::string>{"a"}) << "heard once, not by the bar as well";
  EXPECT_EQ(bar->selected(), 0);
  EXPECT_TRUE(announced.empty()) << "the bar announces no use of its own";
  press(Keys::key(3));
  press(Keys::key(3));
  EXPECT_EQ(used(), (std::vector<std::string>{"a", "c"})) << "the second press finds c cooling";
  EXPECT_EQ(bar->selected(), 2) << "a press on a cooling slot still shows";
  // The 5000 ms from the skill list appear as 5.0 s. No time is stepped between the presses, so
  // nothing has run off yet.
  EXPECT_NEAR(bar->slot(2)->cooldown_remaining(), 5.0, 1e-6) << "the bar draws the rule's cooldown";
  press(Keys::key(2, {true}));
  EXPECT_EQ(used().back(), "b") << "Shift beyond the binding: the same slot with one bar row";
  // A key code without the place its action is bound to is no skill key.
  press(engine::InputEvent::key('1', true));
  // The three uses are a, c and b; the event without a place has added none.
  EXPECT_EQ(used().size(), 3u);
}

TEST_F(SkillKeysTest, ARebindingMovesTheSkillAndTypingSilencesIt) {
  constexpr int SCAN_Q = 20;
  engine::InputMap& map = engine::input_map();
  // The old binding must go first, or key 1 would go on firing slot 0 beside the new key.
  map.action_erase_events("skill_1");
  map.action_add_event("skill_1", engine::InputBinding::physical_key(SCAN_Q));
  // The event carries place 20 as well as the letter, because the new binding compares the place
  // and not the letter.
  engine::InputEvent q = engine::InputEvent::key('q', true, {}, SCAN_Q);
  struct Case {
    const char* name;
    engine::InputEvent event;
    bool typing;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"the old key is nobody's now", test::SkillKeys::key(1), false, {}},
      {"the new key fires slot 0", q, false, {"a"}},
      {"typing: nothing", q, true, {}},
      {"typing: not even another slot", test::SkillKeys::key(2), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.feedback.uses.clear();
    // The rows share one rig. Ending a's earlier use makes sure that an empty result in the typing
    // row comes from typing and not from the rule still blocking a.
    SkillUseRule::of(&rig.tree).end("a");
    rig.host.is_typing = c.typing;
    // Taken before the press: a press that uses nothing here must leave the bar's selection where
    // it was.
    const int selected = bar->selected();
    press(c.event);
    EXPECT_EQ(used(), c.want);
    if (c.want.empty()) {
      EXPECT_EQ(bar->selected(), selected) << "no press to show";
    }
  }
}

TEST(WorldCombatKeys, TargetActionsMatchTheirModifiers) {
  TargetActions actions;
  CombatRig rig;
  // All three searches find the same monster, so the target cannot tell them apart. Only the
  // recorded search name shows which one ran.
  rig.host.monsters.next = rig.host.monsters.prev = rig.host.monsters.nearest = "m1";
  rig.add_monster("m1", {0, 0});
  EXPECT_TRUE(rig.press(9, {}, SCAN_TAB));
  EXPECT_TRUE(rig.press(9, {true}, SCAN_TAB));
  EXPECT_TRUE(rig.press('t', {}, SCAN_T));
  // Stops the test on a wrong count, since the next lines index the list.
  ASSERT_EQ(rig.host.monsters.searches.size(), 3u);
  EXPECT_EQ(std::get<0>(rig.host.monsters.searches[0]), "next") << "Tab";
  EXPECT_EQ(std::get<0>(rig.host.monsters.searches[1]), "prev") << "Shift+Tab";
  EXPECT_EQ(std::get<0>(rig.host.monsters.searches[2]), "nearest") << "T";
}

TEST(WorldCombatKeys, OnlyTheCompactTouchChatBlocksLettersAndNumbers) {
  TargetActions actions;
  struct Case {
    const char* name;
    bool visible, minimized, compact;
    // False only when the chat is visible, not minimized and compact at once; changing one of the
    // three frees the keys.
    bool letters_work;
  };
  // The desktop chat stays open beside the world, so it holds no key; the
  // compact touch chat covers the world and holds them.
  const Case cases[] = {
      {"open desktop chat", true, false, false, true},
      {"open compact chat", true, false, true, false},
      {"minimized compact chat", true, true, true, true},
      {"hidden compact chat", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up ahead of the rig, so the combat finds the wanted mode from the start.
    test::UiModeFake mode;
    mode.is_mobile = c.compact;
    CombatRig rig;
    rig.host.have_chat = true;
    rig.host.chat.visible = c.visible;
    rig.host.chat.minimized = c.minimized;
    rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}])"));
    rig.add_monster("m1", {0, 0});
    rig.host.monsters.target = "m1";
    rig.host.monsters.next = rig.host.monsters.prev = rig.host.monsters.nearest = "m1";
    rig.press('b');
    rig.press_number(1);
    rig.press('l');
    EXPECT_EQ(rig.host.character.toggles, c.letters_work ? 1 : 0);
    EXPECT_EQ(rig.feedback.uses.size(), c.letters_work ? 1u : 0u);
    EXPECT_EQ(rig.session.loot, c.letters_work ? 1 : 0);
    // None of b, 1 and l starts a search, so the count is 3 in each row, whether or not the
    // letters were held.
    rig.press(9, {}, SCAN_TAB);
    rig.press(9, {true}, SCAN_TAB);
    rig.press('t', {}, SCAN_T);
    EXPECT_EQ(rig.host.monsters.searches.size(), 3u) << "Tab, Shift+Tab and T still work";
    // The target is still m1, which gives Escape something to clear. Without a target it would
    // return false, chat or no chat.
    EXPECT_TRUE(rig.press(M::KEY_ESCAPE)) << "Escape passes the open chat";
  }
}

// Escape goes to ground targeting first, then to an open window, then to the target. The first row
// has all three at once and must only cancel the targeting.
TEST(WorldCombatKeys, EscapeOrder) {
  struct Case {
    const char* name;
    bool targeting, window_open, only_chat_open, has_target;
    bool consumed, target_kept, cancelled;
  };
  const Case cases[] = {
      {"ground targeting is only cancelled", true, true, false, true, true, true, true},
      {"an open window leaves the target alone", false, true, false, true, false, true, false},
      {"the chat window is not such a window", false, false, true, true, true, false, false},
      {"otherwise the target is cleared", false, false, false, true, true, false, false},
      {"nothing to clear: the key goes on", false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.feedback.targeting = c.targeting;
    rig.add_monster("m1", {0, 0});
    rig.host.monsters.target = c.has_target ? "m1" : "";
    auto* bag = rig.world->add_child<engine::Panel>("Inventory");
    bag->add_to_group("hud_window");
    bag->set_visible(c.window_open);
    auto* chat = rig.world->add_child<engine::Panel>("ChatWindow");
    // The chat joins the same group as the bag, so group membership alone would make it count as
    // an open window and keep the target.
    chat->add_to_group("hud_window");
    chat->set_visible(c.only_chat_open);
    rig.host.have_chat = true;
    rig.host.chat.visible = c.only_chat_open;
    // Links the host's chat to this very panel, so that it can be told from other members of the
    // group.
    rig.host.chat.node = chat;
    EXPECT_EQ(rig.press(M::KEY_ESCAPE), c.consumed);
    // In the row without a target this is false from the start, so target_kept is false there
    // although nothing was cleared.
    EXPECT_EQ(rig.host.monsters.target == "m1", c.target_kept);
    EXPECT_EQ(rig.feedback.cancels, c.cancelled ? 1 : 0);
  }
}

TEST(WorldCombatKeys, ENearAStatueOpensItsVillage) {
  struct Case {
    const char* name;
    float distance;
    const char* village;  // nullptr: no mark
    bool window_visible;
    std::vector<std::string> want;
    bool own_road = false;  // the scene takes the statue (the touch dialogue)
  };
  const Case cases[] = {
      {"within 220 px", 220, "vila_norte", false, {"vila_norte"}},
      {"221 px away", 221, "vila_norte", false, {}},
      {"no village mark is the capital", 100, nullptr, false, {"capital"}},
      {"the window already open", 100, "vila_norte", true, {}},
      {"the scene's road, not the window", 100, "vila_norte", false, {"vila_norte"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.hero->set_position({1000, 1000});
    auto* statue = rig.world->add_child<engine::Node2D>("Statue");
    rig.host.statue_nodes.push_back(statue);
    // The offset is along x only, so the distance is exact: the statue at 1220 is 220 px from the
    // hero and still in reach, at 1221 it is not.
    statue->set_position({1000 + c.distance, 1000});
    // A null village leaves the mark off the statue, which is what leads to "capital".
    if (c.village) statue->set_meta("village", engine::Dict(c.village));
    rig.host.bind.visible = c.window_visible;
    rig.host.own_statue_road = c.own_road;
    EXPECT_EQ(rig.press('e'), !c.want.empty()) << "consumed only when it opens";
    // The village goes to just one of two receivers: the scene's own handling of the statue or the
    // bind window.
    EXPECT_EQ(c.own_road ? rig.host.statues_used : rig.host.bind.opened, c.want);
    if (c.own_road) EXPECT_TRUE(rig.host.bind.opened.empty()) << "the window stays shut";
  }
}

}  // namespace
}  // namespace client
