// The effect engine's cast tags and floating numbers over real monster
// nodes: the tag reads the monster's picture top from its mark, follows it
// and goes with it; numbers leave the live count with their scene.
#include <gtest/gtest.h>

#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_number.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// Members are destroyed in reverse order, so the tree goes first, while the fake clock and the
// temporary folder still exist for its nodes. Moving tree above them would break that.
class VfxOverActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    world = tree.get_root()->add_child<engine::Node2D>("World");
    world->add_child<engine::Node2D>("Player");
    manager = world->add_child<MonsterManager>();
  }
  // The nodes are freed here because the tree itself lives on until after TearDown(), when the
  // file system is already shut.
  void TearDown() override {
    tree.get_root()->free_children();
    engine::vfs::deinit();
  }
  // The step of zero seconds lets the tree process the new node before the lookup. A record that
  // does not parse becomes an empty object, so the lookup then runs with no id from the record.
  MonsterEntity* spawn(const std::string& record) {
    manager->_on_spawn(engine::parse_json(record).value_or(engine::Dict::object()));
    tree.step(0);
    return manager->get_monster(engine::get_str(engine::parse_json(record).value_or(engine::Dict()), "id"));
  }
  // The clock and the tree move together by 16 ms, so code that reads the time and code that adds
  // up frame deltas see the same progress.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance_msec(16);
      tree.step(0.016);
    }
  }
  engine::test::ScopedTempDir tmp;
  engine::FakeClock clock{5'000'000};
  engine::ClockOverride guard{clock};
  engine::SceneTree tree;
  engine::Node2D* world = nullptr;
  MonsterManager* manager = nullptr;
};

TEST_F(VfxOverActorsTest, CastTagOverAMonster) {
  MonsterEntity* wolf = spawn(R"({"id":"w1","x":200,"y":150})");
  ASSERT_NE(wolf, nullptr);
  frames(2);
  const engine::Dict mark = wolf->get_meta("_visual_top");
  ASSERT_TRUE(mark.is_number()) << "the monster marks its picture's top";
  const float top = CastTag::_measure_head_top(wolf);
  // Up is negative, so the smaller value is the higher one: a mark of -40 stays, while a mark of
  // -10 becomes -16.
  EXPECT_FLOAT_EQ(top, std::min(mark.get<float>(), -16.0f));
  auto* tag = world->add_child<CastTag>();
  // Watches the node without relying on the raw pointer, which dangles once the tag is deleted.
  engine::Ref<engine::Node> watch(tag);
  tag->setup(wolf, "Uivo", cast_tag::DEFAULT_COLOR, 1500);
  // With a top of -40 over a monster at y 150 the tag stands at 150 - 40 - 6 = 104.
  EXPECT_EQ(tag->get_position().y, std::round(wolf->get_global_position().y + top - 6));
  tag->lock();
  frames(3);
  // Six frames after setup() make 96 ms, well short of the 1500 it was given, so the tag goes
  // because its actor went and not because its time ran out.
  manager->_on_despawn("w1");
  frames(3);
  EXPECT_FALSE(watch.is_valid()) << "a despawned actor takes its tag";
}

TEST_F(VfxOverActorsTest, NumbersOverMonstersLeaveWithTheScene) {
  MonsterEntity* wolf = spawn(R"({"id":"w2","x":50,"y":60})");
  ASSERT_NE(wolf, nullptr);
  for (const char* kind : {"dmg", "crit", "miss"})
    FloatingNumber::spawn(world, wolf->get_global_position() + engine::Vector2(0, -30), "12", engine::Color::white(),
                          kind);
  // The count is shared by the whole process, so an exact 3 also relies on earlier tests having
  // released their numbers.
  EXPECT_EQ(FloatingNumber::live_count(), 3);
  world->free();
  // The pointer dangles after free(), and so does manager, which was a child of the world.
  // TearDown() reaches the nodes through the tree instead.
  world = nullptr;
  EXPECT_EQ(FloatingNumber::live_count(), 0);
}

}  // namespace
}  // namespace client
