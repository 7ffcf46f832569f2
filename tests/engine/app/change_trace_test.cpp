/*
 * Drives a ChangeTrace over a small node tree, one scripted change per frame, and compares its
 * tallies with a table. The frames run in order on the same nodes and trace, so each is judged
 * against the state the one before left behind. Taking the rows ends the first count, and one more
 * move then shows what survives a take.
 */
#include "engine/app/change_trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/node_2d.h"

namespace engine {
namespace {

// The trace must name exactly the items that changed on a frame, once per
// frame however often they changed, under what the frame did; an item that
// stood still never shows, and a new one counts as a change.
TEST(ChangeTrace, CountsEachChangedItemOncePerFrameByWhatTheFrameDid) {
  Node root("root");
  auto* world = root.add_child<Node>("World");
  auto* still = world->add_child<Node2D>("Still");
  auto* walker = world->add_child<Node2D>("Walker");
  auto* flame = walker->add_child<Node2D>("Flame");
  still->set_position({5, 5});
  ChangeTrace trace;
  using D = ChangeTrace::Drawn;
  struct Frame {
    const char* what;
    std::function<void()> change;
    D drawn;
  };
  const Frame frames[] = {
      {"the first frame only learns the revisions", [&] { walker->set_position({1, 0}); }, D::ForChange},
      {"a step drawn at once", [&] { walker->set_position({2, 0}); }, D::ForChange},
      {"two changes in one frame count once",
       [&] {
         walker->set_position({3, 0});
         walker->set_position({4, 0});
       },
       D::Kept},
      {"a flame's step", [&] { flame->set_rotation(0.5f); }, D::ForSteps},
      {"nothing moved", [] {}, D::Kept},
      {"a set to the same value is no change", [&] { still->set_position({5, 5}); }, D::Kept},
      {"a new item", [&] { world->add_child<Node2D>("Spark"); }, D::ForChange},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    // The change comes before the trace looks, so it is counted under this frame's own Drawn
    // value.
    f.change();
    trace.frame(root, f.drawn);
  }
  // Three frames are passed as ForChange, but the first only sets the baseline, so two count.
  EXPECT_EQ(trace.frames_seen().for_change, 2);
  EXPECT_EQ(trace.frames_seen().kept, 3);
  EXPECT_EQ(trace.frames_seen().for_steps, 1);

  const std::vector<ChangeTrace::Row> rows = trace.take(10);
  struct Want {
    const char* path;
    int for_change, for_steps, kept;
  };
  // Walker's 1 and 1 come from the second and third frames. Its moves add nothing to its child
  // Flame, and the paths leave out the root.
  const Want want[] = {
      {"Node:World/Node2D:Walker", 1, 0, 1},
      {"Node:World/Node2D:Spark", 1, 0, 0},
      {"Node:World/Node2D:Walker/Node2D:Flame", 0, 1, 0},
  };
  // Stops here on a mismatch, since the loop indexes want by the row count.
  ASSERT_EQ(rows.size(), std::size(want));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].path);
    EXPECT_EQ(rows[i].path, want[i].path);
    EXPECT_EQ(rows[i].for_change, want[i].for_change);
    EXPECT_EQ(rows[i].for_steps, want[i].for_steps);
    EXPECT_EQ(rows[i].kept, want[i].kept);
  }
  EXPECT_TRUE(trace.take(10).empty()) << "a take starts the counts again";
  EXPECT_EQ(trace.frames_seen().frames(), 0);
  // Had the take dropped the revisions, this frame would only learn them again and give no row.
  walker->set_position({9, 9});
  trace.frame(root, D::ForChange);
  ASSERT_EQ(trace.take(1).size(), 1u) << "and keeps the revisions it knows";
}

}  // namespace
}  // namespace engine
