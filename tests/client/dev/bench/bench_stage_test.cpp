// The benches' stage: the hero and monsters the combat-feedback hub finds
// through the actors' view for as long as the stage stands, without
// displacing a view already installed, and a night layer that shows with
// the player's day-night setting off.
#include <gtest/gtest.h>

#include "client/combat/combat_actors.h"
#include "client/dev/bench/bench_stage.h"
#include "client/player/player.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/environment/day_night.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "support/scoped_temp_dir.h"
#include "engine/io/user_dir.h"

namespace client::dev::test {
namespace {

// The id "m0" and the name "Goblin" are the two keys the test looks the monster up by, so a change
// here must be made there too.
engine::Dict goblin() {
  return engine::Dict{{"id", "m0"}, {"name", "Goblin"}, {"templateId", "goblin_scout"}, {"level", 3},
                      {"maxHp", 400}, {"currentHp", 400}, {"state", "idle"}, {"x", 110}, {"y", 0}};
}

// A view that finds nothing and does nothing. The test compares its address alone, so the answers
// only have to satisfy the interface.
struct OtherActors : engine::Node, CombatActors {
  engine::Node2D* monster(const std::string&) const override { return nullptr; }
  engine::Node2D* monster_by_name(const std::string&) const override { return nullptr; }
  engine::Node2D* selected_monster() const override { return nullptr; }
  void each_monster(const MonsterVisit&) const override {}
  bool monster_dead(const engine::Node*) const override { return true; }
  std::string monster_name(const engine::Node*) const override { return {}; }
  std::string monster_rank(const engine::Node*) const override { return {}; }
  std::string monster_aggro_target(const engine::Node*) const override { return {}; }
  engine::Node2D* monster_sprite(const engine::Node*) const override { return nullptr; }
  engine::Node2D* remote_by_user(const std::string&) const override { return nullptr; }
  engine::Node2D* remote_by_char(const std::string&) const override { return nullptr; }
  std::string remote_class(const engine::Node*) const override { return {}; }
  bool remote_anim(engine::Node*, const std::string&, const std::string&) const override { return false; }
};

TEST(BenchStage, TheHubFindsTheStagesMonstersWhileItStandsAndNoLonger) {
  engine::SceneTree tree;
  auto* bench = tree.get_root()->add_child<engine::Node2D>("Bench");
  // The returned pointers belong to nodes under the bench and must not be used once it is freed.
  const bench::Stage stage = bench::build_stage(*bench);
  ASSERT_NE(stage.hero, nullptr);
  ASSERT_NE(stage.monsters, nullptr);
  EXPECT_EQ(stage.monsters->get_name(), "MonsterManager");
  ASSERT_NE(stage.hero->camera(), nullptr);
  EXPECT_EQ(stage.hero->camera()->get_zoom(), (engine::Vector2{2, 2}));
  // The spawn handler is called directly, which puts a monster on the stage without any network
  // client.
  stage.monsters->_on_spawn(goblin());
  CombatActors* actors = engine::services::get<CombatActors>();
  ASSERT_NE(actors, nullptr) << "the hub's view of the actors";
  EXPECT_NE(actors->monster_by_name("Goblin"), nullptr);
  EXPECT_NE(actors->monster("m0"), nullptr);
  // The list names the ids to keep. "m0" is not among them, so the goblin goes, and keeping an id
  // that does not exist does no harm.
  bench::despawn_all_but(*stage.monsters, {"m1"});
  tree.step(0);
  EXPECT_TRUE(stage.monsters->get_all().empty());
  bench->queue_free();
  // The queued removal is carried out by the next step; a step of zero time does it without moving
  // anything on.
  tree.step(0);
  // The service must be empty again, or the hub would keep a pointer into a freed stage.
  EXPECT_EQ(engine::services::get<CombatActors>(), nullptr) << "gone with the stage";

  // A view installed before (the world's) stays the hub's.
  OtherActors other;
  // Installed before the second stage is built, since that is the moment the stage finds the place
  // already taken.
  engine::services::install<CombatActors>(&other);
  auto* second = tree.get_root()->add_child<engine::Node2D>("Bench2");
  bench::build_stage(*second);
  EXPECT_EQ(engine::services::get<CombatActors>(), &other);
  second->queue_free();
  tree.step(0);
  // Taking down a stage must not clear a view it did not install.
  EXPECT_EQ(engine::services::get<CombatActors>(), &other);
  // The service holds a plain pointer to a local variable, so it is cleared before that variable
  // goes out of scope.
  engine::services::install<CombatActors>(nullptr);
}

TEST(BenchStage, TheNightShowsWhateverThePlayersSettingSays) {
  engine::test::ScopedTempDir dir{"bench-stage"};
  // An empty user folder gives default settings, and it has to be in place before the night layer
  // is made.
  engine::user_dir::ScopedOverride user{dir.path()};  // fresh settings: day-night off
  engine::Camera2D camera;
  // The camera is declared first and so outlives the night layer that refers to it. The hour is
  // pinned at 22, so the result does not depend on when the test runs.
  const auto night = bench::fixed_day_night(&camera, 22.0);
  EXPECT_DOUBLE_EQ(night->override_hour, 22.0);
  EXPECT_EQ(night->camera.get(), &camera) << "its lights are placed around the camera";
  const daynight::Conditions c = night->conditions();
  // The setting reads as on although the fresh settings have it off, and quality is at least 1, so
  // the layer as a whole counts as enabled.
  EXPECT_TRUE(c.setting_on);
  EXPECT_GE(c.quality, 1);
  EXPECT_TRUE(c.enabled);
}

}  // namespace
}  // namespace client::dev::test
