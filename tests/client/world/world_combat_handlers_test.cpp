/*
 * Feeds server messages straight into the combat node's handlers and checks where each one ends
 * up: floating numbers, battle log, notices, the hub's health and mana, party bars or HUD calls.
 * Text comes from the fake relevance service, so these tests cover routing, colours and fallbacks
 * and not the wording. Malformed records must leave all of that state as it was and write one log
 * line. One test connects the handlers to signals of matching types, and the last covers who plays
 * the level-up effect.
 */
#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/deferred.h"
#include "engine/ui/confirmation_dialog.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using combat_test::json;

// ---- handlers

TEST(WorldCombatHandlers, DamageNumbersLogAndHealth) {
  // One hit and its expected traces. An empty want_number or want_log means that nothing may be
  // recorded there.
  struct Case {
    const char* name;
    const char* target;
    bool crit, evaded, has_node;
    const char* line;
    const char* want_number;  // "" none
    // How far above the target's position the number appears. Y grows downwards, so a raise of 20
    // turns 400 into 380.
    float raise;
    const char* want_log;     // "" none
    bool sets_health;
  };
  // Number and log line are independent: a target with no node loses only the number, and an empty
  // relevance line loses only the log entry. Critical hits and dodges each have their own log
  // colour.
  const Case cases[] = {
      {"ordinary hit on the hero", "Aria", false, false, true, "Lobo te acertou", "dmg 12", 0, "Lobo te acertou|1.00,0.40,0.25", true},
      {"critical on the hero", "Aria", true, false, true, "crit", "crit 12!", 0, "crit|1.00,0.83,0.10", false},
      {"dodge by the hero", "Aria", false, true, true, "errou", "miss Errou", 0, "errou|0.70,0.70,0.70", false},
      {"hit dealt on a monster", "Lobo", false, false, true, "", "dmg 12", 20, "", false},
      {"no node: no number, still a line", "Lobo", false, false, false, "x", "", 0, "x|1.00,0.40,0.25", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row, so numbers, log lines and health from one hit cannot leak into the
    // next.
    CombatRig rig;
    // The second member has no charName and must be listed under the username, giving "Bo" and
    // "cy".
    rig.host.party.record = json(R"({"members": [{"username": "bo", "charName": "Bo"}, {"username": "cy"}]})");
    auto* target = rig.world->add_child<engine::Node2D>("Target");
    target->set_position({300, 400});
    // Registered under the target's name, the key by which the handler asks the hub for a node.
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
    // Tests the first character: an expected "" stands for no number at all.
    if (c.want_number[0]) {
      ASSERT_EQ(rig.feedback.numbers.size(), 1u);
      const auto& n = rig.feedback.numbers[0];
      // Joined into one string so that a wrong kind and a wrong text both show up in the same
      // failure.
      EXPECT_EQ(n.kind + " " + n.text, c.want_number);
      EXPECT_EQ(n.pos, engine::Vector2(300, 400 - c.raise));
      EXPECT_EQ(n.taken, std::string(c.target) == "Aria");
    } else {
      EXPECT_TRUE(rig.feedback.numbers.empty());
    }
    EXPECT_EQ(rig.battle, c.want_log[0] ? std::vector<std::string>{c.want_log} : std::vector<std::string>{});
    EXPECT_EQ(rig.host.relevance.parties.at(0), (std::vector<std::string>{"Bo", "cy"})) << "the party's names";
    // 40 and 90 come from the message. 100 is the hub's starting value, so it shows that the hit
    // left health alone.
    EXPECT_EQ(rig.hub->current_health, c.sets_health ? 40 : 100);
    EXPECT_EQ(rig.hub->max_health, c.sets_health ? 90 : 100);
  }
}

TEST(WorldCombatHandlers, SkillResultsAndFailures) {
  CombatRig rig;
  rig.host.relevance.lines = {"Você se curou: +20 HP", "Aria usou Bola de Fogo"};
  // Sets health away from the hub's default, so that keeping 30 can be told apart from resetting
  // it.
  rig.hub->set_health(30, 100);
  // Several fallbacks in one message: no targetName, no currentHp and a skill id the table does
  // not know.
  rig.combat->_on_skill_used(json(R"({"skillId": "no_such_skill", "casterName": "Aria", "damage": 9, "heal": 20,
      "buffName": "Fúria", "currentMp": 12, "maxMp": 50, "maxHp": 120})"));
  // The lines get different colours by what they report: green for the heal, orange for the skill
  // use.
  EXPECT_EQ(rig.battle, (std::vector<std::string>{"Você se curou: +20 HP|0.30,0.90,0.30",
                                                  "Aria usou Bola de Fogo|1.00,0.60,0.20"}));
  ASSERT_EQ(rig.host.relevance.skill_asks.size(), 1u);
  // The message carries damage 9, but with no target there is nobody to credit it to, so 0 is
  // passed on.
  EXPECT_EQ(std::get<3>(rig.host.relevance.skill_asks[0]), 0) << "no target name: no damage";
  EXPECT_EQ(rig.notices, (std::vector<std::string>{"Buff ativo: Fúria|0.50,0.70,1.00"}))
      << "the buff name when the skill table has no entry";
  EXPECT_EQ(rig.hub->current_mana, 12);
  EXPECT_EQ(rig.hub->max_mana, 50);
  EXPECT_EQ(rig.hub->current_health, 30) << "a missing currentHp keeps the hub's value";
  EXPECT_EQ(rig.hub->max_health, 120);

  // The reverse case: a target but no heal and no mana fields. Damage passes through as 9, mana
  // falls to 0 and health is not written.
  rig.combat->_on_skill_used(json(R"({"skillId": "x", "targetName": "Lobo", "damage": 9})"));
  EXPECT_EQ(std::get<3>(rig.host.relevance.skill_asks[1]), 9);
  EXPECT_EQ(rig.hub->current_mana, 0) << "missing mana reads 0";
  EXPECT_EQ(rig.hub->current_health, 30) << "no heal: health untouched";

  // The buff notice above has just been shown, and the hub spaces its notices. Without this wait
  // the error might not be in the list yet.
  rig.quiet();
  rig.combat->_on_skill_error("x", "Sem mana");
  EXPECT_EQ(rig.notices.back(), "Skill falhou: Sem mana|1.00,0.30,0.30");
}

TEST(WorldCombatHandlers, ItemDefinitionsLine) {
  CombatRig rig;
  // Has to exist before the call, since it can only catch lines written while it is alive.
  engine::LogCapture log;
  // The count in the line is the number of array entries; the ids play no part.
  rig.combat->_on_item_definitions_received(json(R"([{"id": 1}, {"id": 2}, {"id": 3}])"));
  EXPECT_TRUE(log.contains("[World] Recebidas 3 definições de itens do servidor"));
}

TEST(WorldCombatHandlers, MessagesOfTheWrongShapeChangeNothing) {
  CombatRig rig;
  // Non-default mana and one known party member are set first, so a handler that wrongly resets
  // either one is noticed.
  rig.hub->set_mana(20, 50);
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "ana", "currentHp": 1}]})"));
  // Drops the entry made by the valid update, so anything found here later was caused by a bad
  // message.
  rig.host.players.bars.clear();
  engine::LogCapture log;
  struct Case {
    const char* name;
    // The callables hold the rig by reference and run only in the loop below, after all the setup
    // is done.
    std::function<void()> send;
    const char* line;
  };
  // An array, a string and a number: all valid JSON, but none of them an object. Each handler has
  // its own log line.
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
    // Without this, a line left by an earlier case could satisfy a later one.
    log.clear();
    c.send();
    EXPECT_TRUE(log.contains(c.line));
  }
  // Checked once after all three messages, since none of them may change anything.
  EXPECT_EQ(rig.hub->current_mana, 20);
  EXPECT_TRUE(rig.host.players.bars.empty());
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"ana"}));
  EXPECT_TRUE(rig.world->find_children_of<engine::ConfirmationDialog>().empty());
}

TEST(WorldCombatHandlers, PartyBarsHideFormerMembers) {
  CombatRig rig;
  // ana gets 5 / 10 = 0.5. bo has no maxHp, which counts as 1, so 2 / 1 = 2.0. Missing mana reads
  // as 0.
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "ana", "currentHp": 5, "maxHp": 10},
                                                    {"username": "bo", "currentHp": 2}]})"));
  // ana is gone from this list, so the node must compare it with the names it remembered from the
  // first one.
  rig.combat->_sync_party_bars(json(R"({"members": [{"username": "bo", "currentHp": 1, "maxHp": 4}]})"));
  using Bars = std::tuple<std::string, float, float>;
  // Order matters: the current members are updated first, and only then is the former one hidden
  // with -1.
  EXPECT_EQ(rig.host.players.bars,
            (std::vector<Bars>{{"ana", 0.5f, 0.0f}, {"bo", 2.0f, 0.0f}, {"bo", 0.25f, 0.0f}, {"ana", -1.0f, -1.0f}}));
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"bo"}));
  rig.host.have_players = false;
  // A party without members would normally hide bo. With no player manager the remembered names
  // must survive, so that the hiding can still happen later.
  rig.combat->_sync_party_bars(json("{}"));
  EXPECT_EQ(rig.combat->party_bar_users(), (std::vector<std::string>{"bo"})) << "no manager: nothing changes";
}

// The handlers take exactly what the scene's sources emit, so each is
// connected by its name.
TEST(WorldCombatHandlers, EveryHandlerConnectsToItsSource) {
  CombatRig rig;
  RemotePlayerEntity* ana = rig.add_player("ana", {0, 0});
  // The signal types spell out what each source emits. A handler whose parameters stop matching
  // fails to compile at its connect call, so the connections test something even where no emit
  // follows.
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
  // Runs queued calls before the HUD list is read, so the result does not depend on a later frame.
  engine::flush_deferred();
  // The player is shown with the character name and level from the entity, although the click
  // passed only a pointer.
  EXPECT_EQ(rig.host.hud_calls, (std::vector<std::string>{"hp m1 3/4", "entity ana ana_char 7 player"}));
  chat_received.emit("ana", "oi", "local");
  EXPECT_EQ(ana->speech_bubble->text(), "oi");
  health_changed.emit(1, 4);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().hp, 0.25f);
}

// A node for the tree and an effect to play in one object. The host hands it over as a plain Node,
// so the play interface has to be found by a cast across the two bases.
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
  // Mutable because the factory method is const. It stays null until an effect is asked for, which
  // is how the test sees that none was made.
  mutable Effect* made = nullptr;
  std::unique_ptr<engine::Node> make_level_up_effect() const override {
    auto e = std::make_unique<Effect>();
    // Taken before ownership moves to the caller. Afterwards the pointer is only good while the
    // node lives in the tree.
    made = e.get();
    return e;
  }
};

TEST(WorldCombatHandlers, LevelUpEffectOnlyWithoutTheHubsOwn) {
  CombatRig rig;
  rig.combat->_spawn_level_up_effect(5);  // the hub plays its own
  EffectHost host;
  host.hero_node = rig.hero;
  // A second combat node is added because the rig's own one is tied to the plain host, which makes
  // no recorded effect.
  auto* combat = rig.world->add_child<WorldCombat>(host);
  combat->_spawn_level_up_effect(6);
  EXPECT_EQ(host.made, nullptr) << "the hub is enabled";
  // Only the hub's switch changes between the two calls, so it alone decides whether an effect is
  // made.
  rig.feedback.on = false;
  combat->_spawn_level_up_effect(7);
  ASSERT_NE(host.made, nullptr);
  EXPECT_EQ(host.made->on, rig.hero);
  EXPECT_EQ(host.made->level, 7);
  // The effect plays on the hero but hangs under the world, as a sibling of the combat node.
  EXPECT_EQ(host.made->get_parent(), rig.world);
}

}  // namespace
}  // namespace client
