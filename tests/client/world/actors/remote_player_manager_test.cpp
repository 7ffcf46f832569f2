// The other players' manager: its creation queue under the frame budget, the
// sweep after a resumed session and the session hub's signals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/util/frame_budget.h"
#include "client/world/ground/place_host.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "tests/client/world/actors/remote_manager_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;
using test::RemoteManagerTest;

// A clock whose every microsecond reading is 9 ms later: each creation
// costs more than the whole frame's budget.
class SlowClock : public engine::Clock {
 public:
  // Reads without advancing, unlike the microsecond reading, so only the latter makes time pass.
  uint64_t ticks_msec() const override { return _usec / 1000; }
  uint64_t ticks_usec() const override { return _usec += 9000; }
  double unix_time() const override { return 0; }
  int64_t unix_time_ms() const override { return 0; }
  int utc_offset_minutes() const override { return 0; }
  // Mutable because the readings are const methods, yet one of them has to move the time.
  mutable uint64_t _usec = 10'000'000;
};

// The result is an index into the pending list. In the first row the distances are 300, 100 and
// about 71, so index 2 wins; in the second, two entries are 100 away and the lower index is kept.
TEST_F(RemoteManagerTest, NearestFirstWithTiesInArrivalOrder) {
  struct Case {
    const char* what;
    std::vector<Vector2> at;
    bool hero;
    size_t want;
  } cases[] = {
      {"the nearest", {{300, 0}, {100, 0}, {50, 50}}, true, 2},
      {"a tie keeps the earlier", {{300, 0}, {0, 100}, {100, 0}}, true, 1},
      {"no hero: the first", {{300, 0}, {100, 0}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PendingPlayer> pending;
    for (Vector2 p : c.at) pending.push_back(PendingPlayer{"u", "", p.x, p.y});
    const Vector2 h{0, 0};
    EXPECT_EQ(nearest_pending(pending, c.hero ? &h : nullptr, {}), c.want);
  }
  std::vector<PendingPlayer> inside{{"a", "", 0, 0}, {"b", "", 10000, 10000}};
  // With the offset added, "b" stands at 10000 - 16384 = -6384 on both axes, exactly on the hero,
  // and "a" is about 14142 away. Without it "a" would win, at about 9028 against 23170.
  const Vector2 h{-6384, -6384};
  EXPECT_EQ(nearest_pending(inside, &h, {-16384, -16384}), 1u) << "distances with the map offset";
}

TEST_F(RemoteManagerTest, CreatesOnePerFrameWhenEachCostsTheWholeBudget) {
  spawn("far", 900, 0);
  spawn("near", 100, 0);
  spawn("mid", 400, 0);
  spawn("near2", 0, 100);  // as near as "near": the earlier wins
  EXPECT_EQ(mgr->pending_count(), 4u);
  EXPECT_EQ(mgr->get_player("near"), nullptr) << "a queued player is not live";
  // Installed after the spawns, so just the creations run on the slow time. Even when one creation
  // overspends the budget, each frame still makes one, and the queue cannot stall.
  SlowClock slow;
  engine::ClockOverride slow_guard(slow);
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    frame();
    counts.push_back(mgr->get_all().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4}));
  EXPECT_EQ(live(), (std::vector<std::string>{"near", "near2", "mid", "far"}));
  EXPECT_EQ(mgr->pending_count(), 0u);
}

TEST_F(RemoteManagerTest, ManyInOneFrameWhileBudgetIsLeftAndNoneWhenRefused) {
  for (int i = 0; i < 5; ++i) spawn(("p" + std::to_string(i)).c_str(), float(i * 10), 0);
  budget->try_start("chunks");
  // `spend` is given the time the work began, so a start 9000 µs ago books 9 ms, more than a
  // frame's budget. The manager's claim in the same frame is then turned down and all five stay
  // queued.
  budget->spend(engine::clock().ticks_usec() - 9000);  // another asker took the frame
  tree.step(1.0 / 60);                                 // same frame number: refused
  EXPECT_EQ(mgr->pending_count(), 5u);
  frame();  // the first claim of a frame rotates among the last frame's askers
  frame();
  EXPECT_EQ(mgr->pending_count(), 0u) << "a fake clock charges 1 µs each: all in one frame";
}

TEST_F(RemoteManagerTest, AResumedSessionSweepsWhoIsNotReannounced) {
  spawn("ana", 0, 0);
  spawn("bia", 10, 0);
  spawn("caio", 20, 0);
  frame();
  ASSERT_EQ(mgr->get_all().size(), 3u);
  net.world_rejoined.emit(Dict::object());
  EXPECT_EQ(mgr->stale_marks().size(), 3u);
  // Two of the seconds between the first resume and its sweep. The 36 frames further down add 1.2
  // s, so the sweep falls somewhere between 2 and 3.2 s after the first resume.
  for (int i = 0; i < 60; ++i) frame(1.0 / 30);  // 2 s
  auth.player_spawned.emit(PlayerSpawn{"ana", "Ana", 5, 5, "Warrior", 10});
  // Marks all three live players again, "ana" too, although she was announced a moment ago. As
  // "bia" is the one announced after it, "ana" and "caio" are swept. The second resume does not
  // put off the first one's sweep.
  net.world_rejoined.emit(Dict::object());  // a second resume re-marks
  auth.player_spawned.emit(PlayerSpawn{"bia", "Bia", 5, 5, "Warrior", 10});
  EXPECT_EQ(mgr->stale_marks(), (std::set<std::string>{"ana", "caio"}));
  for (int i = 0; i < 36; ++i) frame(1.0 / 30);  // the first wait ends
  EXPECT_EQ(live(), (std::vector<std::string>{"bia"}));
  EXPECT_TRUE(mgr->stale_marks().empty());
  // Two more seconds, to show that no later sweep takes "bia", whose mark was removed by her
  // announcement.
  for (int i = 0; i < 60; ++i) frame(1.0 / 30);
  EXPECT_EQ(live(), (std::vector<std::string>{"bia"}));
}

TEST_F(RemoteManagerTest, SessionHubSignalsReachTheManager) {
  auth.player_spawned.emit(PlayerSpawn{"ana", "Ana", 5, 5, "Warrior", 10, "", Dict::parse(R"({"race":"Orc"})")});
  EXPECT_EQ(mgr->pending_count(), 1u);
  // The player is still queued, so the move rewrites the position in her entry instead of reaching
  // an entity.
  auth.player_moved.emit("ana", 50, 60, "walk", "up");
  EXPECT_EQ(mgr->pending()[0].x, 50);
  frame();
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->race_name, "Orc");
  auth.subclass_notify_received.emit("ana", "berserker", "Berserker");
  EXPECT_EQ(ana->subclass_name, "Berserker");
  int left = 0, right = 0;
  // The manager passes on the clicks of its entities. The handlers compare the pointer, so a click
  // reported for another player would not count.
  mgr->player_left_clicked.connect([&](RemotePlayerEntity* e) { left += e == ana; });
  mgr->player_right_clicked.connect([&](RemotePlayerEntity* e) { right += e == ana; });
  auto press = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, 0, 0);
  ana->click_area()->input_event.emit(&press, Vector2{});
  auto tap = engine::InputEvent::touch(0, true, 0, 0);
  ana->click_area()->input_event.emit(&tap, Vector2{});
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  // Item definitions rebuild every live player's look and name.
  ana->char_name = "Ana Renomeada";
  // The name was changed directly in the field, which leaves the label alone; the new text shows
  // that this signal made the entity rebuild it.
  auth.item_definitions_received.emit(Dict::array());
  EXPECT_EQ(ana->name_label->get_text(), "Ana Renomeada");
  auth.player_despawned.emit("ana");
  EXPECT_TRUE(mgr->get_all().empty());
  spawn("bia", 0, 0);
  frame();
  // Empties the live players and the queue together, without waiting for a frame.
  mgr->clear();
  EXPECT_TRUE(mgr->get_all().empty());
  EXPECT_EQ(mgr->pending_count(), 0u);
}

}  // namespace
}  // namespace client
