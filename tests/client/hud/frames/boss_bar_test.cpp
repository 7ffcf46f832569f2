/*
 * Runs the boss bar inside a small scene, with a fake monster source in place of the world's. The
 * bar is bound to a target, reads the monster again through the installed source on refresh, and
 * hears casts from the network client's signal. A test therefore changes the fake's map, calls
 * refresh and reads the labels, and steps the tree when a cast has to run out. The boss data, the
 * source and the client must be in place before the scene enters the tree.
 */
#include "client/hud/frames/boss_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "client/net/network_client.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "support/ui_screenshot.h"

namespace client {
namespace {

using engine::Dict;

// Answers for any monster in the map, boss or not, so telling them apart is left to the bar. It
// returns a copy: a change to the map shows after the next lookup.
class FakeMonsters : public engine::Node, public BossTargetSource {
 public:
  // Installed as the world scene installs the real one.
  FakeMonsters() : engine::Node("MonsterManager") { engine::services::install<BossTargetSource>(this); }
  std::optional<BossTarget> boss_target(const std::string& id) const override {
    auto it = monsters.find(id);
    if (it == monsters.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, BossTarget> monsters;
};

class BossBarView : public ::testing::Test {
 protected:
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  engine::SceneTree tree;
  FakeMonsters* mm = nullptr;
  BossBar* bar = nullptr;

  void SetUp() override {
    // The position checked below depends on this size.
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    // The boss data of the camp boss, as the tests' world writes it.
    const Dict ai{{"boss_kits", Dict{{"camp_boss", Dict{{"phases", Dict::array({Dict{{"hp_from", 1}, {"hp_to", 0.66}},
                                                                               Dict{{"hp_from", 0.66}, {"hp_to", 0.33}},
                                                                               Dict{{"hp_from", 0.33}, {"hp_to", 0}}})}}}}}};
    const Dict bosses = Dict::array({Dict{{"id", "camp_boss"}, {"stats", Dict{{"enrage_hp_pct", 0.5}}}}});
    auto scene = std::make_unique<engine::Node>("World");
    mm = scene->add_child(std::make_unique<FakeMonsters>());
    auto* hud = scene->add_child<engine::Control>("HUD");
    hud->set_size({1280, 720});
    bar = hud->add_child(std::make_unique<BossBar>());
    // Stored before the scene change, so the bar finds the phases and the enrage threshold when it
    // enters the tree.
    tree.state<BossDataStore>().data = BossData::parse(&ai, &bosses);
    tree.change_scene_to_node(std::move(scene));
    tree.step(0.016);
  }
  // Frees the fake and the bar while the client and the tree, both members, still exist.
  void TearDown() override { tree.get_root()->free_children(); }
  void run(double seconds, double dt = 1.0 / 30) {
    // The small margin keeps rounding in the sum from adding a step: 1.2 seconds at 1/30 gives 36
    // steps.
    for (double t = 0; t < seconds - 1e-9; t += dt) tree.step(dt);
  }
  BossTarget boss(int64_t hp, int64_t shield = 0) {
    return BossTarget{"7", "camp_boss", "Chefe do Acampamento", 12, "boss", "idle", hp, 1000, shield};
  }
};

TEST_F(BossBarView, FollowsTheTargetedBossAndItsCasts) {
  mm->monsters["7"] = boss(450, 120);
  mm->monsters["8"] = BossTarget{"8", "wolf", "Lobo", 3, "normal", "idle", 10, 10, 0};
  bar->bind_target(mm->boss_target("7"));
  ASSERT_TRUE(bar->is_visible());
  EXPECT_EQ(bar->name_label()->get_text(), "Chefe do Acampamento   Nv. 12");
  EXPECT_EQ(bar->hp_label()->get_text(), "450 / 1000   +120 escudo");
  // 450 of 1000 is 0.45, between 0.66 and 0.33, hence phase 2; it is also under the enrage
  // threshold of 0.5.
  EXPECT_EQ(bar->phase_label()->get_text(), "Fase 2/3");
  EXPECT_TRUE(bar->enrage_label()->is_visible());
  EXPECT_TRUE(bar->shield()->is_visible());
  EXPECT_EQ(bar->get_global_position(), engine::Vector2(380, 88));
  // The id comes as a number here and as text further down; both must match the target "7".
  net.mob_cast_received.emit("mob_cast_start", Dict{{"mobId", 7}, {"name", "Golpe Sísmico"}, {"castMs", 1000}});
  EXPECT_EQ(bar->cast_label()->get_text(), "Golpe Sísmico");
  // Longer than the cast's 1000 ms, so its timer has fired.
  run(1.2);
  EXPECT_EQ(bar->cast_label()->get_text(), "");
  net.mob_cast_received.emit("mob_cast_start", Dict{{"mobId", "7"}, {"name", "Rugido"}, {"castMs", 3000}});
  mm->monsters["7"].current_hp = 200;
  bar->refresh();
  EXPECT_EQ(bar->phase_label()->get_text(), "Fase 3/3");
  mm->monsters["7"].state = "dead";
  bar->refresh();
  EXPECT_FALSE(bar->is_visible());
  bar->bind("8");
  EXPECT_FALSE(bar->is_visible());
  // No frame has run since the 3000 ms cast began, so the line was cleared by losing the boss and
  // not by the timer.
  EXPECT_EQ(bar->cast_label()->get_text(), "");
}

TEST_F(BossBarView, Shot) {
  mm->monsters["7"] = boss(450, 120);
  bar->bind_target(mm->boss_target("7"));
  net.mob_cast_received.emit("mob_cast_start", Dict{{"mobId", 7}, {"name", "Golpe Sísmico"}, {"castMs", 3000}});
  // Short against the cast's 3000 ms, so the shot still shows its name.
  run(0.2);
  std::string why;
  const std::string png = std::string(test::SHOT_DIR) + "boss_bar_1280x720.png";
  const auto r = test::save_ui_screenshot(tree, 1280, 720, 1.0f, png, &why);
  if (r == test::ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  EXPECT_EQ(r, test::ShotResult::Saved) << why;
  test::expect_matches_reference(png, "tests/client/hud/references/boss_bar_1280x720.png");
}

}  // namespace
}  // namespace client
