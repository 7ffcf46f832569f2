// The loader's passes over the demo capital spread over frames: staged
// unloading, the resumable decor pass and their budgets.
#include <gtest/gtest.h>

#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/client/world/ground/demo_loader_fixture.h"

namespace client {
namespace {

using test::DressedLoader;

TEST_F(DressedLoader, UnloadingIsSpreadOverFramesAndAChunkNeededAgainIsBuiltAnew) {
  WorldLoader* l = enter();
  l->record_frame_order = true;
  run(2);
  settle(l);
  const std::vector<std::string> order = {"stream", "steps", "focus", "unload", "decor"};
  std::vector<std::string> first(l->frame_order.begin(), l->frame_order.begin() + 5);
  EXPECT_EQ(first, order);
  const world::ChunkKey k{16, 16};
  ASSERT_TRUE(l->loaded().count(k));
  engine::Ref<engine::StaticBody2D> old = l->loaded().at(k);
  // Far away: the capital's chunks leave and queue to be freed.
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  EXPECT_GT(l->free_queue_size(), 0u);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->is_visible());
  EXPECT_TRUE(old->has_meta(world::META_DEAD));
  // Back before the pass reached it: built anew, the old body still freed.
  player->set_global_position(l->get_capital_px());
  l->_update_streaming();
  run(1);
  settle(l);
  ASSERT_TRUE(l->loaded().count(k));
  EXPECT_NE(l->loaded().at(k).get(), old.get());
  engine::test::step_until([&] { return l->free_queue_size() == 0; }, [&] { run(1); });
  run(1);
  EXPECT_FALSE(old) << "emptied and freed";
}


// The decor pass: a turn spends at most its budget, the next frames go on
// where it stopped, and a job whose chunk went is dropped unmade.
TEST_F(DressedLoader, TheDecorPassResumesAcrossFramesAndDropsJobsOfUnloadedChunks) {
  WorldLoader* l = enter();
  run(2);
  settle(l);
  const int64_t made = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
  ASSERT_GT(made, 100);
  // Rebuild the capital's chunk with a clock that moves 1000 µs per read:
  // a few entries per turn.
  const world::ChunkKey k{16, 16};
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  engine::test::step_until([&] { return l->free_queue_size() == 0; }, [&] { run(1); });
  struct SteppingClock : engine::Clock {
    mutable uint64_t us = 0;
    uint64_t ticks_msec() const override { return ticks_usec() / 1000; }
    uint64_t ticks_usec() const override { return us += 1000; }
    double unix_time() const override { return 0; }
    int64_t unix_time_ms() const override { return 0; }
    int utc_offset_minutes() const override { return 0; }
  } stepping;
  player->set_global_position(l->get_capital_px());
  l->_update_streaming();
  {
    // On the stepping clock a decor turn makes a few entries, so the job
    // stays queued across frames however fast the machine runs a frame.
    engine::ClockOverride over{stepping};
    ASSERT_TRUE(engine::test::step_until([&] { return l->decor_queue_size() > 0; }, [&] { run(1); }));
  }
  ASSERT_TRUE(l->loaded().count(k));
  {
    engine::ClockOverride over{stepping};
    const int64_t before = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
    const size_t queued = l->decor_queue_size();
    l->_run_decor();
    const int64_t one_turn = l->tile_stats["decor"] + l->tile_stats["flat_decor"] - before;
    EXPECT_GE(one_turn, 1);
    EXPECT_LE(one_turn, 4) << "the clock is read before each entry";
    EXPECT_EQ(l->decor_queue_size(), queued) << "the job waits for the next frame";
    l->_run_decor();
    EXPECT_GT(l->tile_stats["decor"] + l->tile_stats["flat_decor"], before + one_turn) << "resumed";
  }
  // The chunks are unloaded before their jobs are done: the jobs go,
  // making nothing.
  ASSERT_GT(l->decor_queue_size(), 0u);
  const int64_t before = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  EXPECT_GT(l->free_queue_size(), 0u);
  l->_run_decor();
  EXPECT_EQ(l->decor_queue_size(), 0u);
  EXPECT_EQ(l->tile_stats["decor"] + l->tile_stats["flat_decor"], before);
}

// Decor cleared near a landmark is noted as dropped, and the collision step
// leaves its collider out.
TEST_F(DressedLoader, ClearedDecorLeavesItsColliderOut) {
  put("data/world/tiles/primavera/decor/15_15.json", R"({"o":[[1,980,1002],[6,981,1002]]})");
  put("data/world/tiles/colliders/15_15.json", R"({"r":[[15696,16112,16,16],[100,100,16,16]]})");
  WorldLoader* l = enter();
  run(2);
  player->set_global_position({980 * 32, 1002 * 32});
  settle(l);
  EXPECT_GE(l->tile_stats["dropped_decor"], 1) << "the tree by the ruin";
  // The tree's block [1, 5, 1, 1] at (980, 1002): art (15696, 16112, 16, 16).
  const world::ArtRect r{15696, 16112, 16, 16};
  EXPECT_NE(std::find(l->dropped_px().begin(), l->dropped_px().end(), r), l->dropped_px().end());
  EXPECT_GE(l->tile_stats["dropped_rects"], 1);
}

// With a clock that moves 1000 µs at every read, one unloading pass frees
// only a node or two: the rest waits for the next frames.
TEST_F(DressedLoader, TheUnloadingPassKeepsToItsBudget) {
  WorldLoader* l = enter();
  run(2);
  settle(l);
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  const size_t queued = l->free_queue_size();
  ASSERT_GT(queued, 0u);
  struct SteppingClock : engine::Clock {
    mutable uint64_t us = 0;
    uint64_t ticks_msec() const override { return ticks_usec() / 1000; }
    uint64_t ticks_usec() const override { return us += 1000; }
    double unix_time() const override { return 0; }
    int64_t unix_time_ms() const override { return 0; }
    int utc_offset_minutes() const override { return 0; }
  } stepping;
  int passes = 0;
  {
    engine::ClockOverride over{stepping};
    l->_run_unload();
    ++passes;
    EXPECT_EQ(l->free_queue_size(), queued) << "the first body is not emptied in one pass";
    while (l->free_queue_size() > 0 && passes < 100000) {
      l->_run_unload();
      ++passes;
    }
  }
  EXPECT_EQ(l->free_queue_size(), 0u);
  EXPECT_GT(passes, int(queued) * 2);
  run(1);
}

}  // namespace
}  // namespace client
