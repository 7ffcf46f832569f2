/*
 * Drives the parts that build a chunk in small steps, and the planners that decide what some of
 * those steps place. ChunkStepRunner is fed jobs whose steps come from StepRig, which moves a fake
 * clock instead of working, so limits in time and cells are met exactly. The grass scatter is
 * compared with a second calculation of its hash, and the pad repair with grounds laid out by
 * hand. Both planners work on row-major arrays of 4096 cells, where index i is tile (i % 64, i /
 * 64).
 */
#include "client/world/ground/chunk_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/util/frame_budget.h"
#include "client/world/ground/tile_files.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client::world {
namespace {

// Steps that cost a fixed time on the fake clock and log what ran.
struct StepRig {
  // Declared before the guard that refers to it, so it is destroyed after the override has ended.
  engine::FakeClock clock;
  engine::ClockOverride guard{clock};
  std::vector<std::string> ran;
  std::vector<std::unique_ptr<engine::Node>> bodies;

  // The rig owns the node and the job gets a Ref to it, so a test can let a body die by resetting
  // its entry in bodies.
  engine::Ref<engine::Node> body() {
    bodies.push_back(std::make_unique<engine::Node>("Chunk"));
    return engine::make_ref(bodies.back().get());
  }
  // `cells` < 0 waits.
  ChunkStep step(std::string name, int cells, uint64_t us) {
    // The step captures the rig by address, so the rig must neither move nor end while a runner
    // can still call it. A waiting step is logged and moves the clock too, which is why the
    // waiting job below is given 0 µs.
    return [this, name, cells, us] {
      clock.advance_usec(us);
      ran.push_back(name);
      return cells < 0 ? StepAnswer::wait() : StepAnswer::placed(cells);
    };
  }
};

// Jobs are added out of order on purpose: measured from the focus (16, 16) the waiting one is at
// distance 0, the near one at 1 and the far one at 3. The finished jobs leave the list and the
// waiting one remains.
TEST(ChunkStepRunner, NearestJobFirstAndAWaitingJobNeitherBlocksNorIsCharged) {
  StepRig rig;
  ChunkStepRunner runner;
  runner.add({rig.body(), {rig.step("far1", 0, 10), rig.step("far2", 0, 10)}, 0, {19, 16}}, {16, 16});
  runner.add({rig.body(), {rig.step("wait", -1, 0)}, 0, {16, 16}}, {16, 16});
  runner.add({rig.body(), {rig.step("near1", 0, 10), rig.step("near2", 0, 10)}, 0, {17, 16}}, {16, 16});
  ASSERT_EQ(runner.jobs().front().key, (ChunkKey{16, 16}));
  FrameBudget budget;
  uint64_t frame = 1;
  // The frame number is held at 1, so the charges add up within a single frame: 4 steps of 10 µs
  // make 40.
  budget.set_frame_source([&] { return frame; });
  const auto st = runner.run({false}, &budget);
  // The waiting focus job is asked again after every step: it keeps its place.
  EXPECT_EQ(rig.ran, (std::vector<std::string>{"wait", "near1", "wait", "near2", "wait", "far1", "wait", "far2",
                                               "wait"}));
  EXPECT_EQ(st.steps, 4);
  EXPECT_EQ(budget.used_usec(), 40) << "only the steps that ran are charged";
  ASSERT_EQ(runner.jobs().size(), 1u);
  EXPECT_EQ(runner.jobs().front().key, (ChunkKey{16, 16}));
}

// Limits are looked at between steps, so the step that reaches one still counts. Normal: 3 * 1000
// = 3000 µs, or 1024 cells, still under 1100, and then 2048. Urgent: 9 * 1000 and 18 * 500 both
// come to 9000 µs, and two halves of URGENT_CELLS_PER_FRAME reach its cap.
TEST(ChunkStepRunner, BudgetAndCellCapNormalAndUrgent) {
  struct Case {
    const char* name;
    bool urgent;
    int cells_per_step;
    uint64_t us_per_step;
    int steps_run;
  } cases[] = {
      // 3000 µs: the step that crosses it is the last.
      {"normal time", false, 0, 1000, 3},
      {"urgent time", true, 0, 1000, 9},
      // 1100 cells: a band of 1024 and then one more.
      {"normal cells", false, 1024, 1, 2},
      // Urgent: bands go on until the time is spent; the cap is a safety bound.
      {"urgent bands run on time", true, 1024, 500, 18},
      {"urgent safety bound", true, URGENT_CELLS_PER_FRAME / 2, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig;
    ChunkStepRunner runner;
    std::vector<ChunkStep> steps;
    // Twenty steps are more than the largest expected count of 18, so it is the limit that stops
    // the run, and the job is still in the list when its next index is read.
    for (int i = 0; i < 20; ++i) steps.push_back(rig.step("s", c.cells_per_step, c.us_per_step));
    runner.add({rig.body(), std::move(steps), 0, {1, 1}}, {1, 1});
    const auto st = runner.run({c.urgent}, nullptr);
    EXPECT_EQ(st.steps, c.steps_run);
    EXPECT_EQ(runner.jobs().front().next, size_t(c.steps_run));
  }
}

TEST(ChunkStepRunner, AsksTheFrameBudgetOnlyOutsideUrgentMode) {
  for (bool urgent : {false, true}) {
    SCOPED_TRACE(urgent);
    StepRig rig;
    ChunkStepRunner runner;
    runner.add({rig.body(), {rig.step("a", 0, 10), rig.step("b", 0, 10)}, 0, {1, 1}}, {1, 1});
    FrameBudget budget;
    budget.set_frame_source([] { return uint64_t(7); });
    // Moves the clock on first, to give the unsigned subtraction below room to go back by
    // BUDGET_USEC.
    rig.clock.advance_usec(100000);
    ASSERT_TRUE(budget.try_start("players"));
    // The value passed is a start time one whole budget ago, so this charges the full budget to
    // frame 7. A normal run then finds nothing left and does no step, while an urgent one does
    // both.
    budget.spend(engine::clock().ticks_usec() - uint64_t(FrameBudget::BUDGET_USEC));  // the frame is spent
    runner.run({urgent}, &budget);
    EXPECT_EQ(rig.ran.size(), urgent ? 2u : 0u);
  }
}

// Covers both ways for a body to be dead: the node is destroyed while its job waits, or it still
// exists but carries META_DEAD. Neither job's step may run. The living job finishes its single
// step, so the list ends up empty.
TEST(ChunkStepRunner, DeadBodiesAreDropped) {
  StepRig rig;
  ChunkStepRunner runner;
  auto gone = rig.body();
  auto marked = rig.body();
  marked->set_meta(META_DEAD, engine::Dict(true));
  runner.add({gone, {rig.step("gone", 0, 1)}, 0, {1, 1}}, {1, 1});
  runner.add({marked, {rig.step("marked", 0, 1)}, 0, {1, 2}}, {1, 1});
  runner.add({rig.body(), {rig.step("alive", 0, 1)}, 0, {1, 3}}, {1, 1});
  // The first entry is the node behind gone, because that body was asked for first; it dies after
  // its job was added.
  rig.bodies.front().reset();
  runner.run({false}, nullptr);
  EXPECT_EQ(rig.ran, (std::vector<std::string>{"alive"}));
  EXPECT_TRUE(runner.jobs().empty());
}

// The hash again with the arithmetic of a 128-bit integer cut to 64 bits.
double reference_r(int64_t gx, int64_t gy) {
  using u128 = unsigned __int128;
  const u128 mod = u128(1) << 64;
  // For (1, 0) the sum is 374761393, whose low 16 bits are 26545. Mixing in the upper half gives
  // 26545 ^ 5718 = 29159, and multiplying leaves 41351 in the low 16 bits: the value pinned in the
  // test below.
  u128 h = (u128(gx) * 374761393u + u128(gy) * 668265263u) % mod;
  h ^= u128(gx >> 13) ^ u128(gy >> 13);
  h = ((h ^ (h >> 16)) * 1274126177u) % mod;
  // Dividing by 65535 rather than 65536 makes both 0.0 and 1.0 reachable.
  return double(uint64_t(h) & 65535u) / 65535.0;
}

TEST(GrassScatter, HashPinnedAgainstItsOwnArithmetic) {
  EXPECT_DOUBLE_EQ(scatter_r(1, 0), 41351.0 / 65535.0);
  EXPECT_DOUBLE_EQ(scatter_r(0, 0), 0.0);
  // The values lie on both sides of 8192, where the shift by 13 first gives something other than
  // 0: 8191 >> 13 is 0, 8192 >> 13 and 9000 >> 13 are 1.
  for (int64_t gx : {0, 5, 1027, 1028, 2047, 8191, 9000})
    for (int64_t gy : {0, 3, 1028, 2047, 8192}) {
      SCOPED_TRACE(testing::Message() << gx << "," << gy);
      EXPECT_DOUBLE_EQ(scatter_r(gx, gy), reference_r(gx, gy));
    }
}

// One tuft tile and one pebble tile are found by the hash, then the ground around the tuft is
// changed case by case. In the ground array 0 stands for an empty cell and 1 for water, and either
// one next to a tuft prevents it. A table of 8 holds the ids 3, 4 and 7; a table of 3 holds none
// of them, so nothing may be placed.
TEST(GrassScatter, TuftsAndPebblesOnGrassAwayFromWater) {
  const ChunkKey k{16, 16};
  constexpr int FILL = 2, DIRT = 5;
  std::vector<int> ground(4096, FILL);
  // Find a tuft tile and a pebble tile of this chunk by the hash.
  int tuft_at = -1, pebble_at = -1;
  for (int i = 0; i < 4096 && (tuft_at < 0 || pebble_at < 0); ++i) {
    const int tx = i % 64, ty = i / 64;
    // Keeps two tiles away from the border, so the neighbours changed below, tuft_at + 1 and
    // tuft_at - 64, are real neighbours inside this chunk.
    if (tx < 2 || ty < 2 || tx > 61 || ty > 61) continue;
    // The hash takes world tile coordinates: chunk 16 starts at tile 16 * 64 = 1024.
    const double r = scatter_r(16 * 64 + tx, 16 * 64 + ty);
    if (r < 0.045 && tuft_at < 0) tuft_at = i;
    if (r > 0.985 && pebble_at < 0) pebble_at = i;
  }
  ASSERT_GE(tuft_at, 0);
  ASSERT_GE(pebble_at, 0);
  const std::vector<int> tufts{3, 7}, pebbles{4};
  const auto has = [](const std::vector<TilePlacement>& v, int i) {
    for (const auto& p : v)
      if (p.tx == i % 64 && p.ty == i / 64) return true;
    return false;
  };
  struct Case {
    const char* name;
    int changed_cell;  // -1: none
    int changed_to;
    bool occupied_tuft;
    size_t table;
    bool tuft, pebble;
  } cases[] = {
      {"plain grass", -1, 0, false, 8, true, true},
      {"water beside the tuft", tuft_at + 1, 1, false, 8, false, true},
      {"empty cell beside the tuft", tuft_at - 64, 0, false, 8, false, true},
      {"dirt beside the tuft is fine", tuft_at + 1, DIRT, false, 8, true, true},
      {"another layer covers the tuft cell", -1, 0, true, 8, false, true},
      {"ids outside the table", -1, 0, false, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> g = ground;
    if (c.changed_cell >= 0) g[size_t(c.changed_cell)] = c.changed_to;
    std::vector<bool> occupied(4096, false);
    if (c.occupied_tuft) occupied[size_t(tuft_at)] = true;
    const auto out = plan_grass_scatter(k, g, occupied, FILL, tufts, pebbles, c.table);
    EXPECT_EQ(has(out, tuft_at), c.tuft);
    EXPECT_EQ(has(out, pebble_at), c.pebble);
    for (const auto& p : out) {
      const double r = scatter_r(16 * 64 + p.tx, 16 * 64 + p.ty);
      // The same hash value that lets a tuft grow also chooses its id: r = 0.0314 gives pick 31,
      // which is odd, so tufts[1] = 7.
      const int pick = int(r * 1000);
      EXPECT_EQ(p.id, r < 0.045 ? tufts[size_t(pick) % 2] : pebbles[0]);
    }
  }
  // No tufts, no fill id or no ground ids: nothing.
  EXPECT_TRUE(plan_grass_scatter(k, ground, {}, FILL, {}, pebbles, 8).empty());
  EXPECT_TRUE(plan_grass_scatter(k, ground, {}, 0, tufts, pebbles, 8).empty());
  EXPECT_TRUE(plan_grass_scatter(k, {}, {}, FILL, tufts, pebbles, 8).empty());
}

// Repair needs at least 35 % of the ring as samples: 7 of 20 is exactly 35 % and passes, 5 of 20
// is 25 % and fails.
TEST(PadRepair, ThresholdsAndTheSourceBit) {
  const ChunkKey k{0, 0};
  // A 2 × 2 pad at tiles (10..11, 10..11): ex is 9..12, the ring 8..13
  // outside ex: 36 − 16 = 20 tiles.
  const engine::Rect2i pad{10, 10, 2, 2};
  struct Case {
    const char* name;
    int sources;  // ring tiles with the source bit and ground above 1
    bool repaired;
  } cases[] = {
      {"four samples", 4, false},
      {"five samples but under 35 % of 20", 5, false},
      {"seven samples, 35 %", 7, true},
      {"the whole ring", 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> flags(4096, 0);
    std::vector<int> ground(4096, 9);  // the wrong ground under and around the pad
    int given = 0;
    for (int y = 8; y < 14; ++y)
      for (int x = 8; x < 14; ++x) {
        const bool ring = x < 9 || x > 12 || y < 9 || y > 12;
        // Samples are dealt out row by row until the case has enough: seven of them are the six
        // tiles of row 8 and then (8, 9). The other ring tiles have no source bit and do not
        // count.
        if (!ring || given >= c.sources) continue;
        flags[size_t(y * 64 + x)] = FLAG_PAD_SOURCE;
        ground[size_t(y * 64 + x)] = 20 + given % 3;
        ++given;
      }
    flags[size_t(9 * 64 + 9)] = FLAG_PAD_SOURCE;  // a corner of ex that keeps its ground
    const auto out = plan_pad_repair(k, {pad}, flags, ground, 64);
    // The grown pad has 4 * 4 = 16 tiles; the corner (9, 9) carries the source bit and is left
    // alone, which leaves 15.
    EXPECT_EQ(out.size(), c.repaired ? 15u : 0u);
    EXPECT_EQ(ground[size_t(9 * 64 + 9)], 9);
    if (c.repaired) {
      for (const auto& p : out) {
        EXPECT_GE(p.id, 20);
        EXPECT_LE(p.id, 22);
        // The plan also writes its choice into the ground array it was given, so the array and the
        // placements must agree.
        EXPECT_EQ(ground[size_t(p.ty * 64 + p.tx)], p.id);
      }
    }
  }
}

TEST(PadRepair, PadsOffTheChunkOrIdsOutsideTheTableChangeNothing) {
  std::vector<uint8_t> flags(4096, FLAG_PAD_SOURCE);
  std::vector<int> ground(4096, 30);
  // Without the source bit on this row, tiles (9..12, 10) of the second pad are open to repair.
  // Otherwise its empty result would follow from the bits alone and show nothing about the table
  // size.
  for (int x = 8; x < 14; ++x) flags[size_t(10 * 64 + x)] = 0;
  // Beyond the chunk's right edge even when grown by one tile.
  EXPECT_TRUE(plan_pad_repair({0, 0}, {engine::Rect2i{65, 10, 2, 2}}, flags, ground, 64).empty());
  // The samples (id 30) do not fit a table of 16 ids.
  EXPECT_TRUE(plan_pad_repair({0, 0}, {engine::Rect2i{10, 10, 2, 2}}, flags, ground, 16).empty());
  // Short flag files are not used.
  EXPECT_TRUE(plan_pad_repair({0, 0}, {engine::Rect2i{10, 10, 2, 2}}, {}, ground, 64).empty());
}

}  // namespace
}  // namespace client::world
