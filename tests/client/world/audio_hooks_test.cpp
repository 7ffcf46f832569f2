/*
 * Sends the hooks one kind of report at a time and compares the sounds that were started, in
 * order, each as a path with a number. The table tests build a fresh HookWorld per case, so no
 * remembered kind, weapon or spacing leaks into the next; the tests on repeated reports keep one
 * world and move its fake clock. Where earlier calls may have sounded, the reports are cleared
 * before the call under test. The hero is "Ana" at (0, 0), so the x of an actor or event is also
 * its distance.
 */
#include "client/world/audio_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio_hooks_fixture.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
using test::HookWorld;

// The default of 50 health left keeps a plain hit from being a kill; the cases about death pass 0.
Damage dmg(std::string target, std::string attacker, int amount, bool evaded = false, int hp = 50, bool crit = false) {
  Damage d;
  d.target = std::move(target);
  d.attacker = std::move(attacker);
  d.amount = amount;
  d.evaded = evaded;
  d.targetHp = hp;
  d.isCritical = crit;
  return d;
}

// Evasion is looked at before the amount, so a dodge with 5 damage sounds like a miss, while 0
// damage without evasion is a block. The ping is expected exactly where the hero is attacker or
// target, and a hit between others leaves the combat time alone. A target without an actor has no
// place to sound from and stays silent.
TEST(AudioHooks, DamageSoundsByWhoHitWhomAndWhere) {
  struct Case {
    const char* name;
    Damage d;
    std::vector<std::string> sounds;
    bool ping;
  };
  const std::vector<Case> cases = {
      {"the hero's miss on a monster", dmg("wolf", "Ana", 0, true), {"sfx/combat/swing -100"}, true},
      {"another's miss 800 px away", dmg("far_wolf", "Bia", 0, true), {}, false},
      {"another's hit nearby", dmg("wolf", "Bia", 10), {"sfx/combat/hit_metal -80", "sfx/combat/hit_flesh -110"}, false},
      {"a hit on a target with no actor", dmg("ghost", "Bia", 10), {}, false},
      {"the hero's kill", dmg("wolf", "Ana", 30, false, 0),
       {"sfx/combat/hit_blunt -20", "sfx/combat/hit_flesh -50", "sfx/combat/monster_die -20"}, true},
      {"the hero is hurt, a crit", dmg("Ana", "wolf", 9, false, 40, true), {"sfx/combat/hurt -20", "sfx/combat/crit -20"}, true},
      {"the hero blocks", dmg("Ana", "wolf", 0), {"sfx/combat/block 0"}, true},
      {"the hero dodges", dmg("Ana", "wolf", 5, true), {"sfx/combat/swing -100"}, true},
      {"a player killed by the hero", dmg("Bia", "Ana", 5, false, 0),
       {"sfx/combat/hit_blunt -20", "sfx/combat/hit_flesh -50", "sfx/combat/death 0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookWorld w;
    // Gives the hero's own hits the blunt sound, while another player's hit in the table has the
    // metal one.
    w.hero_class = "paladin";  // the mace
    // The flag beside the position marks a monster. It chooses between the two death sounds:
    // monster_die for the wolf, death for the player "Bia".
    w.actors["wolf"] = {{100, 0}, true};
    w.actors["far_wolf"] = {{800, 0}, true};
    w.actors["Bia"] = {{50, 0}, false};
    // The weapon is taken from the class on a poll, so this has to come before the damage. The
    // clear after it drops whatever the poll itself started.
    w.hooks->poll();
    w.reports.clear();
    w.hooks->on_damage(c.d);
    EXPECT_EQ(w.started(), c.sounds);
    EXPECT_EQ(w.manager->soundscape().combat_left() > 0, c.ping);
  }
}

// The first report of each kind sets a starting point and is silent. Gold then sounds on a rise,
// from 10 to 25, and not on the fall to 20. The 200 ms in between keep that silence from being put
// down to two reports at the same moment.
TEST(AudioHooks, GoldQuestAndEquipmentSoundFromTheirSecondReport) {
  HookWorld w;
  w.hooks->on_gold(10);
  w.hooks->on_gold(25);
  w.clock.advance_msec(200);
  w.hooks->on_gold(20);
  w.hooks->on_quest();
  w.hooks->on_equip();
  EXPECT_EQ(w.started(), std::vector<std::string>{"sfx/ui/coin -40"});
  w.hooks->on_quest();
  w.hooks->on_equip();
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/ui/coin -40", "sfx/ui/quest -20", "sfx/ui/equip -40"}));
}

// A step sounds if the player's last one is at least 330 ms old. With moves every 100 ms the one
// at 300 is too early and the one at 400 passes, and so again at 800. "Caio" moves at the same
// times from 2000 px away and adds nothing to the count.
TEST(AudioHooks, OtherPlayersStepsAndSwingsAreSpacedPerPlayer) {
  HookWorld w;
  int steps = 0;
  for (int i = 0; i < 10; ++i) {  // a move every 100 ms for a second
    w.hooks->on_moved("Bia", 40, 0, "walk_down");
    w.hooks->on_moved("Caio", 2000, 0, "walk_down");  // too far
    w.clock.advance_msec(100);
  }
  for (const auto& s : w.started()) steps += s.rfind("sfx/step/", 0) == 0;
  EXPECT_EQ(steps, 3);  // at 0, 400 and 800 ms: 330 ms or more apart
  EXPECT_EQ(w.started().front(), "sfx/step/grass -130");
  w.reports.clear();
  w.hooks->on_moved("Bia", 40, 0, "shoot");
  w.clock.advance_msec(300);
  w.hooks->on_moved("Bia", 40, 0, "slash");
  // The thrust comes 150 ms after the slash and is swallowed, while the slash came 300 ms after
  // the shot and was heard. The idle that follows is no attack.
  w.clock.advance_msec(150);
  w.hooks->on_moved("Bia", 40, 0, "thrust");
  w.hooks->on_moved("Bia", 40, 0, "idle");
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/combat/bow_shot -90", "sfx/combat/swing -90"}));
}

// A minigame result does not say what was gathered, so the kind comes from the start message
// before it and the order of the messages matters. A failed hit is silent even with a level
// gained. A level with a craftId adds that craft's own jingle after the generic one, and an
// enchantment has no craftId to add.
TEST(AudioHooks, CraftingMessages) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Dict>> messages;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"a failed minigame hit",
       {{"gather_minigame_start", {{"kind", "ore"}}}, {"gather_minigame_result", {{"hit", false}, {"levelsGained", 1}}}},
       {}},
      {"a good minigame hit takes the remembered kind",
       {{"gather_minigame_start", {{"kind", "tree"}}}, {"gather_minigame_result", {{"hit", true}}}},
       {"sfx/world/chop -20"}},
      {"herbs are picked up", {{"gather_result", {{"kind", "herb"}}}}, {"sfx/ui/pickup -40"}},
      {"a craft with a level", {{"craft_result", {{"craftId", "mining"}, {"levelsGained", 1}}}},
       {"sfx/world/anvil -60", "sfx/ui/craft_levelup -100", "sfx/ui/craft_levelup_mining -120"}},
      {"an enchantment's level: the generic jingle only", {{"enchant_result", {{"levelsGained", 2}}}},
       {"sfx/spell/buff -60", "sfx/ui/craft_levelup -100"}},
      {"a disassembly is silent", {{"disassemble_result", Dict::object()}}, {}},
      {"errors", {{"imbue_error", Dict::object()}}, {"sfx/ui/error -40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookWorld w;
    for (const auto& [type, d] : c.messages) w.hooks->on_craft(type, d);
    EXPECT_EQ(w.started(), c.sounds);
  }
}

// A skill with a family sounds that first and its element second. Elements without a sound of
// their own borrow one: "none" takes arcane, bleed the flesh hit and acid nature. Someone else's
// cast 900 px away is not heard.
TEST(AudioHooks, TheHubsFeedback) {
  struct Case {
    const char* event;
    Vector2 pos;
    Dict info;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"skill.cast", {0, 0}, {{"element", "none"}}, {"sfx/spell/arcane 0"}},
      {"skill.cast", {0, 0}, {{"category", "BUFF"}, {"own", false}}, {"sfx/spell/buff -60"}},
      {"skill.cast", {900, 0}, {{"own", false}}, {}},
      {"skill.cast", {0, 0}, {{"family", "fire_nova"}, {"element", "fire"}}, {"sfx/skill/fire_nova -40", "sfx/spell/fire -40"}},
      {"skill.hit", {0, 0}, {{"element", "ice"}, {"crit", true}}, {"sfx/spell/ice -30", "sfx/combat/hit_flesh -60", "sfx/combat/crit 0"}},
      {"skill.dot", {0, 0}, {{"element", "bleed"}}, {"sfx/combat/hit_flesh -140"}},
      {"skill.dot", {0, 0}, {{"element", "acid"}}, {"sfx/spell/nature -140"}},
      {"skill.stun", {0, 0}, Dict::object(), {"sfx/combat/hit_blunt -30"}},
      {"pet.capture.fail", {0, 0}, Dict::object(), {"sfx/ui/error -40"}},
      {"levelup", {0, 0}, Dict::object(), {}},
  };
  for (const Case& c : cases) {
    // Several cases share an event name, so the info is needed to tell them apart in a failure.
    SCOPED_TRACE(std::string(c.event) + " " + c.info.dump());
    HookWorld w;
    w.hooks->on_feedback(c.event, c.pos, c.info);
    EXPECT_EQ(w.started(), c.sounds);
  }
}

}  // namespace
}  // namespace client
