// The dispatcher table's rows for monsters, combat, skills, casts and
// subclasses.
#include "client/net/net_dispatch_fixture.h"
#include "engine/io/dict.h"

namespace client::test {

// Lists incoming messages about monsters, combat, skills, casts and subclasses with the signals
// each must raise, including the defaults filled in for absent or mistyped fields. One message can
// raise several signals, and their order is part of the expectation: a monster's state or health
// comes first, then its shield, then its extra data. Most of the rows stand alone, but the cast
// rows share local_cast_skill, which their hooks set, check and clear, so they have to stay in
// sequence. The subclass rows also check values the client stores beside what it emits.
std::vector<Row> combat_rows() {
  // A spawn hands over the "monster" object if there is one; when that field is absent or just
  // text, as for m3, the whole message is passed instead. The last argument of
  // monster_extra_received is true in the rows that carry "effects", even an empty list, and a
  // health message without a target name passes "#keep" where a state message passes "". In
  // damage, the text "12" counts as 0 and -1e300 becomes -2147483648. A cast_start equal to
  // local_cast_skill is swallowed once and clears it; "nova" does not match "bolt", so it is
  // emitted and the hook clears the leftover.
  return {
      // Monsters.
      {R"({"type":"monster_spawn","monster":{"id":"m1"}})", R"([["monster_spawned",[{"id":"m1"}]]])"},
      {R"({"type":"monster_spawn","id":"m2"})", R"([["monster_spawned",[{"type":"monster_spawn","id":"m2"}]]])"},
      {R"({"type":"monster_spawn","id":"m3","monster":"m3"})",
       R"([["monster_spawned",[{"type":"monster_spawn","id":"m3","monster":"m3"}]]])"},
      {R"({"type":"monster_despawn","monsterId":"m1"})", R"([["monster_despawned",["m1"]]])"},
      {R"({"type":"monster_move","monsterId":"m1","x":1,"y":2})", R"([["monster_moved",["m1",1.0,2.0,"idle"]]])"},
      {R"({"type":"monster_state","monsterId":"m1","state":"chase","aggroTarget":null})",
       R"([["monster_state_changed",["m1","chase",""]],["monster_extra_received",["m1",[],"",false]]])"},
      {R"({"type":"monster_state","monsterId":"m1","aggroTarget":"bob","shieldHp":40,"effects":[{"n":1}],"aggroTargetName":"Bobo"})",
       R"([["monster_state_changed",["m1","idle","bob"]],["monster_shield_changed",["m1",40]],
           ["monster_extra_received",["m1",[{"n":1}],"Bobo",true]]])"},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":5,"maxHp":9})", R"([["monster_hp_changed",["m1",5,9]]])"},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":5,"maxHp":9,"shieldHp":3,"effects":[]})",
       R"([["monster_hp_changed",["m1",5,9]],["monster_shield_changed",["m1",3]],["monster_extra_received",["m1",[],"#keep",true]]])"},
      family("mob_cast_start", "mob_cast_received"), family("mob_cast_lock", "mob_cast_received"),
      family("mob_cast_end", "mob_cast_received"), family("mob_cast_cancel", "mob_cast_received"),
      family("unit_cast", "unit_cast_received"), family("unit_cast_end", "unit_cast_received"),
      // Combat.
      {R"({"type":"damage","target":"m1","attacker":"me","amount":12})",
       R"([["damage_received",["m1","me",12,"physical",false,false,0,0,""]]])"},
      {R"({"type":"damage","target":"m1","attacker":"me","amount":"12","damageType":"fire","isCritical":true,"evaded":"no","targetHp":-1e300,"targetMaxHp":50,"targetId":"id1"})",
       R"([["damage_received",["m1","me",0,"fire",true,false,-2147483648,50,"id1"]]])"},
      whole("dot_tick", "dot_tick_received"),
      {R"({"type":"attack_result","ok":true})", "[]"},
      {R"({"type":"attack_result","code":"out_of_range"})", R"([["attack_rejected",["out_of_range"]]])"},
      {R"({"type":"attack_blocked","reason":"cd","remainingMs":300})", R"([["attack_blocked",["cd",300]]])"},
      // Skills, casts and subclasses.
      {R"({"type":"skill_list","skills":[1]})", R"([["skill_list_received",[[1]]]])"},
      whole("skill_tree", "skill_tree_received"), whole("skill_unlocked", "skill_unlocked_received"),
      whole("skill_used", "skill_used"), whole("skill_cast", "skill_cast_received"),
      {R"({"type":"skill_error","skillId":"s","reason":"mana"})", R"([["skill_error",["s","mana"]]])"},
      whole("basic_attack_list", "basic_attack_list_received"),
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500})", R"([["player_cast_started",["bolt",1500,true]]])"},
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500})", "[]",
       [](NetworkClient& n) { n.local_cast_skill = "bolt"; },
       [](NetworkClient& n) { EXPECT_EQ(n.local_cast_skill, ""); }},
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500,"moveCancels":false})",
       R"([["player_cast_started",["bolt",1500,false]]])"},
      {R"({"type":"cast_start","skillId":"nova"})", R"([["player_cast_started",["nova",0,true]]])",
       [](NetworkClient& n) { n.local_cast_skill = "bolt"; },
       [](NetworkClient& n) { EXPECT_EQ(n.local_cast_skill, "bolt"); n.local_cast_skill.clear(); }},
      {R"({"type":"cast_end","skillId":"bolt","ok":true,"cooldownRemainingMs":800})",
       R"([["player_cast_ended",["bolt",true,"",800]]])"},
      {R"({"type":"subclass_list","subclasses":[{"id":"a"}],"currentSubclass":"a","resetCost":500})",
       R"([["subclass_list_received",[[{"id":"a"}],"a"]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.subclass_reset_cost, 500); }},
      {R"({"type":"choose_subclass_response","success":true,"subclassId":"a","subclassName":"A"})",
       R"([["choose_subclass_response",[true,"","a","A"]]])"},
      {R"({"type":"reset_subclass_response","success":true,"cost":500,"subclassId":"a"})",
       R"([["reset_subclass_response",[true,"",500,"a"]]])"},
      {R"({"type":"subclass_pending","options":[1]})",
       R"([["subclass_pending_changed",[{"type":"subclass_pending","options":[1]}]]])", nullptr,
       [](NetworkClient& n) {
         // The client must keep the entire message, "type" included, so the comparison is against
         // the full parsed JSON and not just the options. This checks the stored copy separately
         // from the signal's argument.
         EXPECT_EQ(n.subclass_pending, engine::parse_json(R"({"type":"subclass_pending","options":[1]})").value());
       }},
  };
}

}  // namespace client::test
