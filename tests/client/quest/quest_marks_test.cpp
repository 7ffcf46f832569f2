/*
 * Checks that the quest mark's vertical bob follows the animation step and not every frame.
 * update_quest_mark is called repeatedly with the same held state, which carries the label between
 * calls, while the global AnimationStep flag decides whether the time passed in may move it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/quest/quest_marks.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"

namespace client {
namespace {

// The app paces ambient steps: frames between them must find the mark as it
// was, or every frame drawn for a walker redraws the mark too.
class QuestMarkBob : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::Node2D* npc = nullptr;
  NpcMarks held;

  void SetUp() override {
    auto scene = std::make_unique<engine::Node>("World");
    npc = scene->add_child<engine::Node2D>("Npc");
    tree.change_scene_to_node(std::move(scene));
  }
  // The due flag is global, so it is set back for later tests. The held marks are dropped before
  // the nodes are freed.
  void TearDown() override {
    engine::AnimationStep::set_due(true);
    held = {};
    tree.get_root()->free_children();
  }
  // The expected height is the resting offset plus a sine of the time, the same for any caller
  // that passes the same t.
  float bob_at(double t) const {
    return quest_marks::NO_LABEL_TOP - quest_marks::MARK_ABOVE_LABEL +
           quest_marks::BOB_PX * static_cast<float>(std::sin(t * quest_marks::BOB_RAD_PER_S));
  }
};

TEST_F(QuestMarkBob, MovesOnlyOnAnimationStepsAndNeverAsAnUnpacedChange) {
  // A new mark shows at once, paced or not.
  engine::AnimationStep::set_due(false);
  // The step is not due, yet the label must appear already at the offset for 0.1 and not wait for
  // the next step.
  engine::Label* mark = update_quest_mark(*npc, held, "!", 0.1, engine::Color(1, 1, 1));
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(mark->get_position().y, bob_at(0.1));

  struct Step {
    const char* name;
    double t;
    bool due;
    float expected_y;
  };
  // Rows depend on their order: at 0.35 the offset is still that of 0.1, and at 0.55 still that of
  // 0.4.
  const Step steps[] = {
      {"between steps the offset stays", 0.35, false, bob_at(0.1)},
      {"a step takes the bob of its time", 0.4, true, bob_at(0.4)},
      {"and holds it until the next", 0.55, false, bob_at(0.4)},
      {"past the crest", 0.9, true, bob_at(0.9)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    engine::AnimationStep::set_due(s.due);
    // Read after set_due and just before the update, so the comparison covers this one call.
    const uint64_t unpaced = engine::unpaced_changes();
    update_quest_mark(*npc, held, "!", s.t, engine::Color(1, 1, 1));
    EXPECT_FLOAT_EQ(mark->get_position().y, s.expected_y);
    EXPECT_EQ(engine::unpaced_changes(), unpaced) << "the bob is an ambient step";
  }
}

}  // namespace
}  // namespace client
