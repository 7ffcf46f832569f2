// The desktop HUD's target frame and its extras, and the ability and buff
// bars it feeds, in a world scene.
#include <gtest/gtest.h>

#include "client/hud/bars/ability_bar.h"
#include "client/hud/frames/target_extras.h"
#include "client/hud/top/game_menu_window.h"
#include "client/net/net_dispatch.h"
#include "client/session/game_session.h"
#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "hud_desktop_suite.h"

namespace client::test {
namespace {

// Drives the target frame, the target extras and the bars through the same signals and calls the
// game uses, then reads the resulting nodes back by path. Each test builds the world first, since
// the fixture's pointers into the HUD are used right after it. Selection and health go in through
// the feed, monster data through the network signals, and the hotbar through the extras. Time
// moves only by step() and frames(), which lets a test stop in the middle of a fade.
TEST_F(HudDesktopTest, TargetFrameShowsFadesAndFollowsHealthOfItsTargetOnly) {
  build_world();
  feed->select_entity("ally:bia", "Bia", 7, "ally", 50, 200);
  step(0.016);
  EXPECT_TRUE(frame->is_visible());
  EXPECT_EQ(text(frame, "VBox/NameRow/RankLabel"), "Aliado");
  EXPECT_EQ(text(frame, "VBox/NameRow/LevelLabel"), "Nv. 7");
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "50 / 200");
  auto* bar = frame->get_node_or_null<engine::ProgressBar>("VBox/HpBar");
  ASSERT_NE(bar, nullptr);
  // Compared as a ratio, so the check holds whatever scale the bar uses for its maximum.
  EXPECT_DOUBLE_EQ(bar->get_value() / bar->get_max(), 0.25);
  feed->update_hp("m9", 1, 2);  // another target: ignored
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "50 / 200");
  feed->update_hp("ally:bia", 120, 200);
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "120 / 200");

  // A target with level 0 and no health given gets neither a level text nor a health bar.
  feed->select_entity("ana", "Ana", 0, "player");
  step(0.016);
  EXPECT_FALSE(bar->is_visible());
  EXPECT_EQ(text(frame, "VBox/NameRow/LevelLabel"), "");

  // The close button releases; during the fade the menu counts as combat.
  int released = 0;
  feed->target_released.connect([&] { ++released; });
  frame->close_button()->pressed.emit();
  EXPECT_EQ(released, 1);
  // The id is cleared at once, while the frame itself stays visible until its fade ends.
  EXPECT_EQ(frame->current_id(), "");
  frames(0.1);
  EXPECT_TRUE(frame->is_visible());
  EXPECT_LT(frame->get_modulate().a, 1.0f);
  EXPECT_TRUE(extras->menu()->in_combat());
  feed->select_monster(elite());  // during the fade: full opacity at once
  EXPECT_FLOAT_EQ(frame->get_modulate().a, 1.0f);
  EXPECT_EQ(text(frame, "VBox/NameRow/RankLabel"), "Elite");
  // Longer than a fade takes, so a frame still visible here shows that the old fade was cancelled
  // and not just its opacity reset.
  frames(0.3);
  EXPECT_TRUE(frame->is_visible());
  feed->clear_target();
  frames(0.25);
  EXPECT_FALSE(frame->is_visible());
  EXPECT_FALSE(extras->menu()->in_combat());

  TargetMonster dead = elite();
  dead.state = "dead";
  // The frame is already hidden at this point; selecting a dead monster must not bring it back.
  feed->select_monster(dead);
  EXPECT_FALSE(frame->is_visible());
}

// Lets a test emit target_changed by hand, with no real monsters. It has to be added before
// TargetExtras, so that the service is installed by the time the extras look for a source.
class FakeMonsters : public engine::Node, public MonsterTargetSource {
 public:
  // Installed as the world scene installs the real one.
  FakeMonsters() : engine::Node("MonsterManager") { engine::services::install<MonsterTargetSource>(this); }
};

TEST_F(HudDesktopTest, TargetExtrasFollowTheMonsterTarget) {
  build_world();
  auto* monsters = world->add_child<FakeMonsters>();
  auto* tx = world->add_child<TargetExtras>();
  frames(0.05);
  ASSERT_NE(tx->_tot_frame, nullptr);
  ASSERT_NE(tx->_target_row, nullptr);
  EXPECT_EQ(tx->_boss->get_name(), "BossBar");
  if (auto* s = engine::services::get<GameSession>()) s->player_name = "Heroína";
  hub->set_health(30, 120);
  // The bare 7 is no effect entry; it stands in the list to show that a malformed element does not
  // stop the rest from being used.
  const auto fx = json(R"([{"name":"veneno","kind":"debuff"}, 7])");
  // Extra data before targeting, shown once targeted.
  net->monster_extra_received.emit("m1", fx, "Bruno", true);
  EXPECT_FALSE(tx->_tot_frame->is_visible());
  monsters->target_changed.emit("m1");
  EXPECT_TRUE(tx->_tot_frame->is_visible());
  EXPECT_EQ(tx->tot_name()->get_text(), "Bruno");
  // "Bruno" is not the session's player, so no health bar appears for him even though the hub
  // holds 30 of 120.
  EXPECT_FALSE(tx->tot_bar()->is_visible());
  // KEEP_TOT stands in place of a name and leaves the last one as it was, while the effect list is
  // replaced by an empty one.
  net->monster_extra_received.emit("m1", engine::Dict::array(), NetDispatcher::KEEP_TOT, false);
  EXPECT_EQ(tx->tot_name()->get_text(), "Bruno");
  net->monster_despawned.emit("m1");
  monsters->target_changed.emit("");
  EXPECT_FALSE(tx->_tot_frame->is_visible());
  // Same id as before, but the despawn dropped its stored data, so there is no name left to show.
  monsters->target_changed.emit("m1");
  EXPECT_FALSE(tx->_tot_frame->is_visible());  // the cache went with the monster
}

TEST_F(HudDesktopTest, AbilitiesAndBuffsReachTheirBars) {
  build_world();
  AbilityData golpe;
  golpe.id = "golpe";
  // More entries than the loop below reads back, all with the same id, so each slot of the bar
  // must be filled.
  hud->setup_abilities(std::vector<std::optional<AbilityData>>(30, golpe));
  auto* bar = hud->get_node_or_null<AbilityBar>("BottomCenter/AbilityBar");
  ASSERT_NE(bar, nullptr);
  const auto id_at = [bar](int i) {
    const auto& a = bar->slot(i)->ability();
    return a ? a->id : std::string();
  };
  for (int i = 0; i < AbilityBarModel::SLOTS; ++i) EXPECT_EQ(id_at(i), "golpe") << i;
  // A shorter list changes only its own positions: six empty entries clear slots 0 to 5, and slot
  // 6 keeps its ability.
  hud->setup_abilities(std::vector<std::optional<AbilityData>>(6));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(id_at(i), "") << i;
  EXPECT_EQ(id_at(6), "golpe");

  // The hotbar refill, after the first announcement only.
  world->skill_ids = {"heal", "fireball"};
  // Marker values: a refill before any announcement must leave them alone.
  world->slots = {5, 5};
  extras->refill();
  EXPECT_EQ(world->slots, (std::vector<int>{5, 5}));
  extras->on_hotbar_changed({"fireball", "", "heal"}, {});
  // Indexed by skill, not by slot: "heal" is skill 0 and sits in slot 2, "fireball" is skill 1 and
  // sits in slot 0.
  EXPECT_EQ(world->slots, (std::vector<int>{2, 0}));
  EXPECT_EQ(id_at(0), "fireball");
  EXPECT_EQ(id_at(1), "");
  EXPECT_EQ(id_at(2), "heal");
  EXPECT_EQ(id_at(3), "");

  BuffData b;
  b.id = "escudo";
  hud->add_buff(b);
  auto* buffs = hud->get_node_or_null<BuffBar>("BottomCenter/BuffBar");
  ASSERT_NE(buffs, nullptr);
  // The icon is there at once, without a frame in between.
  EXPECT_EQ(buffs->icon_count(), 1u);
}

}  // namespace
}  // namespace client::test
