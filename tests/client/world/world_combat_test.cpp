#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/input/input_router.h"

#include "client/faces/pet_face.h"
#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/actors/guild_plate.h"
#include "engine/core/deferred.h"
#include "engine/ui/box_container.h"
#include "engine/ui/confirmation_dialog.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using M = WorldCombatModel;

engine::Dict json(const char* text) { return *engine::parse_json(text); }

using combat_test::SCAN_T;
using combat_test::SCAN_TAB;
using combat_test::TargetActions;

// ---- the auto-attack loop

TEST(WorldCombatAttack, ReachAtItsEdge) {
  struct Case {
    const char* name;
    double server_range;
    float distance;
    bool attacks;
  };
  const Case cases[] = {
      {"archer at 293 px does not attack", 288, 293, false},
      {"archer at 292 px attacks", 288, 292, true},
      {"server 400 is capped: 324 px attacks", 400, 324, true},
      {"server 400 is capped: 325 px does not", 400, 325, false},
      {"server 0, no class: a warrior at 60 px", 0, 60, true},
      {"server 0, no class: a warrior at 61 px", 0, 61, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.hub->basic_attack_range = c.server_range;
    rig.hero->set_position({100, 100});
    rig.add_monster("m1", {100 + c.distance, 100});
    rig.host.monsters.target = "m1";
    rig.hub->set_attack_held(true);
    rig.frame(0.016);
    EXPECT_EQ(rig.session.attacks.size(), c.attacks ? 1u : 0u);
    if (c.attacks) {
      EXPECT_EQ(rig.session.attacks[0], std::make_tuple(std::string(), std::string("physical"), std::string("m1")));
      EXPECT_EQ(rig.hero->direction, "right") << "the hero faces the target";
    }
  }
}

// Times (s since the hold began) at which requests left.
std::vector<double> attack_times(CombatRig& rig, double seconds, double dt) {
  std::vector<double> times;
  size_t seen = rig.session.attacks.size();
  for (double t = 0; t < seconds; t += dt) {
    rig.frame(dt);
    if (rig.session.attacks.size() != seen) {
      times.push_back(t);
      seen = rig.session.attacks.size();
    }
  }
  return times;
}

TEST(WorldCombatAttack, PacedByTheCooldownWithItsFloor) {
  struct Case {
    const char* name;
    int cooldown_ms;
    double every;
  };
  const Case cases[] = {{"600 ms cooldown", 600, 0.6}, {"100 ms cooldown meets the 250 ms floor", 100, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.hub->attack_cooldown_ms = c.cooldown_ms;
    rig.add_monster("m1", {20, 0});
    rig.host.monsters.target = "m1";
    rig.hub->set_attack_held(true);
    const double dt = 0.01;
    const std::vector<double> times = attack_times(rig, 2.0, dt);
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], 0, 1e-9) << "the first request at once";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.every, dt * 1.5);
    EXPECT_EQ(times.size(), size_t(std::floor(2.0 / c.every - 1e-6)) + 1);
  }
}

TEST(WorldCombatAttack, HoldingAgainDoesNotRestartTheTimer) {
  CombatRig rig;
  rig.add_monster("m1", {20, 0});
  rig.host.monsters.target = "m1";
  rig.hub->set_attack_held(true);
  rig.frame(0.01);
  ASSERT_EQ(rig.session.attacks.size(), 1u);
  rig.hub->set_attack_held(false);
  rig.run(0.2, 0.01);
  rig.hub->set_attack_held(true);
  const std::vector<double> times = attack_times(rig, 1.0, 0.01);
  ASSERT_FALSE(times.empty());
  EXPECT_NEAR(times[0], 0.4, 0.015) << "0.4 s after holding again, 0.6 s after the last request";

  rig.hub->set_attack_held(false);
  rig.run(5.0, 0.1);
  const size_t before = rig.session.attacks.size();
  rig.hub->set_attack_held(true);
  rig.frame(0.01);
  EXPECT_EQ(rig.session.attacks.size(), before + 1) << "after a long pause the first request goes at once";
}

TEST(WorldCombatAttack, StopsKeepTheTimer) {
  struct Case {
    const char* name;
    std::function<void(CombatRig&, bool)> stop;
  };
  const Case cases[] = {
      {"a focused text field", [](CombatRig& r, bool on) { r.host.text_focus = on; }},
      {"a running cast", [](CombatRig& r, bool on) { r.hero->casting = on; }},
      {"an action lock",
       [](CombatRig& r, bool on) {
         if (on) r.hub->lock_actions(100'000);
         else r.hub->action_lock_until_ms = 0;
       }},
      {"the attack released", [](CombatRig& r, bool on) { r.hub->set_attack_held(!on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.add_monster("m1", {20, 0});
    rig.host.monsters.target = "m1";
    rig.hub->set_attack_held(true);
    rig.frame(0.01);
    ASSERT_EQ(rig.session.attacks.size(), 1u);
    c.stop(rig, true);
    rig.run(1.0, 0.01);
    EXPECT_EQ(rig.session.attacks.size(), 1u) << "nothing while stopped";
    EXPECT_LT(rig.combat->auto_timer(), 0) << "the timer ran down meanwhile";
    c.stop(rig, false);
    rig.frame(0.01);
    EXPECT_EQ(rig.session.attacks.size(), 2u) << "the next request at once";
  }
}

TEST(WorldCombatAttack, NeverAttacksAGoneDeadOrSummonedTarget) {
  struct Case {
    const char* name;
    bool dead, summoned, gone, no_hero, no_manager;
  };
  const Case cases[] = {
      {"dead", true, false, false, false, false},
      {"summoned ally", false, true, false, false, false},
      {"freed", false, false, true, false, false},
      {"no hero", false, false, false, true, false},
      {"no monster manager", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.add_monster("m1", {20, 0}, c.dead, c.summoned);
    rig.host.monsters.target = "m1";
    if (c.gone) rig.host.monsters.list.clear();
    if (c.no_hero) rig.host.hero_node = nullptr;
    if (c.no_manager) rig.host.have_monsters = false;
    rig.hub->set_attack_held(true);
    rig.run(1.0, 0.05);
    EXPECT_TRUE(rig.session.attacks.empty());
  }
}

TEST(WorldCombatAttack, GoesOutTheFrameTheHeroWalksIntoReach) {
  CombatRig rig;
  rig.add_monster("m1", {200, 0});
  rig.host.monsters.target = "m1";
  rig.hub->set_attack_held(true);
  rig.run(0.5, 0.01);
  EXPECT_TRUE(rig.session.attacks.empty());
  rig.hero->set_position({160, 0});
  rig.frame(0.01);
  EXPECT_EQ(rig.session.attacks.size(), 1u);
}

// ---- skills by slot

TEST(WorldCombatSkills, SlotUseWithTheSupportRule) {
  struct Case {
    const char* name;
    int slot;
    bool dead;
    const char* target;  // "" none
    bool target_summoned;
    const char* ally;
    std::vector<std::pair<std::string, std::string>> want;
    bool asks_ally;
  };
  const Case cases[] = {
      {"attack on the target", 0, false, "m1", false, "", {{"bolt", "m1"}}, false},
      {"an empty slot does nothing", 4, false, "m1", false, "", {}, false},
      {"nothing while the hero is dead", 0, true, "m1", false, "", {}, false},
      {"heal with a hostile target goes to it", 1, false, "m1", false, "pet", {{"cura", "m1"}}, false},
      {"heal without a target goes to the nearest ally", 1, false, "", false, "pet", {{"cura", "pet"}}, true},
      {"heal without target or ally goes to no monster", 1, false, "", false, "", {{"cura", ""}}, true},
      {"a summoned target is never the target", 0, false, "m1", true, "pet", {{"bolt", ""}}, false},
      {"buff on a summoned target looks for an ally", 2, false, "m1", true, "pet", {{"aura", "pet"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.hero->set_position({50, 60});
    rig.combat->_on_skill_list_received(json(R"([
      {"id": "bolt", "slot": 0}, {"id": "cura", "slot": 1, "category": "heal"},
      {"id": "aura", "slot": 2, "type": "buff"}])"));
    rig.add_monster("m1", {100, 0}, false, c.target_summoned);
    rig.host.monsters.target = c.target;
    rig.host.monsters.ally = c.ally;
    rig.session.dead = c.dead;
    rig.combat->use_skill_slot(c.slot);
    EXPECT_EQ(rig.feedback.uses, c.want);
    const bool asked = !rig.host.monsters.searches.empty();
    EXPECT_EQ(asked, c.asks_ally);
    if (asked) {
      EXPECT_EQ(std::get<0>(rig.host.monsters.searches[0]), "ally");
      EXPECT_EQ(std::get<1>(rig.host.monsters.searches[0]), engine::Vector2(50, 60));
      EXPECT_FLOAT_EQ(std::get<2>(rig.host.monsters.searches[0]), 500);
    }
  }
}

TEST(WorldCombatSkills, TheListReplacesTheRecordsAndSkipsJunk) {
  CombatRig rig;
  rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}, "junk", 5, {"id": "b", "slot": 0}])"));
  ASSERT_EQ(rig.combat->server_skills().size(), 2u);
  rig.combat->use_skill_slot(0);
  EXPECT_EQ(rig.feedback.uses, (std::vector<std::pair<std::string, std::string>>{{"b", ""}}))
      << "the key uses what the bar shows: the later record";
  engine::LogCapture log;
  rig.combat->_on_skill_list_received(json(R"({"not": "a list"})"));
  EXPECT_EQ(rig.combat->server_skills().size(), 2u) << "a list of the wrong shape changes nothing";
  EXPECT_TRUE(log.contains("[World] Lista de habilidades inválida ignorada"));
}

TEST(WorldCombatSkills, TheUseRuleDecidesAndHoldsTheCooldown) {
  CombatRig rig;
  rig.combat->_on_skill_list_received(json(R"([{"id": "bolt", "slot": 0, "cooldownMs": 2000},
                                              {"id": "nova", "slot": 1, "cooldownMs": 0}])"));
  SkillUseRule& rule = SkillUseRule::of(&rig.tree);
  using Uses = std::vector<std::pair<std::string, std::string>>;
  rig.combat->use_skill_slot(0);
  EXPECT_EQ(rig.feedback.uses, (Uses{{"bolt", ""}}));
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").total, 2.0) << "a use that went out starts the skill's cooldown";
  rig.clock.advance_msec(1900);
  rig.combat->use_skill_slot(0);
  EXPECT_EQ(rig.feedback.uses.size(), 1u) << "cooling: the hub is not even asked";
  rig.clock.advance_msec(51);
  rig.combat->use_skill_slot(0);
  EXPECT_EQ(rig.feedback.uses.size(), 2u) << "within the last 50 ms it may go";
  rig.combat->use_skill_slot(1);
  rig.combat->use_skill_slot(1);
  EXPECT_EQ(rig.feedback.uses.size(), 4u) << "a skill without a cooldown never cools";
  // A refused use starts nothing.
  rig.clock.advance_msec(3000);
  rig.feedback.accept = false;
  rig.combat->use_skill_slot(0);
  EXPECT_FALSE(rule.cooldown("bolt").running());
  // The server's refusals: the predicted cooldown ends unless it is the reason.
  rig.feedback.accept = true;
  struct Case {
    const char* reason;
    bool cooling;
  };
  const Case cases[] = {{"Mana insuficiente", false}, {"Habilidade em recarga", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    rule.end("bolt");
    rig.combat->use_skill_slot(0);
    rig.combat->_on_skill_error("bolt", c.reason);
    EXPECT_EQ(rule.cooldown("bolt").running(), c.cooling);
  }
}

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
    rig.hero->set_position({10, 20});
    rig.add_monster("old", {0, 0});
    rig.add_monster("new", {30, 0});
    rig.host.monsters.target = "old";
    const std::string answer = c.found ? "new" : "";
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
  rig.host.hero_node = nullptr;
  rig.combat->_cycle_target(1);
  rig.combat->_select_nearest_target();
  EXPECT_TRUE(rig.host.monsters.searches.empty()) << "no hero: no search";
}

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
    rig.add_monster("old", {5000, 5000});
    rig.add_monster("dead", {552, 0}, true);
    rig.host.monsters.target = "old";
    rig.combat->_on_world_tapped(c.tap);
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
  rig.combat->_on_player_left_clicked(ana);
  EXPECT_EQ(rig.host.monsters.set_calls, (std::vector<std::string>{""}));
  EXPECT_TRUE(rig.host.hud_calls.empty()) << "not yet: deferred";
  ana->free();  // the entity may go before the call runs
  engine::flush_deferred();
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"entity ana ana_char 7 player"}));
}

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
  rig.host.monsters.target = "m1";
  rig.combat->_on_target_changed("m1");
  rig.host.monsters.target = "";
  rig.combat->_on_target_changed("");
  rig.combat->_on_monster_hp_changed("m1", 5, 9);
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"monster", "clear", "hp m1 5/9"}));
  ASSERT_EQ(pet->marks.size(), 2u);
  EXPECT_EQ(engine::get_str(pet->marks[0], "monsterId"), "m1");
  EXPECT_TRUE(pet->marks[1].empty());
}

TEST(WorldCombatTargets, ModelCaptureRecord) {
  const engine::Dict r = M::capture_record("m1", "Lobo", 4, 30, 0, "wolf");
  EXPECT_EQ(engine::get_str(r, "name"), "Lobo");
  EXPECT_EQ(engine::get_int(r, "level"), 4);
  EXPECT_DOUBLE_EQ(engine::get_float(r, "hpPct"), 30.0) << "max_hp 0 counts as 1";
  EXPECT_EQ(engine::get_str(r, "speciesId"), "wolf");
}

// ---- the world's keys

TEST(WorldCombatKeys, TheKeyTable) {
  struct Case {
    const char* name;
    int key;
    engine::KeyMods mods;
    std::function<bool(CombatRig&)> happened;
    bool consumed;
  };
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
         return r.notices == std::vector<std::string>{std::string(M::BANK_HINT) + "|" +
                                                      CombatRig::colour(Palette::TEXT_DIM)} &&
                r.host.stash.toggles == 0;
       },
       false},
      {"Z is nobody's", 'z', {}, [](CombatRig& r) { return r.host.character.toggles == 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.add_monster("m1", {0, 0});
    rig.host.monsters.target = "m1";
    rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}, {"id": "b", "slot": 1}, {"id": "c", "slot": 2}])"));
    // The number keys come with their place, which their actions are bound to.
    const int place = c.key >= '1' && c.key <= '8' ? test::SkillKeys::SCAN_1 + c.key - '1' : 0;
    EXPECT_EQ(rig.press(c.key, c.mods, place), c.consumed);
    EXPECT_TRUE(c.happened(rig));
  }
}

TEST(WorldCombatKeys, KeysThatDoNothing) {
  {
    SCOPED_TRACE("K closing the tree asks for nothing");
    CombatRig rig;
    rig.host.skills.visible = true;
    rig.press('k');
    EXPECT_EQ(rig.host.skills.toggles, 1);
    EXPECT_EQ(rig.session.subclass, 0);
  }
  {
    SCOPED_TRACE("G with the bank open closes it");
    CombatRig rig;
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
    EXPECT_EQ(rig.host.friends.toggles + rig.host.friends.party_tabs + rig.host.guild_win.toggles, 0);
  }
  {
    SCOPED_TRACE("H with a summoned target sends no monster id");
    CombatRig rig;
    rig.add_monster("pet", {0, 0}, false, true);
    rig.host.monsters.target = "pet";
    rig.press('h');
    EXPECT_EQ(rig.session.attacks, (std::vector<std::tuple<std::string, std::string, std::string>>{{"", "magic", ""}}));
  }
  {
    SCOPED_TRACE("repeats and typing are ignored");
    CombatRig rig;
    rig.press('b', {}, 0, true);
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
    bar = rig.tree.get_root()->add_child<AbilityBar>();
    rig.hub->ability_used.connect([this](int p) { announced.push_back(p); });
    rig.combat->_on_skill_list_received(json(R"([{"id": "a", "slot": 0}, {"id": "b", "slot": 1},
                                                {"id": "c", "slot": 2, "cooldownMs": 5000}])"));
    rig.tree.step(0);
    // The rig has no HUD layer to hand the entries on: the bar gets them here.
    const auto entries = M::bar_entries(rig.combat->server_skills());
    for (size_t i = 0; i < entries.size(); ++i) bar->set_ability(int(i), entries[i]);
  }
  // Through the whole input road, as the platform delivers a press.
  void press(engine::InputEvent e) { engine::input_router().dispatch(rig.tree, e); }
  std::vector<std::string> used() const {
    std::vector<std::string> out;
    for (const auto& u : rig.feedback.uses) out.push_back(u.first);
    return out;
  }
  CombatRig rig;
  AbilityBar* bar = nullptr;
  std::vector<int> announced;
};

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
  EXPECT_NEAR(bar->slot(2)->cooldown_remaining(), 5.0, 1e-6) << "the bar draws the rule's cooldown";
  press(Keys::key(2, {true}));
  EXPECT_EQ(used().back(), "b") << "Shift beyond the binding: the same slot with one bar row";
  // A key code without the place its action is bound to is no skill key.
  press(engine::InputEvent::key('1', true));
  EXPECT_EQ(used().size(), 3u);
}

TEST_F(SkillKeysTest, ARebindingMovesTheSkillAndTypingSilencesIt) {
  constexpr int SCAN_Q = 20;
  engine::InputMap& map = engine::input_map();
  map.action_erase_events("skill_1");
  map.action_add_event("skill_1", engine::InputBinding::physical_key(SCAN_Q));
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
    SkillUseRule::of(&rig.tree).end("a");
    rig.host.is_typing = c.typing;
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
  rig.host.monsters.next = rig.host.monsters.prev = rig.host.monsters.nearest = "m1";
  rig.add_monster("m1", {0, 0});
  EXPECT_TRUE(rig.press(9, {}, SCAN_TAB));
  EXPECT_TRUE(rig.press(9, {true}, SCAN_TAB));
  EXPECT_TRUE(rig.press('t', {}, SCAN_T));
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
    rig.press(9, {}, SCAN_TAB);
    rig.press(9, {true}, SCAN_TAB);
    rig.press('t', {}, SCAN_T);
    EXPECT_EQ(rig.host.monsters.searches.size(), 3u) << "Tab, Shift+Tab and T still work";
    EXPECT_TRUE(rig.press(M::KEY_ESCAPE)) << "Escape passes the open chat";
  }
}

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
    chat->add_to_group("hud_window");
    chat->set_visible(c.only_chat_open);
    rig.host.have_chat = true;
    rig.host.chat.visible = c.only_chat_open;
    rig.host.chat.node = chat;
    EXPECT_EQ(rig.press(M::KEY_ESCAPE), c.consumed);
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
    statue->set_position({1000 + c.distance, 1000});
    if (c.village) statue->set_meta("village", engine::Dict(c.village));
    rig.host.bind.visible = c.window_visible;
    rig.host.own_statue_road = c.own_road;
    EXPECT_EQ(rig.press('e'), !c.want.empty()) << "consumed only when it opens";
    EXPECT_EQ(c.own_road ? rig.host.statues_used : rig.host.bind.opened, c.want);
    if (c.own_road) EXPECT_TRUE(rig.host.bind.opened.empty()) << "the window stays shut";
  }
}

// ---- handlers

TEST(WorldCombatHandlers, DamageNumbersLogAndHealth) {
  struct Case {
    const char* name;
    const char* target;
    bool crit, evaded, has_node;
    const char* line;
    const char* want_number;  // "" none
    float raise;
    const char* want_log;     // "" none
    bool sets_health;
  };
  const Case cases[] = {
      {"ordinary hit on the hero", "Aria", false, false, true, "Lobo te acertou", "dmg 12", 0, "Lobo te acertou|1.00,0.40,0.25", true},
      {"critical on the hero", "Aria", true, false, true, "crit", "crit 12!", 0, "crit|1.00,0.83,0.10", false},
      {"dodge by the hero", "Aria", false, true, true, "errou", "miss Errou", 0, "errou|0.70,0.70,0.70", false},
      {"hit dealt on a monster", "Lobo", false, false, true, "", "dmg 12", 20, "", false},
      {"no node: no number, still a line", "Lobo", false, false, false, "x", "", 0, "x|1.00,0.40,0.25", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatRig rig;
    rig.host.party.record = json(R"({"members": [{"username": "bo", "charName": "Bo"}, {"username": "cy"}]})");
    auto* target = rig.world->add_child<engine::Node2D>("Target");
    target->set_position({300, 400});
    if (c.has_node) rig.feedback.nodes[c.target] = target;
    rig.host.relevance.line = c.line;
    Damage d;
    d.target = c.target;
    d.attacker = "Lobo";
    d.amount = 12;
    d.isCritical = c.crit;
    d.evaded = c.evaded;
    d.targetHp = 40;
    d.targetMaxHp = 90;
    rig.combat->_on_damage_dealt(d);
    if (c.want_number[0]) {
      ASSERT_EQ(rig.feedback.numbers.size(), 1u);
      const auto& n = rig.feedback.numbers[0];
      EXPECT_EQ(n.kind + " " + n.text, c.want_number);
      EXPECT_EQ(n.pos, engine::Vector2(300, 400 - c.raise));
      EXPECT_EQ(n.taken, std::string(c.target) == "Aria");
    } else {
      EXPECT_TRUE(rig.feedback.numbers.empty());
    }
    EXPECT_EQ(rig.battle, c.want_log[0] ? std::vector<std::string>{c.want_log} : std::vector<std::string>{});
    EXPECT_EQ(rig.host.relevance.parties.at(0), (std::vector<std::string>{"Bo", "cy"})) << "the party's names";
    EXPECT_EQ(rig.hub->current_health, c.sets_health ? 40 : 100);
    EXPECT_EQ(rig.hub->max_health, c.sets_health ? 90 : 100);
  }
}

TEST(WorldCombatHandlers, SkillResultsAndFailures) {
  CombatRig rig;
  rig.host.relevance.lines = {"Você se curou: +20 HP", "Aria usou Bola de Fogo"};
  rig.hub->set_health(30, 100);
  rig.combat->_on_skill_used(json(R"({"skillId": "no_such_skill", "casterName": "Aria", "damage": 9, "heal": 20,
      "buffName": "Fúria", "currentMp": 12, "maxMp": 50, "maxHp": 120})"));
  EXPECT_EQ(rig.battle, (std::vector<std::string>{"Você se curou: +20 HP|0.30,0.90,0.30",
                                                  "Aria usou Bola de Fogo|1.00,0.60,0.20"}));
  ASSERT_EQ(rig.host.relevance.skill_asks.size(), 1u);
  EXPECT_EQ(std::get<3>(rig.host.relevance.skill_asks[0]), 0) << "no target name: no damage";
  EXPECT_EQ(rig.notices, (std::vector<std::string>{"Buff ativo: Fúria|0.50,0.70,1.00"}))
      << "the buff name when the skill table has no entry";
  EXPECT_EQ(rig.hub->current_mana, 12);
  EXPECT_EQ(rig.hub->max_mana, 50);
  EXPECT_EQ(rig.hub->current_health, 30) << "a missing currentHp keeps the hub's value";
  EXPECT_EQ(rig.hub->max_health, 120);

  rig.combat->_on_skill_used(json(R"({"skillId": "x", "targetName": "Lobo", "damage": 9})"));
  EXPECT_EQ(std::get<3>(rig.host.relevance.skill_asks[1]), 9);
  EXPECT_EQ(rig.hub->current_mana, 0) << "missing mana reads 0";
  EXPECT_EQ(rig.hub->current_health, 30) << "no heal: health untouched";

  rig.quiet();
  rig.combat->_on_skill_error("x", "Sem mana");
  EXPECT_EQ(rig.notices.back(), "Skill falhou: Sem mana|1.00,0.30,0.30");
}

TEST(WorldCombatHandlers, ItemDefinitionsLine) {
  CombatRig rig;
  engine::LogCapture log;
  rig.combat->_on_item_definitions_received(json(R"([{"id": 1}, {"id": 2}, {"id": 3}])"));
  EXPECT_TRUE(log.contains("[World] Recebidas 3 definições de itens do servidor"));
}

TEST(WorldCombatHandlers, MessagesOfTheWrongShapeChangeNothing) {
  CombatRig rig;
  rig.hub->set_mana(20, 50);
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "ana", "currentHp": 1}]})"));
  rig.host.players.bars.clear();
  engine::LogCapture log;
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* line;
  };
  const Case cases[] = {
      {"a skill result that is no record", [&] { rig.combat->_on_skill_used(json("[1, 2]")); },
       "[World] Resultado de habilidade inválido ignorado"},
      {"a party that is no record", [&] { rig.combat->_sync_party_bars(json(R"("ana")")); },
       "[World] Registro de grupo inválido ignorado"},
      {"a summon that is no record", [&] { rig.combat->_on_guild_summon(json("7")); },
       "[World] Chamado da guilda inválido ignorado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.send();
    EXPECT_TRUE(log.contains(c.line));
  }
  EXPECT_EQ(rig.hub->current_mana, 20);
  EXPECT_TRUE(rig.host.players.bars.empty());
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"ana"}));
  EXPECT_TRUE(rig.world->find_children_of<engine::ConfirmationDialog>().empty());
}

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
    RemotePlayerEntity* ana = rig.add_player("ana", {c.distance, 0});
    rig.combat->_on_chat_received_bubble(c.user, c.text, "global");
    EXPECT_EQ(rig.hero->speech_bubble()->text() == c.text && c.hero_shows, c.hero_shows);
    EXPECT_EQ(!ana->speech_bubble->text().empty(), c.other_shows);
  }
}

TEST(WorldCombatHandlers, ChatNameClicks) {
  CombatRig rig;
  RemotePlayerEntity* ana = rig.add_player("ana", {320, 0});
  rig.add_player("far", {321, 0});
  rig.combat->_on_chat_name_clicked("me", "Eu");
  rig.combat->_on_chat_name_clicked("ana", "Ana?");
  rig.combat->_on_chat_name_clicked("far", "Far?");
  rig.combat->_on_chat_name_clicked("gone", "Sumido");
  using Shown = std::tuple<std::string, std::string, std::string, int, bool>;
  EXPECT_EQ(rig.host.menu.shown, (std::vector<Shown>{{"ana", "ana_char", "mage", 7, true},
                                                      {"far", "far_char", "mage", 7, false},
                                                      {"gone", "Sumido", "", 0, false}}));
  EXPECT_TRUE(rig.combat->_is_near(ana));
  rig.host.have_menu = false;
  rig.combat->_on_chat_name_clicked("ana", "Ana");
  EXPECT_EQ(rig.host.menu.shown.size(), 3u);
}

TEST(WorldCombatHandlers, PartyBarsHideFormerMembers) {
  CombatRig rig;
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "ana", "currentHp": 5, "maxHp": 10},
                                                    {"username": "bo", "currentHp": 2}]})"));
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "bo", "currentHp": 1, "maxHp": 4}]})"));
  using Bars = std::tuple<std::string, float, float>;
  EXPECT_EQ(rig.host.players.bars,
            (std::vector<Bars>{{"ana", 0.5f, 0.0f}, {"bo", 2.0f, 0.0f}, {"bo", 0.25f, 0.0f}, {"ana", -1.0f, -1.0f}}));
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"bo"}));
  rig.host.have_players = false;
  rig.combat->_sync_party_bars(json("{}"));
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"bo"})) << "no manager: nothing changes";
}

TEST(WorldCombatHandlers, OwnPlate) {
  CombatRig rig;
  rig.session.staff = 2;
  rig.host.guild.record = json(R"({"name": "Lobos", "emblem": "", "myRankId": 1})");
  rig.host.party.record = json(R"({"partyName": "", "leader": "me"})");
  rig.host.party.leader = "me";
  EXPECT_EQ(rig.combat->local_bars().hp, -1) << "no bars before the hub reports";
  rig.combat->_on_health_changed(30, 60);
  auto* plate = dynamic_cast<GuildPlate*>(rig.hero->get_node_or_null("GuildPlate"));
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().hp, 0.5f);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().mp, -1);
  EXPECT_EQ(plate->get_z_index(), Player::NAME_Z);
  EXPECT_FALSE(plate->is_z_relative());
  EXPECT_EQ(plate->staff_level(), 2);
  rig.frame(0.016);
  ASSERT_NE(plate->guild_label(), nullptr);
  EXPECT_NE(plate->guild_label()->get_text().find("Lobos"), std::string::npos) << plate->guild_label()->get_text();

  rig.host.have_guild = false;  // without a guild manager nothing is touched
  rig.combat->_on_mana_changed(5, 0);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().mp, 5.0f) << "maximum 0 counts as 1";
}

struct RoleRecorder : MobileNameplateStyle {
  void style_label(engine::Label& label, const std::string& role, bool sub_line) override {
    if (!sub_line) styled.push_back(label.get_name() + ":" + role);
  }
  void draw_line(engine::DrawList&, std::string_view, const std::string&, engine::Vector2) override {}
  float line_height() const override { return 12; }
  float bp_world() const override { return 3; }
  std::vector<std::string> styled;
};

// On the new touch HUD the hero's own name wears the world text's look for
// the hero, as the plate's guild line does; elsewhere it keeps its own.
TEST(WorldCombatHandlers, OwnNameTakesTheHerosLookOnTheTouchHud) {
  struct Case {
    const char* what;
    bool mobile, new_hud;
    std::vector<std::string> styled;
  };
  const Case cases[] = {
      {"desktop", false, false, {}},
      {"the first touch HUD", true, false, {}},
      {"the new touch HUD", true, true, {"NameLabel:self"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::UiModeFake mode;
    mode.is_mobile = c.mobile;
    mode.new_mobile_hud = c.new_hud;
    RoleRecorder style;
    engine::services::Scoped<MobileNameplateStyle> style_guard{&style};
    CombatRig rig;
    rig.host.guild.record = json(R"({"name": "Lobos"})");
    rig.combat->_on_health_changed(30, 60);
    ASSERT_NE(rig.hero->get_node_or_null("GuildPlate"), nullptr);
    EXPECT_EQ(style.styled, c.styled);
  }
}

TEST(WorldCombatHandlers, OwnPlateFirstRefreshAfterStart) {
  CombatRig rig;
  rig.host.guild.record = json(R"({"name": "Lobos"})");
  rig.run(1.4, 0.1);
  EXPECT_EQ(rig.hero->get_node_or_null("GuildPlate"), nullptr);
  rig.run(0.2, 0.1);
  EXPECT_NE(rig.hero->get_node_or_null("GuildPlate"), nullptr) << "1.5 s after start-up";
}

std::vector<engine::ConfirmationDialog*> summons(CombatRig& rig) {
  std::vector<engine::ConfirmationDialog*> out;
  for (engine::Node* n : rig.world->get_children())
    if (auto* d = dynamic_cast<engine::ConfirmationDialog*>(n); d && !d->is_queued_for_deletion()) out.push_back(d);
  return out;
}

TEST(WorldCombatHandlers, GuildSummonDialogsAnswerOrExpire) {
  CombatRig rig;
  rig.combat->_on_guild_summon(json(R"({"from": "Rui", "guildName": "Lobos", "expiresSec": 10})"));
  rig.combat->_on_guild_summon(json("{}"));
  rig.combat->_on_guild_summon(json(R"({"from": "Ana"})"));
  auto open = summons(rig);
  ASSERT_EQ(open.size(), 3u) << "several summons, several dialogs";
  EXPECT_EQ(open[0]->get_title(), "Chamado da guilda");
  EXPECT_EQ(open[0]->get_text(), "Rui (Lobos) chama você. Ir até lá?");
  EXPECT_EQ(open[0]->get_ok_button_text(), "Ir");
  EXPECT_EQ(open[0]->get_cancel_button_text(), "Ficar");
  EXPECT_EQ(open[1]->get_text(), "? (guilda) chama você. Ir até lá?");
  open[2]->confirmed.emit();
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{true}));
  rig.run(10.1, 0.1);
  open = summons(rig);
  ASSERT_EQ(open.size(), 1u) << "the 10 s summon expired, the answered one closed";
  EXPECT_EQ(open[0]->get_text(), "? (guilda) chama você. Ir até lá?");
  rig.run(19.0, 0.5);
  EXPECT_EQ(summons(rig).size(), 1u);
  rig.run(1.5, 0.5);
  EXPECT_TRUE(summons(rig).empty()) << "without expiresSec it closes after 30 s";
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{true})) << "an expiry sends no answer";
}

TEST(WorldCombatHandlers, GuildSummonCancelAnswersNo) {
  CombatRig rig;
  rig.combat->_on_guild_summon(json(R"({"from": "Rui"})"));
  auto open = summons(rig);
  ASSERT_EQ(open.size(), 1u);
  open[0]->canceled.emit();
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{false}));
  rig.frame(0.01);
  EXPECT_TRUE(summons(rig).empty());
}

TEST(WorldCombatHandlers, GuildBadge) {
  CombatRig rig;
  auto* info = rig.world->add_child<engine::VBoxContainer>("InfoVBox");
  info->add_child<engine::Label>("Name");
  info->add_child<engine::Label>("Class");
  combat_test::FakeProfileColumn column;
  column.column = info;
  engine::services::Scoped<ProfileColumn> column_guard{&column};
  rig.host.guild.record = json(R"({"name": "Lobos", "emblem": ""})");
  rig.combat->_update_guild_badge();
  rig.combat->_update_guild_badge();
  auto* badge = dynamic_cast<engine::HBoxContainer*>(info->get_node_or_null("GuildBadge"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(info->get_child(1), badge) << "the second child";
  EXPECT_TRUE(badge->is_visible());
  EXPECT_EQ(badge->get_separation(), 4);
  std::vector<engine::Label*> labels = badge->find_children_of<engine::Label>();
  ASSERT_EQ(labels.size(), 1u) << "emptied before it is filled again";
  EXPECT_EQ(labels[0]->get_text(), "Lobos");
  EXPECT_EQ(labels[0]->get_theme_font_size("font_size"), 12);
  EXPECT_EQ(labels[0]->get_theme_color("font_color"), Palette::GOLD);
  EXPECT_EQ(labels[0]->get_theme_constant("outline_size"), 3);

  rig.host.guild.record = engine::Dict::object();
  rig.combat->_update_guild_badge();
  EXPECT_FALSE(badge->is_visible()) << "no guild: hidden";
}

// The handlers take exactly what the scene's sources emit, so each is
// connected by its name.
TEST(WorldCombatHandlers, EveryHandlerConnectsToItsSource) {
  CombatRig rig;
  RemotePlayerEntity* ana = rig.add_player("ana", {0, 0});
  engine::Signal<Damage> damage_dealt;
  engine::Signal<std::string, int, int> monster_hp_changed;
  engine::Signal<engine::Dict> skill_list, skill_used, party_changed, summon;
  engine::Signal<std::string, std::string> skill_error, name_clicked;
  engine::Signal<std::string, std::string, std::string> chat_received;
  engine::Signal<std::string> target_changed;
  engine::Signal<RemotePlayerEntity*> player_left_clicked;
  engine::Signal<int, int> health_changed;
  engine::Signal<engine::Vector2> world_tapped;
  WorldCombat* c = rig.combat;
  damage_dealt.connect(c, &WorldCombat::_on_damage_dealt);
  monster_hp_changed.connect(c, &WorldCombat::_on_monster_hp_changed);
  skill_list.connect(c, &WorldCombat::_on_skill_list_received);
  skill_used.connect(c, &WorldCombat::_on_skill_used);
  party_changed.connect(c, &WorldCombat::_sync_party_bars);
  summon.connect(c, &WorldCombat::_on_guild_summon);
  skill_error.connect(c, &WorldCombat::_on_skill_error);
  name_clicked.connect(c, &WorldCombat::_on_chat_name_clicked);
  chat_received.connect(c, &WorldCombat::_on_chat_received_bubble);
  target_changed.connect(c, &WorldCombat::_on_target_changed);
  player_left_clicked.connect(c, &WorldCombat::_on_player_left_clicked);
  health_changed.connect(c, &WorldCombat::_on_health_changed);
  world_tapped.connect(c, &WorldCombat::_on_world_tapped);
  monster_hp_changed.emit("m1", 3, 4);
  player_left_clicked.emit(ana);
  engine::flush_deferred();
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"hp m1 3/4", "entity ana ana_char 7 player"}));
  chat_received.emit("ana", "oi", "local");
  EXPECT_EQ(ana->speech_bubble->text(), "oi");
  health_changed.emit(1, 4);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().hp, 0.25f);
}

struct Effect : engine::Node, CombatLevelUpEffect {
  engine::Node* on = nullptr;
  int level = 0;
  void play(engine::Node* target, int new_level) override {
    on = target;
    level = new_level;
  }
};

class EffectHost : public combat_test::FakeHost {
 public:
  mutable Effect* made = nullptr;
  std::unique_ptr<engine::Node> make_level_up_effect() const override {
    auto e = std::make_unique<Effect>();
    made = e.get();
    return e;
  }
};

TEST(WorldCombatHandlers, LevelUpEffectOnlyWithoutTheHubsOwn) {
  CombatRig rig;
  rig.combat->_spawn_level_up_effect(5);  // the hub plays its own
  EffectHost host;
  host.hero_node = rig.hero;
  auto* combat = rig.world->add_child<WorldCombat>(host);
  combat->_spawn_level_up_effect(6);
  EXPECT_EQ(host.made, nullptr) << "the hub is enabled";
  rig.feedback.on = false;
  combat->_spawn_level_up_effect(7);
  ASSERT_NE(host.made, nullptr);
  EXPECT_EQ(host.made->on, rig.hero);
  EXPECT_EQ(host.made->level, 7);
  EXPECT_EQ(host.made->get_parent(), rig.world);
}

}  // namespace
}  // namespace client
