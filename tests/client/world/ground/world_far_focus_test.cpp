// A focus far outside the world (a position no world holds, from a hostile
// server or a broken file) maps to a chunk at the edge of the cell range,
// and the planner keeps nothing and builds nothing for it.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>

#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_stream.h"
#include "engine/core/rounding.h"

namespace client::world {
namespace {

TEST(WorldFarFocus, FarPositionsPlanNoChunkAndDropTheBuiltOnes) {
  constexpr int L = engine::CELL_INDEX_LIMIT;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    ChunkKey focus;
    ChunkKey expected_key;
  } cases[] = {
      {"+1e30", chunk_of({1e30f, 1e30f}), {L, L}},
      {"-1e30", chunk_of({-1e30f, 100}), {-L, 0}},
      {"+9.2e18", chunk_of({9.2e18f, -9.2e18f}), {L, -L}},
      {"INT_MIN-sized", chunk_of({-2147483648.0f * CHUNK_PX, 0}), {-L, 0}},
      {"NaN", chunk_of({nan, nan}), {0, 0}},
      {"a key at INT_MAX", {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}},
      {"a key at INT_MIN", {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.focus, c.expected_key);
    StreamPlanner p;
    std::set<ChunkKey> built{{0, 0}, {16, 16}};
    const auto res = p.plan(c.focus, built);
    ASSERT_TRUE(res.planned);
    if (key_in_world(c.focus)) continue;  // NaN lands on a world chunk, planned as any other
    EXPECT_TRUE(p.queue().empty());
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(res.dropped.size(), 2u);
  }
}

}  // namespace
}  // namespace client::world
