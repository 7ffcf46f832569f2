/*
 * Drives WorldCombat's auto-attack loop and its skill slots, and checks which requests leave and
 * when. The attack tests target a monster, hold the attack through rig.hub, and step time with
 * rig.frame or rig.run while rig.session records the requests. The skill tests first load a list
 * through _on_skill_list_received, because use_skill_slot finds its skill there, and then read
 * rig.feedback. Skill cooldowns live in the SkillUseRule of the rig's scene tree, which the tests
 * read as well, and they follow rig.clock.
 */
#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "client/game/skill_use_rule.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using combat_test::json;

// ---- the auto-attack loop

TEST(WorldCombatAttack, ReachAtItsEdge) {
  struct Case {
    const char* name;
    double server_range;
    float distance;
    bool attacks;
  };
  // A server range of 288 reaches 292 px, 4 px further, and the edge itself counts. A range of 400
  // ends at 324 instead of 404, so the server value is capped. With 0 the reach falls back to the
  // 60 px of a warrior.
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
    // Hero and monster share the same y, so the distance is exactly the difference in x and the
    // hero has to turn right.
    rig.add_monster("m1", {100 + c.distance, 100});
    rig.host.monsters.target = "m1";
    rig.hub->set_attack_held(true);
    // A single frame is enough, since the first request does not wait for a cooldown.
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
  // Starts from the present count, so requests sent before the call are not reported.
  size_t seen = rig.session.attacks.size();
  for (double t = 0; t < seconds; t += dt) {
    rig.frame(dt);
    if (rig.session.attacks.size() != seen) {
      // The time noted is the one before this frame's step, so a request in the very first frame
      // counts as 0.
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
  // A cooldown below 250 ms is raised to it: 100 ms still gives a request every 0.25 s.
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
    // Requests can leave only on a frame, so a gap may be off by one 10 ms step; the tolerance is
    // 15 ms.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.every, dt * 1.5);
    // Every 0.6 s gives floor(3.33) + 1 = 4 requests, at 0, 0.6, 1.2 and 1.8. Every 0.25 s gives
    // 8, the last at 1.75: subtracting 1e-6 leaves out the one due at exactly 2.0, when the loop
    // has ended.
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
  // The timer goes on running while the attack is released, so these 0.2 s count towards the 0.6 s
  // cooldown and 0.4 s remain.
  rig.run(0.2, 0.01);
  rig.hub->set_attack_held(true);
  const std::vector<double> times = attack_times(rig, 1.0, 0.01);
  ASSERT_FALSE(times.empty());
  EXPECT_NEAR(times[0], 0.4, 0.015) << "0.4 s after holding again, 0.6 s after the last request";

  rig.hub->set_attack_held(false);
  // The pause spans several cooldowns, but they are not saved up: the next frame sends one
  // request, not a burst.
  rig.run(5.0, 0.1);
  const size_t before = rig.session.attacks.size();
  rig.hub->set_attack_held(true);
  rig.frame(0.01);
  EXPECT_EQ(rig.session.attacks.size(), before + 1) << "after a long pause the first request goes at once";
}

// Each stop blocks the requests but not the timer. If the timer froze as well, the hero would have
// to wait out the rest of the cooldown after every stop.
TEST(WorldCombatAttack, StopsKeepTheTimer) {
  struct Case {
    const char* name;
    // Called with true to apply the stop and with false to lift it.
    std::function<void(CombatRig&, bool)> stop;
  };
  const Case cases[] = {
      {"a focused text field", [](CombatRig& r, bool on) { r.host.text_focus = on; }},
      {"a running cast", [](CombatRig& r, bool on) { r.hero->casting = on; }},
      {"an action lock",
       [](CombatRig& r, bool on) {
         // The 100 s lock outlasts the one second run below, so it cannot end by itself during the
         // check.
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
    // This first request starts the cooldown that must then run down behind the stop.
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
    // The target id stays "m1" while its monster is gone, so the id no longer leads to anything.
    if (c.gone) rig.host.monsters.list.clear();
    if (c.no_hero) rig.host.hero_node = nullptr;
    if (c.no_manager) rig.host.have_monsters = false;
    rig.hub->set_attack_held(true);
    // A whole second is run, so a request that was merely late would be caught too.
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
  // The distance drops from 200 px to 40 px. The timer was ready all along, so entering reach must
  // not start a new wait.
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
    // Pairs of skill id and target id as they were sent; an empty target id means no monster.
    std::vector<std::pair<std::string, std::string>> want;
    bool asks_ally;
  };
  // Only heals and buffs look for an ally, and only when no hostile target is set. A summoned
  // target counts as none, so "bolt" goes out without a target while "aura" goes to the pet.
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
    // Support skills are marked in two ways, "cura" by its category and "aura" by its type, and
    // both must be recognised.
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
    // Checks that no search happens when it is not needed, even where the fake has an ally to
    // offer.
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
  // Both records for slot 0 are kept, hence the size of 2, and the entries that are not objects
  // are dropped.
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
  // The same rule object that the combat code uses, so cooldowns started by a slot can be read
  // here.
  SkillUseRule& rule = SkillUseRule::of(&rig.tree);
  using Uses = std::vector<std::pair<std::string, std::string>>;
  rig.combat->use_skill_slot(0);
  EXPECT_EQ(rig.feedback.uses, (Uses{{"bolt", ""}}));
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").total, 2.0) << "a use that went out starts the skill's cooldown";
  // 1900 of 2000 ms have passed, so 100 ms remain and the use is held back. The further 51 ms
  // leave 49, inside the 50 ms allowance.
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
  // The 3 s just passed outlast the second use's cooldown, so a cooldown running after this
  // refusal could only come from the refused use.
  rig.feedback.accept = false;
  rig.combat->use_skill_slot(0);
  EXPECT_FALSE(rule.cooldown("bolt").running());
  // The server's refusals: the predicted cooldown ends unless it is the reason.
  rig.feedback.accept = true;
  struct Case {
    const char* reason;
    bool cooling;
  };
  // A refusal for lack of mana means the skill was not used, so the predicted cooldown is dropped.
  // "Habilidade em recarga" says that the server is cooling it too, so the prediction stays.
  const Case cases[] = {{"Mana insuficiente", false}, {"Habilidade em recarga", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Ends what an earlier case may have left running, or the use below would be held back.
    rule.end("bolt");
    rig.combat->use_skill_slot(0);
    rig.combat->_on_skill_error("bolt", c.reason);
    EXPECT_EQ(rule.cooldown("bolt").running(), c.cooling);
  }
}

}  // namespace
}  // namespace client
