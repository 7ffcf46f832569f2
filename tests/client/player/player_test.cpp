// The hero in a small physics world: the step order, walking and stopping,
// the gate, what goes to the server and when, corrections and rejoins.
#include <cmath>

#include "client/lpc/lpc_character.h"
#include "player_fixture.h"

namespace client::test {
namespace {

using State = Player::State;

TEST_F(PlayerTest, BuildsTheSceneTheWorldReaches) {
  EXPECT_EQ(hero->get_name(), "Player");
  EXPECT_EQ(tree->get_first_node_in_group("player"), hero);
  for (const char* child : {"LPCCharacter", "HealthComponent", "HitboxComponent", "NameLabel", "CollisionShape2D",
                            "Camera2D"}) {
    SCOPED_TRACE(child);
    EXPECT_NE(hero->find_child(child, false), nullptr);
  }
  EXPECT_EQ(hero->lpc()->current_anim(), "idle");
  EXPECT_EQ(hero->lpc()->current_dir(), "down");
}

TEST_F(PlayerTest, TheTreeAnswersWithTheHeroInItAndNotOneTakenOutOrLeaving) {
  EXPECT_EQ(Player::of(tree.get()), hero);
  EXPECT_EQ(Player::of(nullptr), nullptr);
  engine::SceneTree other;
  EXPECT_EQ(Player::of(&other), nullptr) << "another tree's hero is not this one's";
  engine::Node* scene = hero->get_parent();
  // The returned pointer owns the hero while it is out of the tree, so hero stays valid and the
  // same node can be added back.
  std::unique_ptr<engine::Node> out = scene->remove_child(hero);
  EXPECT_EQ(Player::of(tree.get()), nullptr) << "taken out to be placed again";
  scene->add_child(std::move(out));
  EXPECT_EQ(Player::of(tree.get()), hero);
  // queue_free() only marks the node, and no step has run since, so the hero is still in the tree
  // here. Being marked is enough for of() to pass it over.
  hero->queue_free();
  EXPECT_EQ(Player::of(tree.get()), nullptr) << "on its way out";
}

TEST_F(PlayerTest, WalksAcceleratesStopsAtOnceAndKeepsWalkForTheGrace) {
  press("move_right");
  steps(1);
  EXPECT_EQ(hero->state, State::WALK);
  EXPECT_EQ(hero->lpc()->current_anim(), "walk");
  EXPECT_EQ(hero->direction, "right");
  EXPECT_LT(hero->get_velocity().x, player::SPEED);
  // Full speed takes five steps from rest, so ten more are plenty. The walk measured next runs at
  // constant speed, and 60 steps of 1/60 s cover SPEED pixels.
  steps(10);
  EXPECT_FLOAT_EQ(hero->get_velocity().x, player::SPEED);
  const float x = hero->get_position().x;
  steps(60);
  EXPECT_NEAR(hero->get_position().x - x, player::SPEED, 0.5);
  release("move_right");
  steps(1);
  EXPECT_EQ(hero->get_velocity(), Vector2());
  EXPECT_EQ(hero->state, State::WALK) << "walk keeps playing for 0.1 s";
  // Input back within the grace: still walking, no idle message.
  press("move_right");
  steps(1);
  release("move_right");
  // Drops the lines sent by the walk so far, so that the count below sees the idle message alone.
  // The grace restarts with this release: 0.1 s is six steps, still walking after four and idle
  // after six.
  new_moves();
  steps(4);
  EXPECT_EQ(hero->state, State::WALK);
  steps(2);
  EXPECT_EQ(hero->state, State::IDLE);
  EXPECT_EQ(hero->lpc()->current_anim(), "idle");
  const auto sent = new_moves();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::get_str(sent[0], "anim"), "idle");
}

TEST_F(PlayerTest, SendsChangesAtOnceAndMovesAtMostEveryFiftyMilliseconds) {
  press("move_down");
  steps(1);
  auto sent = new_moves();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::get_str(sent[0], "anim"), "walk");
  EXPECT_EQ(engine::get_str(sent[0], "dir"), "down");
  steps(60);
  sent = new_moves();
  // Every third or fourth step (0.05 s less three steps leaves a hair above 0).
  EXPECT_GE(sent.size(), 15u);
  EXPECT_LE(sent.size(), 20u);
  for (size_t i = 1; i < sent.size(); ++i)
    EXPECT_GT(engine::get_float(sent[i], "y"), engine::get_float(sent[i - 1], "y") + 0.5);
  EXPECT_NEAR(engine::get_float(sent.back(), "x"), 1000, 1e-3);
  // A standing hero sends nothing.
  release("move_down");
  // Half a second outlasts the 0.1 s of grace, so the change to idle has been sent and is dropped
  // before the silent second is measured.
  steps(30);
  new_moves();
  steps(60);
  EXPECT_TRUE(new_moves().empty());
}

TEST_F(PlayerTest, GateFallsBackToAnAxisAndARefusedPushIsStillReported) {
  // Everything left of x = 1002 is walkable; nothing below y = 1000.
  world->walkable = [](Vector2 p) { return p.y <= 1000.0f; };
  press("move_down");
  press("move_right");
  // The diagonal step would take y past 1000, so the whole move is refused and its horizontal part
  // is used. The hero gains x while y stays where it was.
  steps(30);
  EXPECT_NEAR(hero->get_position().y, 1000, 1e-3);
  EXPECT_GT(hero->get_position().x, 1020) << "slides horizontally";
  release("move_right");
  release("move_down");
  // Ten steps outlast the walk's grace. The hero is idle again, and the next push shows up as a
  // change of animation and direction.
  steps(10);
  new_moves();
  const Vector2 at = hero->get_position();
  press("move_down");
  steps(3);
  EXPECT_EQ(hero->get_position(), at);
  const auto sent = new_moves();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(engine::get_str(sent[0], "anim"), "walk");
  EXPECT_EQ(engine::get_str(sent[0], "dir"), "down") << "the new direction goes out though the hero stands";
  world->asked = 0;
  steps(10);
  // The gate asks about the whole move, then horizontal, then vertical: ten steps at three
  // questions make 30.
  EXPECT_LE(world->asked, 30) << "at most three questions a step";
}

TEST_F(PlayerTest, CorrectionsSnapPastTheThresholdAndSmoothBelowIt) {
  struct Case {
    const char* name;
    Vector2 offset;
    bool snaps;
  };
  const Case cases[] = {{"96 px is smoothed", {96, 0}, false}, {"96.1 px snaps", {96.1f, 0}, true},
                        {"diagonal far", {-100, 100}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->set_position({1000, 1000});
    // Lets the hero settle and report the place it was just put at, so that nothing left over from
    // the case before mixes with the correction.
    steps(60);
    world->teleports.clear();
    const Vector2 target = Vector2{1000, 1000} + c.offset;
    hero->_on_pos_corrected(target.x, target.y);
    if (c.snaps) {
      EXPECT_EQ(hero->get_position(), target);
      ASSERT_EQ(world->teleports.size(), 1u);
      EXPECT_EQ(world->teleports[0], target);
      // Lines sent up to the snap are dropped. The steps that follow must stay silent, because the
      // server already knows the place it has just set.
      new_moves();
      steps(5);
      EXPECT_TRUE(new_moves().empty()) << "the snap is not echoed as movement";
    } else {
      EXPECT_EQ(hero->get_position(), Vector2(1000, 1000));
      EXPECT_TRUE(world->teleports.empty());
      steps(1);
      // One step covers 1 - exp(-14 / 60), about 0.208 of the way: some 20 of the 96 px.
      EXPECT_NEAR(hero->get_position().x - 1000, 96 * (1 - std::exp(-14.0 / 60)), 0.01);
      steps(120);
      EXPECT_NEAR(hero->get_position().x, target.x, 1e-3);
    }
  }
  // A second correction replaces the remainder.
  hero->set_position({1000, 1000});
  hero->_on_pos_corrected(1050, 1000);
  steps(2);
  // The new remainder is measured from where the hero stands now, not from the old target. Two
  // steps have carried it about 18.6 px toward 1050, so about -18.6 is left on x and 10 on y.
  hero->_on_pos_corrected(1000, 1010);
  EXPECT_NEAR(hero->correction_left().x, 1000 - hero->get_position().x, 1e-3);
  EXPECT_NEAR(hero->correction_left().y, 10, 1e-3);
  // Bad numbers change nothing and say so once.
  const Vector2 before = hero->get_position();
  // One bad coordinate drops the whole correction, the usable y included.
  hero->_on_pos_corrected(NAN, 3);
  EXPECT_EQ(hero->get_position(), before);
  EXPECT_TRUE(logs.contains("pos_correct"));
}

TEST_F(PlayerTest, ACorrectionSoonAfterAJavelinLeapRequestLeaps) {
  struct Case {
    const char* name;
    int64_t after_ms;
    float distance;
    bool leaps;
  };
  // A leap needs both a recent request and enough distance. All three distances are under the 96
  // px snap limit, so without a leap the hero glides to the target instead of jumping there.
  const Case cases[] = {{"60 px after 1.2 s", 1200, 60, true},
                        {"after 1.6 s", 1600, 60, false},
                        {"30 px", 1200, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->set_position({1000, 1000});
    steps(40);
    net->send_use_skill(Player::JAVELIN_LEAP, "");
    // Only the clock moves here, with no physics steps, so the request ages while the hero stays
    // in place.
    clock.advance_usec(c.after_ms * 1000);
    hero->_on_pos_corrected(1000 + c.distance, 1000);
    EXPECT_EQ(hero->is_leaping(), c.leaps);
    // 40 steps are about 0.67 s, time enough for the leap or the smoothing to finish. Each way has
    // to end on the corrected position.
    steps(40);
    EXPECT_FALSE(hero->is_leaping());
    EXPECT_NEAR(hero->get_position().x, 1000 + c.distance, 0.01);
  }
}

TEST_F(PlayerTest, InsideServerModeInteriorsReportLocalAndIgnoreCorrections) {
  FakeInteriors in;
  in.inside = true;
  // Being inside with auto-enter off is what selects server mode, where positions go out relative
  // to the interior's origin.
  in.auto_enter_on = false;
  world->interior = &in;
  hero->set_position(player::INTERIOR_ORIGIN + Vector2{384, 284});
  steps(1);
  auto sent = new_moves();
  ASSERT_FALSE(sent.empty());
  EXPECT_NEAR(engine::get_float(sent.back(), "x"), 384, 1e-3);
  EXPECT_NEAR(engine::get_float(sent.back(), "y"), 284, 1e-3);
  // Outdoors a correction this far off would snap the hero at once. Here it must leave no trace,
  // neither a jump now nor a glide over the next steps.
  hero->_on_pos_corrected(0, 0);
  steps(5);
  EXPECT_EQ(hero->get_position(), player::INTERIOR_ORIGIN + Vector2(384, 284));
  // The fake interior lives on this function's stack while the world lasts until TearDown(), so
  // the pointer is cleared before the function returns.
  world->interior = nullptr;
}

TEST_F(PlayerTest, NothingLeavesWhileDeadAndARejoinReportsTheStandingHero) {
  steps(2);
  new_moves();
  net->player_dead = true;
  press("move_left");
  steps(20);
  EXPECT_TRUE(new_moves().empty());
  EXPECT_EQ(hero->get_position(), Vector2(1000, 1000));
  // The key is let go before the hero lives again; otherwise the first live step would start a
  // walk and send it.
  release("move_left");
  net->player_dead = false;
  steps(5);
  EXPECT_TRUE(new_moves().empty()) << "standing still";
  hero->_on_world_rejoined(engine::Dict{{"x", 1000}, {"y", 1000}});
  steps(5);
  EXPECT_TRUE(new_moves().empty()) << "the rejoin's record holds where the hero stands";
  // An empty record gives no place to compare with, so the remembered pose no longer keeps the
  // hero quiet and one report goes out.
  hero->_on_world_rejoined(engine::Dict::object());
  steps(1);
  EXPECT_EQ(new_moves().size(), 1u) << "a record without a place: the hero says where it stands";
}

// After a rejoin the standing hero is reported once, and an attack's poses
// each leave once: never the same position, animation and facing twice in
// a row.
TEST_F(PlayerTest, NoPoseLeavesTwiceAfterARejoinOrAnAttack) {
  steps(5);
  new_moves();
  hero->_on_world_rejoined(engine::Dict::object());
  steps(10);
  EXPECT_EQ(new_moves().size(), 1u) << "the standing hero, once";
  hero->play_skill_anim("melee", 0.3, player::infinite_point(), 0);
  // The attack lasts 0.3 s, or 18 steps. 40 steps take in its end and the return to idle.
  steps(40);
  const auto sent = new_moves();
  ASSERT_GE(sent.size(), 2u) << "the attack and its end";
  for (size_t i = 1; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    // The whole line is compared as text, so a pose counts as repeated only when every field of
    // the message is the same.
    EXPECT_NE(sent[i].dump(), sent[i - 1].dump());
  }
  EXPECT_EQ(engine::get_str(sent.back(), "anim"), "idle");
}

}  // namespace
}  // namespace client::test
