// The HUD demo in the real app window (software GL), driven through SDL's
// queue as a developer drives it: the sample hero on the hub, the arrow keys,
// Enter and N with debug keys on, the same keys inert with them off while a
// pending trade is still refused, Y without a trade doing nothing, the
// background following the window's size, damage and level-up.
#include <gtest/gtest.h>

#include "client/combat/skill_feedback.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_layer.h"
#include "engine/core/scene_tree.h"
#include "demo_hud_fixture.h"

namespace client::dev::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// The steps share one scene and run in order, so each expected value builds on what the step
// before left behind. If the window cannot be opened, the test is skipped with the text in `why`
// instead of failing.
TEST_F(DemoHudScreen, SampleHeroAndDebugKeysDriveTheMeters) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  EXPECT_EQ(hub->player_name, "Herói");
  EXPECT_EQ(hub->player_level, 5);
  EXPECT_EQ(hub->current_health, 85);
  EXPECT_EQ(hub->max_health, 120);
  EXPECT_EQ(hub->current_mana, 30);
  EXPECT_EQ(hub->max_mana, 60);
  EXPECT_EQ(hub->current_xp, 340);
  EXPECT_EQ(hub->max_xp, 1000);
  EXPECT_EQ(hub->gold, 350);
  EXPECT_TRUE(noted("Bem-vindo à demo da HUD!"));
  // Taken before any key is pressed, as the reference for the picture comparison at the end.
  const engine::Image before = screen.shot("demo_hud_1280x720");

  // Each row holds the totals after its key, not the change. Up takes 15 health (85 to 70) and
  // Down gives it back, Right takes 10 mana (30 to 20), and Enter adds 50 gold (350 to 400).
  struct Step {
    const char* name;
    int key;
    int hp, mp;
    int64_t gold;
  };
  const Step steps[] = {
      {"up", KEY_UP, 70, 30, 350},         {"down", KEY_DOWN, 85, 30, 350}, {"right", KEY_RIGHT, 85, 20, 350},
      {"enter", '\r', 85, 20, 400},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    screen.key(s.key);
    // The key travels through the event queue, so the hub is read only after some frames have run.
    screen.frames(12);
    EXPECT_EQ(hub->current_health, s.hp);
    EXPECT_EQ(hub->current_mana, s.mp);
    EXPECT_EQ(hub->gold, s.gold);
  }
  // Nine presses at 15 each would take 135 from the 85 health left, so the expected 0 shows that
  // the meter stops at zero and does not go negative.
  for (int i = 0; i < 9; ++i) screen.key(KEY_UP);
  screen.frames(12);
  EXPECT_EQ(hub->current_health, 0);
  EXPECT_TRUE(noted("+50 Ouro"));

  std::vector<std::string> buffs;
  // Connected only now, so the list holds nothing but the buffs added by the two N presses below.
  hub->buff_added.connect([&](const BuffData& b) { buffs.push_back(b.id); });
  screen.key('n');
  screen.key('n');
  screen.frames(12);
  // Stops the test before the indexing below if a buff is missing. The two presses must also give
  // different ids.
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_NE(buffs[0], buffs[1]);

  screen.key(KEY_F1);
  screen.frames(3);
  EXPECT_TRUE(demo->help_shown());
  const engine::Image after = screen.shot("demo_hud_keys_1280x720");
  // The help text, the new pills and the meters changed the picture.
  EXPECT_NE(engine::test::difference_box(before, after).size.x, 0);
  EXPECT_TRUE(engine::test::shows_text(after, Rect2i(12, 246, 700, 64)));
}

TEST_F(DemoHudScreen, DebugKeysOffLeaveOnlyTheGameKeys) {
  if (!open({1280, 720}, false)) GTEST_SKIP() << why;
  // The character literals are cast so that the braced list has a single element type, which its
  // deduction requires.
  for (int key : {KEY_UP, KEY_RIGHT, int('\r'), int('k'), int(';'), int('h'), int('o'), int('l'), KEY_F1})
    screen.key(key);
  // N and Y are pressed here with no trade pending, so neither may add a buff, answer the server
  // or send anything else.
  screen.key('n');
  screen.key('y');
  screen.frames(3);
  EXPECT_EQ(hub->current_health, 85);
  EXPECT_EQ(hub->current_mana, 30);
  EXPECT_EQ(hub->gold, 350);
  EXPECT_FALSE(demo->help_shown());
  // The streamed text is evaluated only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(net.types.empty()) << net.types.front();

  screen.frames(12);
  // The signal is handled during the emit: the note and the pending id are checked with no frame
  // in between. The id "bia1" is kept for the answer, while the name "Bia" goes into the note.
  auth->trade_invite_received.emit("bia1", "Bia");
  EXPECT_TRUE(noted("Convite de troca de Bia (Y=aceitar, N=recusar)"));
  EXPECT_EQ(demo->pending_trade(), "bia1");
  screen.frames(12);
  screen.key('n');
  screen.frames(12);
  EXPECT_TRUE(noted("Troca recusada."));
  EXPECT_EQ(demo->pending_trade(), "");
  ASSERT_EQ(net.types.size(), 1u);
  EXPECT_EQ(net.types[0], "trade_response");

  auth->trade_invite_received.emit("caio", "Caio");
  screen.frames(12);
  screen.key('y');
  screen.frames(12);
  EXPECT_TRUE(noted("Troca aceita!"));
  // The list is not cleared between the two trades, so the refusal and the acceptance together
  // make 2.
  EXPECT_EQ(net.types.size(), 2u);

  // This test adds no shop NPC, so G can only give the hint.
  screen.key('g');
  screen.frames(12);
  EXPECT_TRUE(noted("Chegue perto de um banqueiro (mercador) para abrir o banco."));
}

TEST_F(DemoHudScreen, SkillSlotsAndTheBackgroundFollowTheWindow) {
  if (!open({1024, 600}, true)) GTEST_SKIP() << why;
  // Only slots 0, 5 and 9 are filled. Three keys are pressed below but two messages are expected,
  // since W sends nothing; the second message, from Space, has to name "nova".
  demo->on_skill_list(engine::Dict::array({engine::Dict{{"id", "arrow"}, {"slot", 0}},
                                           engine::Dict{{"id", "rain"}, {"slot", 9}},
                                           engine::Dict{{"id", "nova"}, {"slot", 5}}}));
  screen.key('q');
  screen.key(' ');
  screen.key('w');
  screen.frames(12);
  ASSERT_EQ(net.types, (std::vector<std::string>{"use_skill", "use_skill"}));
  EXPECT_NE(net.sent[1].dump().find("nova"), std::string::npos) << net.sent[1].dump();
  // Space, though the accept action holds it too, used slot 5 and added no gold.
  EXPECT_EQ(hub->gold, 350);
  const engine::Image img = screen.shot("demo_hud_1024x600");
  // The patch ends at x = 1020, 4 px short of the right edge of the 1024 px window. Matching it
  // with a patch near the middle shows that the background reaches that far.
  const uint32_t corner = engine::test::dominant_colour(img, Rect2i(980, 300, 40, 40));
  EXPECT_EQ(engine::test::dominant_colour(img, Rect2i(440, 200, 40, 40)), corner);
  // The mask drops the lowest byte, so a colour whose other three bytes are all zero fails even if
  // that byte is set.
  EXPECT_NE(corner & 0xffffff00u, 0u);
}

TEST_F(DemoHudScreen, DamageReachesOnlyTheHeroAndLevelUpFillsTheMeters) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  struct Case {
    const char* name;
    Damage hit;
    int hp_after;
    const char* note;
  };
  // Each hit carries its own target health, so one applied by mistake would show up as 10, 1 or 3
  // instead of 65.
  auto hit = [](const char* target, bool crit, bool evaded, int hp) {
    Damage d;
    d.target = target;
    d.amount = 20;
    d.isCritical = crit;
    d.evaded = evaded;
    d.targetHp = hp;
    d.targetMaxHp = 120;
    return d;
  };
  // The order matters: the first row lowers health to 65, and the other three must leave it there.
  // A null note means that no note may appear.
  const Case cases[] = {
      {"plain hit sets health", hit("Herói", false, false, 65), 65, nullptr},
      {"critical leaves health", hit("Herói", true, false, 10), 65, nullptr},
      {"evaded", hit("Herói", false, true, 1), 65, "Esquivou!"},
      {"unknown target", hit("ninguém", false, false, 3), 65, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the hit, so a note left by an earlier case cannot pass for a new one.
    const size_t before = notes.size();
    auth->damage_dealt.emit(c.hit);
    screen.frames(12);
    EXPECT_EQ(hub->current_health, c.hp_after);
    if (c.note) {
      ASSERT_GT(notes.size(), before);
      EXPECT_EQ(notes.back(), c.note);
    } else {
      EXPECT_EQ(notes.size(), before);
    }
  }
  // The hero enters with 65 health left from the first hit. The new maximum of 140 also becomes
  // the current health, so a level-up refills the meter as well as raising its limit.
  auth->level_up_received.emit(6, 5, 140, 70, 1);
  screen.frames(12);
  EXPECT_EQ(notes.back(), "LEVEL UP! Nível 6 alcançado (+5 pontos)  ·  +1 ponto de habilidade");
  EXPECT_EQ(hub->current_health, 140);
  EXPECT_EQ(hub->max_health, 140);
  EXPECT_EQ(hub->current_mana, 70);
  EXPECT_EQ(demo->level_ups(), 1);
  EXPECT_TRUE(net.types.empty());
}

TEST_F(DemoHudScreen, LevelUpEffectOnlyWhenTheFeedbackHubIsOff) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  // The service takes over ownership, and `fb` is only a plain pointer used to switch it off.
  SkillFeedback* fb = engine::services::add(screen.tree(), std::make_unique<SkillFeedback>());
  // The result counts the level-up effects: 0 while the feedback hub is enabled, and 1 for the
  // same call once it is disabled.
  EXPECT_EQ(demo->trigger_demo_level_up(7), 0);
  fb->set_enabled(false);
  EXPECT_EQ(demo->trigger_demo_level_up(7), 1);
  screen.frames(30);
  screen.shot("demo_hud_level_up_1280x720");
}

}  // namespace
}  // namespace client::dev::test
