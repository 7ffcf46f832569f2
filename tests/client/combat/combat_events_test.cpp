// What the server's messages become through the hub: casts shown, monster
// casts and ticks, plain damage, level-ups, passive marks, pet capture and
// the nodes attached to the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "client/combat/world_attach.h"
#include "client/faces/world_ground.h"
#include "client/game/skill_use_rule.h"
#include "client/net/net_dispatch.h"
#include "client/util/settings_store.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/stun_icon.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "tests/client/combat/combat_fixture.h"

namespace client::test {
namespace {

// The world's ground loader: only where it stands.
class GroundStandin final : public engine::Node, public WorldGround {
 public:
  GroundStandin() : engine::Node("WorldLoader") {}
  void _enter_tree() override { engine::services::install<WorldGround>(this); }
  engine::Node* ground_node() override { return this; }
};

// Replaces the effect types with recorders, sends server messages by emitting the network client's
// signals, and compares what the hub drew, sounded, wrote as numbers and asked of the recipes. The
// skill list is sent once here, so a list sent by a test is the hub's second.
class CombatEventsTest : public CombatFixture {
 protected:
  // One "type@default_at" entry per effect layer, in drawing order, such as "burst@target". SetUp
  // does not clear it; tests that compare the whole list clear it where earlier casts could have
  // added entries.
  std::vector<std::string> drawn;
  FakeActor* wolf = nullptr;
  void SetUp() override {
    CombatFixture::SetUp();
    for (const char* type : {"glow", "ring", "burst", "zone", "meteor", "projectile", "sprite", "shake"})
      VfxFx::register_type(type, [this](const Dict& L, const VfxContext& ctx) {
        drawn.push_back(engine::get_str(L, "type") + "@" + ctx.default_at);
      });
    // skill() fills in the category "magic", which firebolt and meteor_ultimate keep; the others
    // override it. The category decides whether a cast without damage counts as a miss, and the
    // 900 ms stun on bash is what brings the stars.
    skills({skill("firebolt", engine::parse_json(R"({"element": "fire", "cooldownMs": 2000})").value()),
            skill("bash", engine::parse_json(R"({"category": "physical", "stunMs": 900})").value()),
            skill("bless", engine::parse_json(R"({"category": "buff"})").value()),
            skill("mend", engine::parse_json(R"({"category": "heal"})").value()),
            skill("meteor_ultimate", engine::parse_json(R"({"element": "fire", "range": 280})").value())});
    wolf = actors->add_monster(scene, "m1", "Lobo", {1100, 1000});
    // 320 ms for the hub to settle on the new list; sounds made meanwhile are dropped, so each
    // test counts from none.
    steps(20);
    sounds.clear();
  }
  void TearDown() override {
    // The recorders hold `this` and sit in a table outside the fixture, so they must go before the
    // fixture does.
    VfxFx::clear_types();
    CombatFixture::TearDown();
  }
  static Dict J(const char* text) { return engine::parse_json(text).value(); }
  // Texts of the floating numbers directly under the scene, in child order. A number already
  // queued for deletion is left out, because queue_free keeps the node in the tree until a later
  // step.
  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    for (engine::Node* n : scene->find_children_of<FloatingNumber>(false)) {
      auto* f = dynamic_cast<FloatingNumber*>(n);
      if (f && !f->is_queued_for_deletion()) out.push_back(f->text());
    }
    return out;
  }
};

TEST_F(CombatEventsTest, TheServersEchoOfAPredictionReplaysNoEffect) {
  SettingsStore::set_value("ui", "damage_mode", "all");
  fb->request_use("firebolt", "m1");
  EXPECT_FALSE(drawn.empty()) << "shown at once";
  EXPECT_TRUE(sounds.empty()) << "a prediction with no damage is silent";
  drawn.clear();
  // 60 steps of 16 ms make 960 ms, well inside the three seconds in which a confirmation is taken
  // as the echo of the prediction.
  steps(60);
  net->skill_used.emit(J(R"({"skillId": "firebolt", "targetId": "m1", "damage": 40})"));
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(sound_names(), std::vector<std::string>{"skill.hit"});
  EXPECT_EQ(numbers(), std::vector<std::string>{"40"});
  // The confirmation restarts the cooldown: 2000 ms gives 2.0 s again, where counting from the
  // request would leave about 1.04 s.
  EXPECT_NEAR(SkillUseRule::of(tree.get()).cooldown("firebolt").remaining, 2.0, 0.02);
  // Three seconds after a prediction the confirmation plays in full.
  steps(60);
  fb->request_use("firebolt", "m1");
  drawn.clear();
  sounds.clear();
  // Moves the clock alone, without ticking the network or the tree, so the prediction ages while
  // no frame runs.
  clock.advance_msec(3000);
  net->skill_used.emit(J(R"({"skillId": "firebolt", "targetId": "m1"})"));
  EXPECT_FALSE(drawn.empty());
  // The same skill sounds "skill.cast" here and "skill.hit" above because this message carries no
  // damage.
  EXPECT_EQ(sound_names(), std::vector<std::string>{"skill.cast"});
}

TEST_F(CombatEventsTest, AGroundCastWithoutCoordinatesUsesTheConfirmedPointForThreeSeconds) {
  struct Row {
    int64_t age_ms;
    bool reused;
  };
  // With prediction on, the request could draw a zone of its own; switched off, the one recorded
  // aim must come from the server's message.
  fb->prediction().on = false;
  // The limit is exclusive: at 2999 ms the point is still used, at exactly 3000 ms it is not.
  for (const Row r : {Row{0, true}, Row{2999, true}, Row{3000, false}}) {
    SCOPED_TRACE(r.age_ms);
    std::vector<std::optional<Vector2>> aimed;
    // Registered again for each row, since the recorder writes through a reference into that row's
    // own vector.
    VfxFx::register_type("zone", [&](const Dict&, const VfxContext& ctx) { aimed.push_back(ctx.target_pos); });
    // Clears what the previous row left on this skill in the use rule, so that the next request is
    // not held back by it.
    SkillUseRule::of(tree.get()).end("meteor_ultimate");
    steps(60);  // past the global cooldown
    fb->request_use("meteor_ultimate", "");
    // 150 px right and 60 px down from the hero at (1000, 1000), about 162 px away and so inside
    // the skill's range of 280.
    fb->confirm_ground("meteor_ultimate", {1150, 1060});
    clock.advance_msec(r.age_ms);
    net->skill_used.emit(J(R"({"skillId": "meteor_ultimate"})"));
    ASSERT_EQ(aimed.size(), 1u);
    // For the expired row only the old point is ruled out; whatever the hub aims at instead, even
    // nothing, passes.
    EXPECT_EQ(aimed[0] == std::optional<Vector2>(Vector2(1150, 1060)), r.reused);
  }
}

TEST_F(CombatEventsTest, NumbersHealsMissesAndStars) {
  SettingsStore::set_value("ui", "damage_mode", "all");
  struct Row {
    const char* name;
    const char* json;
    std::vector<std::string> numbers;
    bool stars;
  };
  // The two bash rows differ in damage: without it the skill misses and stuns nobody, with it the
  // number and the stars appear. A critical hit adds "!" and a heal puts "+" in front.
  const Row rows[] = {
      {"a buff with no damage shows no miss", R"({"skillId": "bless", "targetId": "m1"})", {}, false},
      {"a physical skill with no damage misses", R"({"skillId": "bash", "targetId": "m1"})", {"miss"}, false},
      {"a stunning hit", R"({"skillId": "bash", "targetId": "m1", "damage": 9, "isCrit": true})", {"9!"}, true},
      {"a heal", R"({"skillId": "mend", "targetType": "self", "heal": 25})", {"+25"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Removes the numbers and stars of the row before, then gives the tree 480 ms to delete them,
    // so a star node found afterwards belongs to this row.
    for (engine::Node* n : scene->find_children_of<FloatingNumber>(false)) n->queue_free();
    if (engine::Node* s = wolf->get_node_or_null(StunIcon::NODE_NAME)) s->queue_free();
    steps(30);
    net->skill_used.emit(J(r.json));
    EXPECT_EQ(numbers(), r.numbers);
    EXPECT_EQ(wolf->get_node_or_null(StunIcon::NODE_NAME) != nullptr, r.stars);
  }
  // The heal is the last row and nothing is freed after it, so its "+25" is the one number left to
  // measure against the hero.
  auto heals = scene->find_children_of<FloatingNumber>(false);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_GT(heals[0]->get_position().x, hero->get_position().x + 20) << "beside the caster";
  // The rank is read from the actor when the hit arrives, so changing it on the same wolf is
  // enough. A hit of 9 brought stars at normal rank.
  wolf->rank = "boss";
  steps(30);
  net->skill_used.emit(J(R"({"skillId": "bash", "targetId": "m1", "damage": 9})"));
  EXPECT_EQ(wolf->get_node_or_null(StunIcon::NODE_NAME), nullptr) << "never on a boss";
}

TEST_F(CombatEventsTest, PlayersCastTagsShowTheSkillsIconAndMonsterCastsNone) {
  RecordingIcons icons;
  // Declared after `icons` so that it is destroyed first and the service is withdrawn while the
  // object still exists.
  engine::services::Scoped<SkillIconSource> icons_guard{&icons};
  // This list carries the icon keys. mend has none, which is why its row expects "mend|" with
  // nothing after the bar.
  skills({skill("firebolt", J(R"({"element": "fire", "icon": "fire_1"})")),
          skill("bless", J(R"({"category": "buff", "icon": "holy_2"})")), skill("mend", J(R"({"category": "heal"})"))});
  actors->add_player(scene, "bia", "Bia", {1000, 1100});
  actors->add_player(scene, "rui", "Rui", {900, 1100});
  struct Row {
    const char* what;
    std::function<void()> send;
    const char* asked;  // null: no icon
  };
  const Row rows[] = {
      {"my confirmed cast", [&] { net->skill_used.emit(J(R"({"skillId": "firebolt", "targetId": "m1"})")); },
       "firebolt|fire_1"},
      {"another's cast",
       [&] { net->skill_cast_received.emit(J(R"({"skillId": "bless", "casterId": "bia", "casterName": "Bia"})")); },
       "bless|holy_2"},
      {"another's wind-up, a skill without a key",
       [&] { net->unit_cast_received.emit("unit_cast", J(R"({"username": "rui", "skillId": "mend", "castMs": 1500})")); },
       "mend|"},
      {"a monster's cast",
       [&] { net->mob_cast_received.emit("mob_cast_start", J(R"({"mobId": "m1", "name": "Uivo", "castMs": 900})")); },
       nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // No step runs between rows, so tags of earlier casts may still be alive. The new one is found
    // as the tag that was not there before sending.
    const auto before = fb->layer()->find_children_of<CastTag>(false);
    icons.asked.clear();
    r.send();
    CastTag* tag = nullptr;
    for (engine::Node* n : fb->layer()->find_children_of<CastTag>(false))
      if (std::find(before.begin(), before.end(), n) == before.end()) tag = dynamic_cast<CastTag*>(n);
    ASSERT_NE(tag, nullptr) << "a tag over the caster";
    // A monster's cast must not even ask the icon service, which is stricter than finding no
    // picture on its tag.
    if (!r.asked) {
      EXPECT_EQ(tag->icon(), nullptr);
      EXPECT_TRUE(icons.asked.empty());
      continue;
    }
    EXPECT_EQ(icons.asked, std::vector<std::string>{r.asked}) << "by id, then the skill list's icon key";
    // The part before the bar is the skill id, the key under which the recorder keeps its
    // pictures: "bless|holy_2" gives "bless". Comparing pointers then shows that the tag holds
    // that very picture.
    const std::string id = std::string(r.asked).substr(0, std::string(r.asked).find('|'));
    EXPECT_EQ(tag->icon(), icons.made[id]);
  }
}

TEST_F(CombatEventsTest, WithoutTheIconServiceATagShowsItsNameAlone) {
  net->skill_used.emit(J(R"({"skillId": "firebolt", "targetId": "m1"})"));
  const auto tags = fb->layer()->find_children_of<CastTag>(false);
  // Must be an ASSERT: the lines below index the first tag and would read past an empty list.
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(dynamic_cast<CastTag*>(tags[0])->icon(), nullptr);
  EXPECT_FALSE(dynamic_cast<CastTag*>(tags[0])->label().empty());
}

TEST_F(CombatEventsTest, ARemoteCasterSnapsBeyond64PxAndAreaRepeatsSpark) {
  auto* bia = actors->add_player(scene, "bia", "Bia", {1000, 1100});
  net->skill_cast_received.emit(J(R"({"skillId": "firebolt", "casterId": "bia", "casterName": "Bia",
                                       "targetId": "m1", "casterX": 1060, "casterY": 1100})"));
  EXPECT_EQ(bia->get_position(), Vector2(1000, 1100)) << "60 px is close enough";
  drawn.clear();
  steps(30);
  // 70 px from where she stands, over the limit of 64, so she is moved to the reported point. The
  // 480 ms before it keep this cast from counting as a repeat of the first.
  net->skill_cast_received.emit(J(R"({"skillId": "firebolt", "casterId": "bia", "casterName": "Bia",
                                       "targetId": "m1", "casterX": 1070, "casterY": 1100})"));
  EXPECT_EQ(bia->get_position(), Vector2(1070, 1100));
  EXPECT_FALSE(drawn.empty());
  drawn.clear();
  // Sent with no time passed since the last cast, so it is a repeat and draws just the spark. It
  // has no caster coordinates either, so nobody moves.
  net->skill_cast_received.emit(J(R"({"skillId": "firebolt", "casterId": "bia", "casterName": "Bia",
                                       "targetId": "m1"})"));
  EXPECT_EQ(drawn, std::vector<std::string>{"burst@target"}) << "the hit spark of a repeat";
  drawn.clear();
  net->skill_cast_received.emit(J(R"({"skillId": "firebolt", "casterId": "ghost"})"));
  EXPECT_TRUE(drawn.empty()) << "an unknown caster draws nothing";
}

TEST_F(CombatEventsTest, TwoBasicAttacks100MsApartShowOneEffect) {
  // Gives the hub a selected style, so that the basic attacks below have an effect to draw.
  net->basic_attack_list_received.emit(J(R"({"styles": [{"id": "s1", "iconSkill": "slash", "element": "ice"}],
                                              "selected": "s1"})"));
  fb->play_basic("m1");
  const size_t once = drawn.size();
  EXPECT_GT(once, 0u);
  clock.advance_msec(100);
  fb->play_basic("m1");
  EXPECT_EQ(drawn.size(), once);
  // Now 200 ms after the shown attack but only 100 ms after the dropped one. That this one draws
  // proves that a dropped attack does not restart the interval.
  clock.advance_msec(100);
  fb->play_basic("m1");
  EXPECT_GT(drawn.size(), once);
  EXPECT_EQ(fb->live_tags(), 0) << "a basic attack shows no tag";
}

TEST_F(CombatEventsTest, MonsterCastsWindUpLockAndEndEvenForTheGone) {
  // There is no "name" in the message, so the label is built from the skill id: "ground_slam"
  // becomes "Ground Slam".
  net->mob_cast_received.emit("mob_cast_start", J(R"({"mobId": "m1", "skillId": "ground_slam", "castMs": 900})"));
  auto tags = fb->layer()->find_children_of<CastTag>(false);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0]->label(), "Ground Slam");
  EXPECT_EQ(drawn, std::vector<std::string>{"ring@caster"});
  net->mob_cast_received.emit("mob_cast_lock", J(R"({"mobId": "m1"})"));
  EXPECT_TRUE(tags[0]->life().locked);
  // The deletion takes effect during the step. The end message must then be drawn from its own
  // shape and origin, as there is no monster left to stand on.
  wolf->queue_free();
  steps(1);
  drawn.clear();
  net->mob_cast_received.emit("mob_cast_end", J(R"({"mobId": "m1", "shape": "circle", "origin": {"x": 1040, "y": 1050},
                                                     "size": {"radius_tiles": 4}})"));
  EXPECT_EQ(drawn, (std::vector<std::string>{"zone@origin", "burst@origin"}));
}

TEST_F(CombatEventsTest, StatusEffectsOnMeGiveNoticesAndStackedTexts) {
  SettingsStore::set_value("ui", "damage_mode", "all");
  // The hit list holds character names, and "Aria" is the hero's. Of the three effects, stun and
  // slow give a text and confuse gives none.
  net->mob_cast_received.emit("mob_cast_end",
                              J(R"({"mobId": "m1", "hit": ["Orc", "Aria"], "effects": ["stun", "confuse", "slow"]})"));
  EXPECT_EQ(notices, std::vector<std::string>{"Atordoado"}) << "the HUD hub holds a second text 150 ms";
  EXPECT_EQ(numbers(), std::vector<std::string>{"Atordoado"});
  // 128 ms later the second number is there too; at the moment of the message only the first was.
  steps(8);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"Atordoado", "Lento"}));
  auto list = scene->find_children_of<FloatingNumber>(false);
  // y grows downwards, so the older text has the larger value. The wide tolerance allows for both
  // texts moving since they appeared.
  EXPECT_NEAR(list[0]->get_position().y - list[1]->get_position().y, 12, 8) << "the second 12 px higher";
  notices.clear();
  steps(60);
  net->mob_cast_received.emit("mob_cast_end", J(R"({"mobId": "m1", "hit": ["Aria"], "effects": ["confuse"]})"));
  EXPECT_TRUE(notices.empty());
}

TEST_F(CombatEventsTest, CrowdsOfTicksAreMergedButImportantOnesAlwaysShow) {
  SettingsStore::set_value("ui", "damage_mode", "all");
  std::vector<FakeActor*> mobs;
  // Spaced 1 px apart, so that their ticks fall into one crowd and the merging has something to
  // work on.
  for (int i = 0; i < 8; ++i)
    mobs.push_back(actors->add_monster(scene, "x" + std::to_string(i), "Rato", {1000.f + i, 1000}));
  // Read beforehand and compared as a difference, because the counter lives in shared state and
  // need not start at zero.
  const int before = VfxBudget::state().stats.dot_merged;
  for (int i = 0; i < 7; ++i)
    net->dot_tick_received.emit(J(("{\"amount\": 3, \"monsterId\": \"x" + std::to_string(i) + "\"}").c_str()));
  EXPECT_EQ(numbers().size(), 7u) << "the seventh shows its own sum at once";
  net->dot_tick_received.emit(J(R"({"amount": 3, "monsterId": "x6"})"));
  EXPECT_EQ(VfxBudget::state().stats.dot_merged, before + 1);
  net->dot_tick_received.emit(J(R"({"amount": 3, "monsterId": "x6", "caster": "Aria"})"));
  net->dot_tick_received.emit(J(R"({"amount": 3, "target": "Aria"})"));
  EXPECT_EQ(numbers().size(), 9u) << "ticks of mine and on me always show";
  // Ten ticks were sent and nine sounded: the merged one is as silent as it is invisible.
  EXPECT_EQ(sound_names().size(), 9u);
  // Neither a tick of zero nor one on an unknown monster may add a number.
  net->dot_tick_received.emit(J(R"({"amount": 0, "monsterId": "x1"})"));
  net->dot_tick_received.emit(J(R"({"amount": 5, "monsterId": "nobody"})"));
  EXPECT_EQ(numbers().size(), 9u);
}

TEST_F(CombatEventsTest, DamageGoesToTheHitReactionsButNeverToMeUnderAnotherName) {
  Damage d;
  d.target = "Lobo";
  d.targetId = "m1";
  d.attacker = "Aria";
  d.amount = 14;
  net->damage_received.emit(d);
  // A name with a trailing space and no id to go by; the list below has it land on the hero's
  // node.
  Damage strange = d;
  strange.target = "Aria ";
  strange.targetId = "";
  strange.amount = 5;
  net->damage_received.emit(strange);
  Damage evaded = d;
  // Keeps the amount of 14, yet no third call is expected: the evaded flag alone keeps the hit
  // from the recipes.
  evaded.evaded = true;
  net->damage_received.emit(evaded);
  EXPECT_EQ(recipes.calls, (std::vector<std::string>{"hit mob_m1 14", "hit Player 5"}));
  struct Row {
    const char* name;
    const char* id;
    engine::Node* want;
  };
  // Either the id or the name is enough to find the monster, the hero is found by name, and when
  // neither matches the answer is null.
  const Row rows[] = {{"Aria", "", hero}, {"Lobo", "m1", wolf}, {"", "m1", wolf}, {"Lobo", "", wolf},
                      {"Ninguém", "m9", nullptr}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + "/" + r.id);
    EXPECT_EQ(fb->target_node_of(r.name, r.id), r.want);
  }
}

TEST_F(CombatEventsTest, LevelUpsPassiveMarksAndPetCapture) {
  auto* bia = actors->add_player(scene, "bia", "Bia", {1000, 1100});
  net->level_up_received.emit(7, 1, 1, 1, 1);
  // The hero's own level arrives by both signals but must be celebrated once, so this one adds no
  // call. The next names another player by user, "bia", not by the character name "Bia".
  net->player_level_updated.emit("Aria", 7);
  net->player_level_updated.emit("bia", 12);
  EXPECT_EQ(recipes.calls, (std::vector<std::string>{"level Player 7", "level pc_bia 12 remote"}));
  EXPECT_EQ(sound_names(), (std::vector<std::string>{"levelup", "levelup.remote"}));
  (void)bia;
  recipes.calls.clear();
  sounds.clear();
  // A skill is passive by its type or by its category, whatever the case of the letters. swift has
  // no element and is reported as "none".
  skills({skill("tough", J(R"({"type": "passive", "learned": true, "rank": 1, "element": "Earth"})")),
          skill("swift", J(R"({"category": "Passive", "learned": true, "rank": 1})"))});
  EXPECT_EQ(recipes.calls, std::vector<std::string>{"passive none 1"}) << "two new passives: the later one";
  // Only tough changed, from rank 1 to 2, so a higher rank is marked like a new passive while an
  // unchanged one is not. "Earth" reaches the recipe in lower case.
  skills({skill("tough", J(R"({"type": "passive", "learned": true, "rank": 2, "element": "Earth"})")),
          skill("swift", J(R"({"category": "Passive", "learned": true, "rank": 1})"))});
  EXPECT_EQ(recipes.calls, (std::vector<std::string>{"passive none 1", "passive earth 2"}));
  EXPECT_EQ(sound_names().back(), "passive.learn");
  recipes.calls.clear();
  // The message gives no duration, so the zone falls back to 8000 ms. The result that follows
  // names no monster and is shown on the one from this message.
  net->pet_message_received.emit("pet_capture_zone", J(R"({"monsterId": "m1"})"));
  net->pet_message_received.emit("pet_capture_result", J(R"({"success": true, "minigame": "perfect"})"));
  EXPECT_EQ(recipes.calls, (std::vector<std::string>{"zone mob_m1 8000", "result mob_m1 ok perfect"}));
  wolf->queue_free();
  steps(1);
  sounds.clear();
  net->pet_message_received.emit("pet_capture_result", J(R"({"success": false})"));
  EXPECT_TRUE(sounds.empty()) << "a despawned monster's result is silent";
}

TEST_F(CombatEventsTest, TheFirstSkillListMarksNothing) {
  // The fixture's own hub got its first list in SetUp, so a fresh one is needed to see how a first
  // list is handled.
  auto* f = tree->get_root()->add_child(std::make_unique<SkillFeedback>());
  f->set_name("Second");
  recipes.calls.clear();
  // Called directly, since the network signal would also reach the fixture's hub, which would mark
  // the new passive.
  f->_on_skill_list(J(R"([{"id": "tough", "type": "passive", "learned": true}])"));
  EXPECT_TRUE(recipes.calls.empty());
}

TEST_F(CombatEventsTest, DayNightAndWeatherAppearOnceLoaderAndCameraExist) {
  int made = 0;
  WorldEnvFactories& table = WorldEnvFactories::of(*tree);
  for (const char* name : {WorldEnvFactories::DAY_NIGHT, WorldEnvFactories::WEATHER})
    table.set(name, [&made](engine::Node*, engine::Camera2D*) {
      ++made;
      return std::make_unique<engine::Node>("made");
    });
  // 1120 ms per wait, long enough for a periodic check to come round. The first wait has no
  // loader, and the third shows that further checks leave the attached nodes alone.
  steps(70);
  EXPECT_EQ(made, 0) << "no loader yet";
  scene->add_child<GroundStandin>();
  hero->camera()->make_current();
  steps(70);
  EXPECT_EQ(made, 2);
  // The factories name their nodes "made", so finding these names shows that the attaching code
  // renames what it is given.
  EXPECT_NE(scene->get_node_or_null("DayNight"), nullptr);
  EXPECT_NE(scene->get_node_or_null("Weather"), nullptr);
  steps(70);
  EXPECT_EQ(made, 2) << "not made twice";
  // The calls are not cleared in this test, so this counts from SetUp on: one warm-up in all.
  EXPECT_EQ(std::count(recipes.calls.begin(), recipes.calls.end(), "warmup"), 1);
}

}  // namespace
}  // namespace client::test
