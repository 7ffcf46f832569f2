// The hero's skill road through the hub: the prediction's mana and global
// cooldown, refusals, cast ends and the action lock, read on the wire.
#include <gtest/gtest.h>

#include <functional>

#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/vfx/cast_tag.h"
#include "tests/client/combat/combat_fixture.h"

namespace client::test {
namespace {

// Drives skill requests through fb and plays the server's part by emitting net's signals, then
// reads the outcome from the mana, the action lock, the notices and uses(), which holds the
// requests sent since it was last called. An accepted instant skill takes its mana and locks
// actions at once; a skill_error or a failed cast end undoes that. Time moves through steps() at
// 16 ms a step, or through clock.advance_msec() for longer gaps, so the step counts are chosen to
// fall just inside or just past a limit.
TEST_F(SkillRoadTest, InstantSkillsSpendManaAndHoldTheGlobalCooldown) {
  EXPECT_TRUE(fb->request_use("firebolt", ""));
  EXPECT_EQ(hud->current_mana, 75);
  EXPECT_TRUE(hud->action_locked());
  steps(31);  // 496 ms
  EXPECT_FALSE(fb->request_use("frost_bolt", "")) << "inside the 700 ms global cooldown";
  // 31 + 14 steps make 720 ms, just past the 700 ms.
  steps(14);
  EXPECT_TRUE(fb->request_use("frost_bolt", ""));
  EXPECT_EQ(uses().size(), 2u);
}

TEST_F(SkillRoadTest, TooLittleManaIsRefusedOncePer450MsAndNothingIsSent) {
  // Firebolt costs 25, so 20 is short by 5.
  hud->set_mana(20, 100);
  EXPECT_FALSE(fb->request_use("firebolt", ""));
  // 192 ms after the first refusal, still inside the 450 ms, so this refusal stays silent.
  steps(12);
  EXPECT_FALSE(fb->request_use("firebolt", ""));
  EXPECT_EQ(notices, std::vector<std::string>{"Mana insuficiente"}) << "once within 450 ms";
  steps(33);  // past the HUD hub's own 700 ms for a repeated text
  EXPECT_FALSE(fb->request_use("firebolt", ""));
  EXPECT_EQ(notices.size(), 2u);
  // A refusal made here reaches neither the wire nor the mana.
  EXPECT_TRUE(uses().empty());
  EXPECT_EQ(hud->current_mana, 20);
}

TEST_F(SkillRoadTest, ARefusalRestoresTheManaExactlyAndFreesTheNextSkill) {
  // Starting below the maximum shows that the roll-back returns to the earlier value, 73 - 25 = 48
  // and back to 73, and does not simply refill to 100.
  hud->set_mana(73, 100);
  fb->request_use("firebolt", "");
  EXPECT_EQ(hud->current_mana, 48);
  net->skill_error.emit("firebolt", "Habilidade em recarga");
  EXPECT_EQ(hud->current_mana, 73);
  EXPECT_FALSE(hud->action_locked()) << "the second handler clears the lock";
  EXPECT_EQ(notices, std::vector<std::string>{"Habilidade em recarga"});
  EXPECT_TRUE(fb->request_use("frost_bolt", "")) << "no global cooldown after a roll-back";
}

// The notice says why; the tag over the hero says which skill, with its
// icon: its own tag turns to the cancelled look, another skill's wind-up
// stays, and with no tag a short one names it.
TEST_F(SkillRoadTest, ARefusedOrCutSkillIsNamedOverTheHeroWithItsIcon) {
  RecordingIcons icons;
  // Declared after icons so that it is destroyed first and the service never points at a dead
  // object.
  engine::services::Scoped<SkillIconSource> icons_guard{&icons};
  // Finds the hero's live tag. Tags already queued for deletion are skipped because they stay
  // among the layer's children until a later step; with several live ones the last found wins.
  const auto hero_tag = [&]() -> CastTag* {
    CastTag* found = nullptr;
    for (engine::Node* n : fb->layer()->find_children_of<CastTag>(false))
      if (auto* t = dynamic_cast<CastTag*>(n); t && !t->is_queued_for_deletion() && t->actor() == hero) found = t;
    return found;
  };
  // Tags carry the skill's display name, not its id, so the expected label is looked up in the
  // same metadata.
  const auto name = [&](const char* id) { return engine::get_str(fb->meta(id), "name"); };
  // Stands in for a cast of 1000 ms by showing its tag directly, without sending a request or
  // starting a prediction.
  const auto wind_up = [&](const char* id) { fb->show_cast(hero, name(id), {1, 1, 1}, 1000, "mine"); };
  struct Row {
    const char* what;
    std::function<void()> before, refuse;
    const char* shown;  // the skill named over the hero afterwards
    // same_tag means the tag present before the refusal must still be the one shown; cancelled is
    // the look expected of whichever tag is shown afterwards.
    bool same_tag, cancelled;
  };
  // The third row needs no wind_up because the predicted firebolt puts up its own tag. In the last
  // row frost_bolt is refused while channel winds up, so channel's tag must stay and keep its
  // normal look.
  const Row rows[] = {
      {"a target skill without a monster", [] {}, [&] { fb->request_use("pierce", ""); }, "pierce", false, false},
      {"a server refusal with no tag", [] {}, [&] { net->skill_error.emit("frost_bolt", "Habilidade em recarga"); },
       "frost_bolt", false, false},
      {"the server refuses my prediction", [&] { fb->request_use("firebolt", ""); },
       [&] { net->skill_error.emit("firebolt", "Habilidade em recarga"); }, "firebolt", true, true},
      {"my wind-up is cut", [&] { wind_up("channel"); },
       [&] { net->player_cast_ended.emit("channel", false, "moved", 0); }, "channel", true, true},
      {"another skill refused during a wind-up", [&] { wind_up("channel"); },
       [&] { net->skill_error.emit("frost_bolt", "Habilidade em recarga"); }, "channel", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Clears what the previous row left: its tags go, 2000 ms outlast the 700 ms global cooldown,
    // and the steps let the queued deletions happen.
    for (engine::Node* n : fb->layer()->find_children_of<CastTag>(false)) n->queue_free();
    clock.advance_msec(2000);
    steps(2);
    r.before();
    // Taken between the two actions, since comparing pointers is what tells a reused tag from a
    // new one with the same label.
    CastTag* was = hero_tag();
    if (r.same_tag) ASSERT_NE(was, nullptr) << "a tag before the refusal";
    r.refuse();
    CastTag* now = hero_tag();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now == was, r.same_tag);
    EXPECT_EQ(now->label(), name(r.shown));
    EXPECT_EQ(now->life().cancelled(), r.cancelled);
    if (!r.same_tag) EXPECT_EQ(now->icon(), icons.made[r.shown]) << "the skill's own icon";
  }
}

TEST_F(SkillRoadTest, ARefusalFlashesTheSkillsSlotReddishAndBackToWhite) {
  auto* slot = scene->add_child<AbilitySlot>(0, "1");
  AbilityData a;
  a.id = "firebolt";
  slot->set_ability(a);
  auto* other = scene->add_child<AbilitySlot>(1, "2");
  AbilityData b;
  b.id = "frost_bolt";
  other->set_ability(b);
  // Lets the new slots run a frame before the refusal arrives.
  steps(1);
  net->skill_error.emit("firebolt", "Mana insuficiente");
  const engine::Color flash = slot->get_modulate();
  EXPECT_NEAR(flash.r, 1.6f, 1e-4);
  EXPECT_NEAR(flash.g, 0.45f, 1e-4);
  EXPECT_NEAR(flash.b, 0.45f, 1e-4);
  EXPECT_EQ(other->get_modulate(), engine::Color::white()) << "only the refused skill's slot";
  steps(10);  // 0.16 s of the 0.35 s: on the way back
  const engine::Color mid = slot->get_modulate();
  EXPECT_LT(mid.r, 1.6f);
  EXPECT_GT(mid.r, 1.0f);
  // 23 steps make 368 ms, past the 350 ms, so the colour must be exactly white again and not
  // merely close to it.
  steps(13);
  EXPECT_EQ(slot->get_modulate(), engine::Color::white());
}

TEST_F(SkillRoadTest, ACastTimeSkillRunsALocalBarAndDropsEveryOtherRequest) {
  std::vector<std::string> bar;
  // The local prediction reports through the same net signals as a server cast, so a listener here
  // hears the bar start and end although no server answered.
  net->player_cast_started.connect([&](const std::string& s, int ms, bool) { bar.push_back(s + " " + std::to_string(ms)); });
  net->player_cast_ended.connect([&](const std::string& s, bool ok, const std::string&, int) {
    bar.push_back(s + (ok ? " ended" : " failed"));
  });
  EXPECT_TRUE(fb->request_use("channel", ""));
  EXPECT_EQ(net->local_cast_skill, "channel");
  EXPECT_EQ(uses().size(), 1u) << "the request goes at the cast's start";
  // The request is dropped silently while the cast runs; the empty notices at the end confirm it.
  EXPECT_FALSE(fb->request_use("frost_bolt", ""));
  EXPECT_EQ(hud->current_mana, 100) << "the cost comes at the release";
  // 64 steps make 1024 ms, past the 1000 ms cast, so the release has happened and taken channel's
  // 10 mana.
  steps(64);
  EXPECT_EQ(hud->current_mana, 90);
  EXPECT_EQ(bar, (std::vector<std::string>{"channel 1000", "channel ended"}));
  EXPECT_TRUE(notices.empty());
}

TEST_F(SkillRoadTest, MovingEndsTheLocalBarWithoutANoticeAndLocksBriefly) {
  std::vector<bool> ends;
  net->player_cast_ended.connect([&](const std::string&, bool ok, const std::string&, int) { ends.push_back(ok); });
  fb->request_use("channel", "");
  // Wipes any lock the request set, so the value read below can only come from the cancel.
  hud->action_lock_until_ms = 0;
  fb->cancel_predicted_cast();
  // The end is reported as ok although the cast was cut, unlike the failed ends that produce a
  // "Cast cancelado" notice.
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(hud->action_lock_until_ms, int64_t(clock.ticks_msec()) + CastPrediction::POST_CAST_LOCK_MS);
  // 1120 ms, past the moment at which the 1000 ms cast would have been released and charged.
  steps(70);
  EXPECT_EQ(hud->current_mana, 100) << "a cancelled cast is never released";
}

TEST_F(SkillRoadTest, AFailedCastEndNamesItsReasonAndRollsBack) {
  struct Row {
    const char* reason;
    const char* notice;
  };
  // Known reasons are translated; any other text is shown as received, with its square brackets
  // turned into [lb] and [rb] so that it cannot act as markup in the notice.
  const Row rows[] = {{"moved", "Cast cancelado (movimento)"},
                      {"dead", "Cast cancelado (morte)"},
                      {"interrupted by [b]boss[/b]", "Cast cancelado (interrupted by [lb]b[rb]boss[lb]/b[rb])"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reason);
    notices.clear();
    clock.advance_msec(1000);
    // A long lock, so that finding it open afterwards proves the failure cleared it and not the
    // passing of time.
    hud->lock_actions(5000);
    net->player_cast_ended.emit("channel", false, r.reason, 1200);
    EXPECT_EQ(notices, std::vector<std::string>{r.notice});
    EXPECT_FALSE(hud->action_locked()) << "a failure clears the lock";
    // The signal's last argument is the cooldown in milliseconds: 1200 becomes 1.2 s.
    EXPECT_NEAR(SkillUseRule::of(tree.get()).cooldown("channel").remaining, 1.2, 0.02);
  }
}

TEST_F(SkillRoadTest, TheSkillErrorHandlersRunInOrder) {
  std::vector<std::string> order;
  hud->lock_actions(5000);
  // Runs inside the emit, at the moment the notice is logged, and records whether the lock still
  // holds then. This pins the order of the two handlers: notice first, unlock second.
  hud->log_line.connect([&](const std::string&, const std::string&, engine::Color) {
    order.push_back(hud->action_locked() ? "notice while locked" : "notice after unlock");
  });
  net->skill_error.emit("firebolt", "fora de alcance");
  EXPECT_EQ(order, std::vector<std::string>{"notice while locked"});
  EXPECT_FALSE(hud->action_locked());
}

TEST_F(SkillRoadTest, AttackBlockedLocksAndSkillListsRestoreCooldowns) {
  net->attack_blocked.emit("casting", 800);
  EXPECT_EQ(hud->action_lock_until_ms, int64_t(clock.ticks_msec()) + 800);
  // The list's cooldowns are not applied at once but 0.2 s later.
  skills({skill("a", engine::parse_json(R"({"cooldownRemainingMs": 400})").value()),
          skill("b", engine::parse_json(R"({"cooldownRemainingMs": 200})").value())});
  SkillUseRule& rule = SkillUseRule::of(tree.get());
  EXPECT_FALSE(rule.cooldown("a").running()) << "0.2 s after the list";
  // 208 ms, just past the delay: the 400 ms of a still count, while the 200 ms of b do not outlast
  // the wait.
  steps(13);
  EXPECT_TRUE(rule.cooldown("a").running());
  EXPECT_FALSE(rule.cooldown("b").running());
}

// The touch skill buttons draw their own sweep from the announcement: it
// goes out for a failed cast's cooldown and for every restored one, even
// where the slot is cooling already.
TEST_F(SkillRoadTest, CooldownsAreAnnouncedWhenTheyStartAndWhenTheListRestoresThem) {
  SkillUseRule& rule = SkillUseRule::of(tree.get());
  std::vector<std::pair<std::string, double>> heard;
  rule.announced.connect([&](const std::string& id, double s) { heard.emplace_back(id, s); });
  // 3000 ms are announced as 3.0 s; the zero cooldown after it must stay silent.
  net->player_cast_ended.emit("channel", false, "moved", 3000);
  net->player_cast_ended.emit("quiet", false, "moved", 0);
  ASSERT_EQ(heard.size(), 1u) << "no cooldown, no announcement";
  EXPECT_EQ(heard[0].first, "channel");
  EXPECT_DOUBLE_EQ(heard[0].second, 3.0);
  heard.clear();
  // channel is still cooling from the 3 s above when the list claims 900 ms for it.
  skills({skill("channel", engine::parse_json(R"({"cooldownRemainingMs": 900})").value()),
          skill("b", engine::parse_json(R"({"cooldownRemainingMs": 200})").value())});
  steps(13);
  // b's 200 ms do not outlast the 0.2 s delay, so it is not announced.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "channel");
  EXPECT_DOUBLE_EQ(heard[0].second, 0.9);
  // About 3.0 - 0.2 = 2.8 s should be left; taking over the list's value would leave at most 0.9.
  // The announcement still carries the list's 0.9.
  EXPECT_GT(rule.cooldown("channel").remaining, 2.5) << "a running cooldown is kept, not shortened";
}

TEST_F(SkillRoadTest, WithoutPredictionEveryRequestGoesAtOnce) {
  // Without prediction there is no local mana cost, global cooldown or lock, so the second request
  // passes straight after the first.
  fb->prediction().on = false;
  EXPECT_TRUE(fb->request_use("firebolt", ""));
  EXPECT_TRUE(fb->request_use("frost_bolt", ""));
  EXPECT_EQ(uses().size(), 2u);
  EXPECT_EQ(hud->current_mana, 100);
  EXPECT_FALSE(hud->action_locked());
}

TEST_F(SkillRoadTest, SelectedTargetPositionSkipsTheDead) {
  auto* m = actors->add_monster(scene, "m1", "Lobo", {10, 20});
  // The infinite point stands for "no target"; a dead monster gives it too, even while it stays
  // selected.
  EXPECT_EQ(fb->selected_target_pos(), player::infinite_point());
  actors->selected = "m1";
  EXPECT_EQ(fb->selected_target_pos(), Vector2(10, 20));
  m->dead = true;
  EXPECT_EQ(fb->selected_target_pos(), player::infinite_point());
}

}  // namespace
}  // namespace client::test
