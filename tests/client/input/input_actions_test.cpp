// The default actions meet existing bindings kind by kind, once per run.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/input/input_actions.h"

namespace client {
namespace {

using engine::InputBinding;
using engine::InputMap;
using Kind = InputBinding::Kind;

// Counts one kind at a time, since an action's total would not show whether a key, a pad button,
// an axis or a mouse button is the one missing.
int count(const InputMap& m, const char* action, Kind kind) {
  const auto& ev = m.action_get_events(action);
  return static_cast<int>(std::count_if(ev.begin(), ev.end(), [kind](const InputBinding& b) { return b.kind == kind; }));
}

class InputActionsTest : public ::testing::Test {
 protected:
  // registered() takes no map, so that state outlives the fixture's fresh map. Without this reset,
  // a test could start with the defaults already marked as registered.
  void SetUp() override { InputActions::reset_for_tests(); }
  void TearDown() override { InputActions::reset_for_tests(); }
  InputMap map;
};

TEST_F(InputActionsTest, RegistersTheTableOnceWithItsDeadZones) {
  InputActions::register_defaults(map);
  // Each row holds the expected number of bindings per kind, then the dead zone. The map starts
  // empty and the game table is not registered here, so move_left has one axis and no key.
  struct Row {
    const char* action;
    int keys, buttons, axes, mice;
    float deadzone;
  };
  const Row rows[] = {
      {"target_next", 1, 1, 0, 0, 0.5f}, {"target_prev", 1, 1, 0, 0, 0.5f},   {"target_nearest", 1, 1, 0, 0, 0.5f},
      {"target_clear", 1, 1, 0, 0, 0.5f}, {"interact", 1, 1, 0, 0, 0.5f},     {"move_to", 0, 0, 0, 1, 0.5f},
      {"skill_1", 1, 1, 0, 0, 0.5f},     {"skill_6", 1, 1, 0, 0, 0.5f},       {"skill_7", 1, 0, 0, 0, 0.5f},
      {"skill_8", 1, 0, 0, 0, 0.5f},     {"move_left", 0, 0, 1, 0, 0.2f},     {"move_down", 0, 0, 1, 0, 0.2f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    // Stops here when the action is absent, as the checks below read its events and dead zone.
    ASSERT_TRUE(map.has_action(r.action));
    EXPECT_EQ(count(map, r.action, Kind::Key), r.keys);
    EXPECT_EQ(count(map, r.action, Kind::JoyButton), r.buttons);
    EXPECT_EQ(count(map, r.action, Kind::JoyAxis), r.axes);
    EXPECT_EQ(count(map, r.action, Kind::MouseButton), r.mice);
    EXPECT_FLOAT_EQ(map.action_get_deadzone(r.action), r.deadzone);
  }
  // Exact modifiers: Shift+Tab is target_prev, plain Tab target_next.
  const InputBinding prev = map.action_get_events("target_prev")[0];
  // Index 0 is read as the key although a pad button is bound to the same action, so the key has
  // to stay first in the list.
  EXPECT_TRUE(prev.physical);
  EXPECT_TRUE(prev.mods.shift);
  EXPECT_FALSE(map.action_get_events("target_next")[0].mods.shift);
  // The digits' scan codes run in sequence from N1, so skill_3 lies two past it.
  EXPECT_EQ(map.action_get_events("skill_3")[0].code, InputActions::Scan::N1 + 2);
  // The axis is first only because no game table has put keys on move_up. Up is the negative
  // direction of the vertical axis.
  EXPECT_EQ(map.action_get_events("move_up")[0], InputBinding::joy_axis(InputActions::Pad::LEFT_Y, -1));
  const size_t before = map.action_get_events("skill_1").size();
  InputActions::register_defaults(map);
  EXPECT_EQ(map.action_get_events("skill_1").size(), before) << "a second call adds nothing";
  EXPECT_TRUE(InputActions::registered());
}

TEST_F(InputActionsTest, EachKindYieldsOnlyToItsOwnKind) {
  // Three starting states for the defaults to meet: a key only, a key on an action whose default
  // is a mouse button, and a pad button only.
  map.add_action("skill_1");
  map.action_add_event("skill_1", InputBinding::key('q'));
  map.add_action("move_to", 0.3f);
  map.action_add_event("move_to", InputBinding::key('m'));
  map.add_action("interact", 0.7f);
  map.action_add_event("interact", InputBinding::joy_button(3));
  // The order matters: the game table must create the moves before the defaults arrive, or they
  // would start with the defaults' dead zone of 0.2.
  InputActions::register_game_table(map);
  InputActions::register_defaults(map);
  // A key from the action table is kept; the pad button still comes.
  ASSERT_EQ(count(map, "skill_1", Kind::Key), 1);
  // The count alone would also pass if a default key had taken the place of 'q', so the binding
  // itself is compared.
  EXPECT_EQ(map.action_get_events("skill_1")[0], InputBinding::key('q'));
  EXPECT_EQ(count(map, "skill_1", Kind::JoyButton), 1);
  // An existing move_to, bound to anything, gets no mouse button.
  EXPECT_EQ(count(map, "move_to", Kind::MouseButton), 0);
  EXPECT_FLOAT_EQ(map.action_get_deadzone("move_to"), 0.3f);
  // A pad button there already: the key still comes, no second button.
  EXPECT_EQ(count(map, "interact", Kind::Key), 1);
  EXPECT_EQ(count(map, "interact", Kind::JoyButton), 1);
  // 0.7 matches neither dead zone in the defaults' rows, so it can only be the value set above,
  // kept even though a key was added.
  EXPECT_FLOAT_EQ(map.action_get_deadzone("interact"), 0.7f);
  // The game table's moves keep their keys and their dead zone; the stick comes beside.
  EXPECT_EQ(count(map, "move_left", Kind::Key), 2);
  EXPECT_EQ(count(map, "move_left", Kind::JoyAxis), 1);
  // The first test finds 0.2 for the same action on an empty map; here the game table made the
  // action first, and its value stands.
  EXPECT_FLOAT_EQ(map.action_get_deadzone("move_left"), 0.5f);
}

TEST_F(InputActionsTest, GameTableBindsWasdArrowsAndSpace) {
  InputActions::register_game_table(map);
  struct Row {
    const char* action;
    std::vector<int> scans;
  };
  using S = InputActions::Scan;
  const Row rows[] = {{"move_up", {S::W, S::UP}},     {"move_down", {S::S, S::DOWN}}, {"move_left", {S::A, S::LEFT}},
                      {"move_right", {S::D, S::RIGHT}}, {"attack", {S::SPACE}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    std::vector<int> got;
    for (const auto& b : map.action_get_events(r.action)) {
      EXPECT_TRUE(b.physical);
      got.push_back(b.code);
    }
    // Compares whole vectors, so the order counts as well: the letter comes before the arrow, and
    // an extra binding fails too.
    EXPECT_EQ(got, r.scans);
  }
  // A saved rebind replaces every event; registering again keeps it.
  map.action_erase_events("attack");
  map.action_add_event("attack", InputBinding::key('j'));
  InputActions::register_game_table(map);
  // Had the second registration added SPACE again, the size would be 2. The assert also guards the
  // index below.
  ASSERT_EQ(map.action_get_events("attack").size(), 1u);
  EXPECT_EQ(map.action_get_events("attack")[0], InputBinding::key('j'));
}

}  // namespace
}  // namespace client
