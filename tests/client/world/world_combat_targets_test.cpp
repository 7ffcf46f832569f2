/*
 * Checks how WorldCombat picks, clears and reports a target, and how other players' chat becomes
 * speech bubbles and name menus. The tests prepare the fakes in a CombatRig, call the handlers
 * directly and then read the calls that rig.host recorded. Showing a clicked player on the HUD is
 * deferred, so engine::flush_deferred() must run before hud_calls can hold it. Ranges are tested
 * on both sides of their edge, because some include the edge and others do not.
 */
#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/faces/pet_face.h"
#include "engine/core/deferred.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using M = WorldCombatModel;

// ---- target selection

TEST(WorldCombatTargets, CyclingAndNearestWithTheirNotice) {
  struct Case {
    const char* name;
    std::function<void(WorldCombat&)> act;
    const char* search;
    bool found;
  };
  const Case cases[] = {
      {"forward finds", [](WorldCombat& c) { c._cycle_target(1); }, "next", true},
      {"backward finds", [](WorldCombat& c) { c._cycle_target(-1); }, "prev", true},
      {"nearest finds", [](WorldCombat& c) { c._select_nearest_target(); }, "nearest", true},
      {"forward with nothing near", [](WorldCombat& c) { c._cycle_target(1); }, "next", false},
      {"nearest with nothing near", [](WorldCombat& c) { c._select_nearest_target(); }, "nearest", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    // A position away from the origin lets the check below tell a search centred on the hero from
    // one centred on {0, 0}.
    rig.hero->set_position({10, 20});
    rig.add_monster("old", {0, 0});
    rig.add_monster("new", {30, 0});
    // Starting with a target shows that a search without result clears it rather than leaving
    // "old" in place.
    rig.host.monsters.target = "old";
    const std::string answer = c.found ? "new" : "";
    // All three searches give the same answer, so only the recorded search name shows which one
    // was asked.
    rig.host.monsters.next = rig.host.monsters.prev = rig.host.monsters.nearest = answer;
    c.act(*rig.combat);
    ASSERT_EQ(rig.host.monsters.searches.size(), 1u);
    EXPECT_EQ(std::get<0>(rig.host.monsters.searches[0]), c.search);
    EXPECT_EQ(std::get<1>(rig.host.monsters.searches[0]), engine::Vector2(10, 20));
    EXPECT_FLOAT_EQ(std::get<2>(rig.host.monsters.searches[0]), 500);
    EXPECT_EQ(rig.host.monsters.target, answer) << "found: targeted; none: cleared";
    if (c.found) EXPECT_TRUE(rig.notices.empty());
    else EXPECT_EQ(rig.notices, (std::vector<std::string>{"Nenhum alvo próximo.|0.60,0.60,0.60"}));
  }
  CombatRig rig;
  // Both calls must return before they ask the monster manager, as there is no position to search
  // from.
  rig.host.hero_node = nullptr;
  rig.combat->_cycle_target(1);
  rig.combat->_select_nearest_target();
  EXPECT_TRUE(rig.host.monsters.searches.empty()) << "no hero: no search";
}

// The first tap at (200, 61) is 39 px from the aim point and 49 px from "m1", so both are in range
// and the player wins. The second at (160, 100) is 40 px from the aim point, which is already
// outside, and about 41.2 px from "m1", inside 52, so the monster is taken.
TEST(WorldCombatTargets, TapsPickPlayersFirstThenMonsters) {
  struct Case {
    const char* name;
    engine::Vector2 tap;  // world point (the camera maps screen = world here)
    const char* want_target;
    bool selects_player;
  };
  // Player "ana" stands at (200, 122): her aim point is (200, 100). Monster
  // "m1" at (200, 110) is nearer the taps below; "m2" is alone at (500, 0).
  const Case cases[] = {
      {"39 px from the aim point picks the player over a nearer monster", {200, 61}, "", true},
      {"40 px from the aim point is outside", {160, 100}, "m1", false},
      {"a monster strictly within 52 px", {551.9f, 0}, "m2", false},
      {"exactly 52 px from a monster selects nothing", {552, 0}, "old", false},
      {"empty ground keeps the target", {900, 900}, "old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.host.camera_world = engine::Vector2(0, 0);
    rig.add_player("ana", {200, 122});
    rig.add_monster("m1", {200, 110});
    rig.add_monster("m2", {500, 0});
    // Far from each tap, so "old" can remain the target only because nothing replaced it.
    rig.add_monster("old", {5000, 5000});
    // Lies exactly under the 552 tap and 0.1 px from the 551.9 one. Picking it in either case
    // would mean that dead monsters are not skipped.
    rig.add_monster("dead", {552, 0}, true);
    rig.host.monsters.target = "old";
    rig.combat->_on_world_tapped(c.tap);
    // The monster target changes during the tap itself, but the HUD call for a player waits for
    // this flush.
    engine::flush_deferred();
    EXPECT_EQ(rig.host.monsters.target, c.want_target);
    if (c.selects_player)
      EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"entity ana ana_char 7 player"}));
    else
      EXPECT_TRUE(rig.host.hud_calls.empty());
  }
  CombatRig rig;  // without a camera the hero's position is the tap
  rig.hero->set_position({700, 700});
  rig.add_monster("here", {710, 700});
  // The tap's own coordinates go unused here: "here" is 10 px from the hero but about 990 px from
  // (3, 4).
  rig.combat->_on_world_tapped({3, 4});
  EXPECT_EQ(rig.host.monsters.target, "here");
}

// The monster target is cleared first; the player is shown one deferred
// call later, so the HUD sees the clearing before the player.
TEST(WorldCombatTargets, SelectingAPlayerClearsTheMonsterFirst) {
  CombatRig rig;
  rig.add_monster("m1", {0, 0});
  rig.host.monsters.target = "m1";
  RemotePlayerEntity* ana = rig.add_player("ana", {10, 10});
  // Clearing is recorded as a set call with an empty id, and it happens inside the click.
  rig.combat->_on_player_left_clicked(ana);
  EXPECT_EQ(rig.host.monsters.set_calls, (std::vector<std::string>{""}));
  EXPECT_TRUE(rig.host.hud_calls.empty()) << "not yet: deferred";
  // The expected HUD line still carries the id, name and level, so the deferred call cannot depend
  // on the entity being alive.
  ana->free();  // the entity may go before the call runs
  engine::flush_deferred();
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"entity ana ana_char 7 player"}));
}

// Stands in for the pet: a node, so it can join a group, and a PetFace, so it can be installed as
// the service. It keeps each record it is handed, in order.
struct PetMark : engine::Node, PetFace {
  std::vector<engine::Dict> marks;
  void set_capture_target(const engine::Dict& r) override { marks.push_back(r); }
};

TEST(WorldCombatTargets, TargetChangesReachTheHudAndThePet) {
  CombatRig rig;
  auto* pet = rig.world->add_child<PetMark>();
  pet->add_to_group("pet_controller");
  engine::services::install<PetFace>(pet);  // as the HUD extras install the real one
  rig.add_monster("m1", {0, 0});
  // The fake manager's target is set before each handler call, so the manager and the handler's
  // argument agree.
  rig.host.monsters.target = "m1";
  rig.combat->_on_target_changed("m1");
  rig.host.monsters.target = "";
  rig.combat->_on_target_changed("");
  // The target is already cleared, yet the change is still passed to the HUD with its monster id.
  rig.combat->_on_monster_hp_changed("m1", 5, 9);
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"monster", "clear", "hp m1 5/9"}));
  ASSERT_EQ(pet->marks.size(), 2u);
  EXPECT_EQ(engine::get_str(pet->marks[0], "monsterId"), "m1");
  // An empty record is how the pet learns that there is no target.
  EXPECT_TRUE(pet->marks[1].empty());
}

TEST(WorldCombatTargets, ModelCaptureRecord) {
  // The percentage is health divided by maximum without a factor of 100 or a clamp: 30 / max(0, 1)
  // gives 30.0.
  const engine::Dict r = M::capture_record("m1", "Lobo", 4, 30, 0, "wolf");
  EXPECT_EQ(engine::get_str(r, "name"), "Lobo");
  EXPECT_EQ(engine::get_int(r, "level"), 4);
  EXPECT_DOUBLE_EQ(engine::get_float(r, "hpPct"), 30.0) << "max_hp 0 counts as 1";
  EXPECT_EQ(engine::get_str(r, "speciesId"), "wolf");
}

// ---- other players' chat: bubbles and name clicks

TEST(WorldCombatHandlers, BubblesByRange) {
  struct Case {
    const char* name;
    const char* user;
    const char* text;
    float distance;
    bool hero_shows, other_shows;
  };
  const Case cases[] = {
      {"another player at 500 px", "ana", "oi", 500, false, true},
      {"another player at 501 px", "ana", "oi", 501, false, false},
      {"the hero's own message far away", "me", "olá", 5000, true, false},
      {"an empty text", "ana", "", 10, false, false},
      {"an unknown player", "zed", "oi", 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    // The distance applies to "ana" alone. The hero's own message needs no range check, so it
    // shows even with 5000 here.
    RemotePlayerEntity* ana = rig.add_player("ana", {c.distance, 0});
    rig.combat->_on_chat_received_bubble(c.user, c.text, "global");
    EXPECT_EQ(rig.hero->speech_bubble()->text() == c.text && c.hero_shows, c.hero_shows);
    // 500 px is still in range and 501 is not. An empty text or an unknown user leaves this bubble
    // empty.
    EXPECT_EQ(!ana->speech_bubble->text().empty(), c.other_shows);
  }
}

TEST(WorldCombatHandlers, ChatNameClicks) {
  CombatRig rig;
  RemotePlayerEntity* ana = rig.add_player("ana", {320, 0});
  rig.add_player("far", {321, 0});
  // A click on the hero's own name opens nothing, which is why four clicks give three menus.
  rig.combat->_on_chat_name_clicked("me", "Eu");
  rig.combat->_on_chat_name_clicked("ana", "Ana?");
  rig.combat->_on_chat_name_clicked("far", "Far?");
  rig.combat->_on_chat_name_clicked("gone", "Sumido");
  using Shown = std::tuple<std::string, std::string, std::string, int, bool>;
  // A player present in the world is shown with the entity's own name, class and level, not the
  // clicked text. "gone" has no entity, so the clicked name stays, with no class and level 0. The
  // last value is nearness: true at 320 px, false at 321.
  EXPECT_EQ(rig.host.menu.shown, (std::vector<Shown>{{"ana", "ana_char", "mage", 7, true},
                                                      {"far", "far_char", "mage", 7, false},
                                                      {"gone", "Sumido", "", 0, false}}));
  EXPECT_TRUE(rig.combat->_is_near(ana));
  rig.host.have_menu = false;
  // Without a menu the click is dropped, so the count stays at three.
  rig.combat->_on_chat_name_clicked("ana", "Ana");
  EXPECT_EQ(rig.host.menu.shown.size(), 3u);
}

}  // namespace
}  // namespace client
