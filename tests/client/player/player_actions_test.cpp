// The hero's actions in a small physics world: casts cut by moving, attacks
// and their poses, the bow, facing, the leap and the quiver's arrow.
#include <cmath>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_class.h"
#include "client/session/game_session.h"
#include "client/player/combat_components.h"
#include "client/player/leap_fx.h"
#include "player_fixture.h"

namespace client::test {
namespace {

using State = Player::State;

// Drives the hero through server messages given to feed(), key presses and direct calls to its
// actions, then reads its state and what it sent. Time passes only through steps() or a direct
// tree step, so state set by a call can be checked before any step runs. A bare new_moves() call
// discards earlier moves, so that later checks see only those of the action under test.
TEST_F(PlayerTest, MovingCancelsACastAndStandingKeepsIt) {
  feed(R"({"type":"cast_start","skillId":"fire","castMs":1200,"moveCancels":true})");
  EXPECT_TRUE(hero->casting);
  steps(10);
  EXPECT_TRUE(hero->casting);
  EXPECT_EQ(hero->get_position(), Vector2(1000, 1000));
  press("move_up");
  steps(1);
  EXPECT_FALSE(hero->casting);
  const auto types = link->sent_types();
  EXPECT_NE(std::find(types.begin(), types.end(), "cancel_cast"), types.end());
  feed(R"({"type":"cast_start","skillId":"heal","castMs":800,"moveCancels":false})");
  EXPECT_FALSE(hero->casting) << "a cast movement does not cancel leaves the hero free";
  feed(R"({"type":"cast_start","skillId":"fire","castMs":1200,"moveCancels":true})");
  feed(R"({"type":"cast_end","skillId":"fire","ok":true})");
  EXPECT_FALSE(hero->casting);
}

TEST_F(PlayerTest, AttacksLastTheirDefaultsAndSendPoses) {
  // Without a chosen class the hero is the registry's default: a melee one
  // here, where no class records are mounted.
  hero->_start_action();
  EXPECT_EQ(hero->state, State::ATTACK);
  EXPECT_NEAR(hero->_action_timer, Player::ATTACK_DURATION, 1e-9);
  auto sent = new_moves();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(engine::get_str(sent[0], "anim"), hero->skill_attack_anim());
  // A step is 1/60 s, so 0.6 s is 36 steps. Checking at 35 and 37 leaves one step on either side
  // for rounding in the timer.
  steps(35);
  EXPECT_EQ(hero->state, State::ATTACK);
  steps(2);
  EXPECT_EQ(hero->state, State::IDLE) << "0.6 s with no attack cooldown given";
  // A skill animation: "melee" stands for the attack animation.
  hero->play_skill_anim("melee", 0.5);
  EXPECT_EQ(hero->state, State::ATTACK);
  EXPECT_EQ(hero->lpc()->current_anim(), hero->skill_attack_anim());
  // The 0.5 s passed in is 30 steps; one more clears the rounding.
  steps(31);
  EXPECT_EQ(hero->state, State::IDLE);
  // Hurt refuses skill animations but not a basic action.
  hero->health()->take_damage(DamageData::create(5));
  // The hit changes the state at once, without a step. No step runs until the end of the test
  // either, so the hurt state cannot simply expire between the checks.
  EXPECT_EQ(hero->state, State::HURT);
  hero->play_skill_anim("spellcast", 1.0);
  EXPECT_EQ(hero->state, State::HURT);
  hero->_start_action();
  EXPECT_EQ(hero->state, State::ATTACK);
}

// The press is seen by every fixed step that falls within one frame, so the action must not start
// again on each of them. Four steps run in a single tree step here, and a restart would show up as
// a further attack pose.
TEST_F(PlayerTest, TheAttackKeyStartsOneActionPerPress) {
  engine::input_map().begin_frame();
  press("attack");
  // The clock moves by the same time as the four steps: 4/60 s is 66,667 microseconds.
  clock.advance_usec(66'667);
  tree->step(4 * DT);  // four fixed steps in one frame
  release("attack");
  int poses = 0;
  for (const Dict& m : new_moves()) poses += engine::get_str(m, "anim") == hero->skill_attack_anim();
  EXPECT_EQ(hero->state, State::ATTACK);
  EXPECT_EQ(poses, 1) << "its pose, once; a second action would add another";
}

TEST_F(PlayerTest, ABowHeroShootsAndReleasesOnce) {
  auto bow = std::make_shared<LPCClass>();
  bow->weapon_type = "bow";
  GameSession session;
  session.selected_class = bow;
  // The session has to be registered before the Player is added below, so that the new hero finds
  // the bow class. Declared after the session, the guard is also undone before the session is
  // destroyed.
  engine::services::Scoped<GameSession> guard(&session);
  auto* archer = hero->get_parent()->add_child<Player>();
  archer->set_position({500, 500});
  tree->step(0.0);
  new_moves();
  archer->_start_action();
  EXPECT_EQ(archer->state, State::SHOOT);
  EXPECT_NEAR(archer->_action_timer, Player::SHOOT_DURATION, 1e-9);
  const auto sent = new_moves();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(engine::get_str(sent[0], "anim"), "shoot");
  // One second of steps, enough to outlast the shot.
  steps(60);
  EXPECT_EQ(archer->state, State::IDLE);
}

TEST_F(PlayerTest, FacesAPointOutsideItsDeadZone) {
  struct Case {
    Vector2 point;
    const char* dir;
  };
  // The hero stands at (1000, 1000), and the cases share it, so each starts from the direction the
  // last one left. The first point is 4 px away, too near to turn, and keeps the initial "down"; 5
  // px turns. The last is 3 px off on both axes, about 4.2 px in all: it is far enough, and the
  // tie goes to the horizontal.
  const Case cases[] = {{{1004, 1000}, "down"}, {{1005, 1000}, "right"}, {{1000, 995}, "up"}, {{997, 997}, "left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    hero->face_towards(c.point);
    EXPECT_EQ(hero->direction, c.dir);
  }
}

TEST_F(PlayerTest, LeapsFromTheSkillEchoAndLandsIdleOnTheTarget) {
  struct Case {
    const char* name;
    const char* echo;
    bool leaps;
    const char* dir;
  };
  // The first echo covers (30, 20), about 36 px, which is too short to leap, while 40 px is
  // enough. A missing or null coordinate also means no leap, but a number sent as text is
  // accepted. With 40 px on both axes the hero faces down, unlike face_towards, where a tie goes
  // sideways.
  const Case cases[] = {
      {"36 px apart", R"({"casterFromX":100,"casterFromY":100,"casterToX":130,"casterToY":120})", false, ""},
      {"missing field", R"({"casterFromX":100,"casterFromY":100,"casterToX":140})", false, ""},
      {"null from", R"({"casterFromX":null,"casterFromY":100,"casterToX":140,"casterToY":100})", false, ""},
      {"right", R"({"casterFromX":100,"casterFromY":100,"casterToX":140,"casterToY":100})", true, "right"},
      {"numeric texts, a tie faces down", R"({"casterFromX":"100","casterFromY":100,"casterToX":140,"casterToY":"140"})",
       true, "down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A finished leap leaves the hero on its target, so each case starts again from a place far
    // from both ends.
    hero->set_position({1000, 1000});
    hero->_on_skill_used(engine::Dict::parse(c.echo));
    EXPECT_EQ(hero->is_leaping(), c.leaps);
    if (!c.leaps) continue;
    EXPECT_EQ(hero->direction, c.dir);
    // The hero jumps to the echo's starting point at once, before any step, wherever it stood.
    EXPECT_EQ(hero->get_position(), Vector2(100, 100));
    auto* fx = hero->get_first_child_of<LeapFx>();
    ASSERT_NE(fx, nullptr);
    // A second echo is ignored.
    hero->_on_skill_used(engine::Dict::parse(R"({"casterFromX":0,"casterFromY":0,"casterToX":500,"casterToY":0})"));
    new_moves();
    int hidden = 0;
    // The leap takes 30 steps, and k is the part of it done. The body may be fully transparent
    // only for k between 0.28 and 0.62, which is steps 9 (0.30) to 18 (0.60): ten steps, hence the
    // check for more than eight.
    for (int i = 1; i <= 30; ++i) {
      steps(1);
      const float k = static_cast<float>(i) / 30.0f;
      if (hero->lpc()->get_modulate().a == 0.0f) {
        ++hidden;
        EXPECT_GE(k, 0.28f - 1e-4f);
        EXPECT_LE(k, 0.62f + 1e-4f);
      }
    }
    EXPECT_GT(hidden, 8);
    EXPECT_FALSE(hero->is_leaping());
    EXPECT_EQ(hero->state, State::IDLE);
    const Dict to = engine::Dict::parse(c.echo);
    // The last case sends casterToY as text, so the expected value needs the reader that accepts
    // numeric strings.
    EXPECT_EQ(hero->get_position(), Vector2(140, static_cast<float>(engine::get_float_or_numeric_string(to, "casterToY"))));
    EXPECT_EQ(hero->lpc()->get_modulate().a, 1.0f);
    // The jump is not reported as a move of its own.
    for (const Dict& m : new_moves()) EXPECT_NEAR(engine::get_float(m, "x"), 140, 1e-3);
    // The trail outlives the leap. It has to be gone before the next case, or the search for a
    // LeapFx there could find the old one.
    steps(40);
    EXPECT_EQ(hero->get_first_child_of<LeapFx>(), nullptr) << "the trail frees itself";
  }
}

TEST_F(PlayerTest, ArrowPictureFollowsTheQuiverTier) {
  auto yes = [](const std::string&) { return true; };
  auto no = [](const std::string&) { return false; };
  struct Case {
    const char* quiver;
    bool exists;
    const char* path;
  };
  // An empty name or one without a tier falls back to tier 1. A tiered name whose picture does not
  // exist gives an empty path, not tier 1. The last case says the file exists and still expects
  // nothing, so a name from outside can't steer the path out of its folder.
  const Case cases[] = {
      {"", true, "assets/lpc/quiver/arrow_t1.png"},
      {"leather_quiver", true, "assets/lpc/quiver/arrow_t1.png"},
      {"quiver_t3", true, "assets/lpc/quiver/arrow_t3.png"},
      {"quiver_t3", false, ""},
      {"quiver_t../../x", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quiver);
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // two branches would have unrelated types.
    EXPECT_EQ(Player::arrow_path(c.quiver, c.exists ? +yes : +no), c.path);
  }
}

}  // namespace
}  // namespace client::test
