// Loot on the ground: the manager against a network client on an in-memory
// transport.
#include "client/world/actors/ground_drops.h"
#include "tests/support/bare_hero.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "support/fake_transport.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

// Incoming events are emitted straight on the client's signals, outgoing requests are read back
// from the fake transport, and time moves only through tick. Members are destroyed in reverse
// order, so the tree with its manager goes before the client, the HUD and the clock it works with.
class GroundDropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before connect_to_server, which builds its transport through this factory. The
    // fixture keeps the shared fake and hands the client a proxy to it, so both sides see the same
    // transport.
    net.set_transport_factory([this](const std::string&, int) {
      fake = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(fake);
    });
    net.connect_to_server("127.0.0.1", 7777);
    fake->set_status(engine::net::TransportStatus::Connected);
    // Lets the client notice the new status before a test expects it to send.
    net.tick(0.0);
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    player = world->add_child<test::BareHero>();
    manager = world->add_child<GroundDropManager>();
    // Keeps just the text of each HUD line, which is where refusals appear.
    hud.log_line.connect([this](const std::string&, const std::string& t, engine::Color) { notices.push_back(t); });
  }
  // Skips the transport and raises the client's signal directly. The extra text is pasted in after
  // the item object, so it has to begin with a comma.
  void spawn(const std::string& id, Vector2 at, const char* extra = "") {
    net.drop_spawned.emit(Dict::parse("{\"dropId\":\"" + id + "\",\"x\":" + std::to_string(at.x) + ",\"y\":" +
                                      std::to_string(at.y) + ",\"item\":{\"name\":\"Item\"}" + extra + "}"));
  }
  // Counts the pickup requests sent since the test began, not since the last call. An empty id
  // counts them for all drops.
  size_t pickups(const std::string& id = "") {
    size_t n = 0;
    for (const auto& m : fake->sent_json())
      if (engine::get_str(m, "type") == "loot_pickup" && (id.empty() || engine::get_str(m, "dropId") == id)) ++n;
    return n;
  }
  // The clock moves before the tree steps, so that code reading the time during the step sees the
  // same 0.2 s as its delta.
  void tick(double dt = 0.2) {
    clock.advance_sec(dt);
    tree.step(dt);
  }
  engine::FakeClock clock{10'000'000};
  // Put in place before the client and the tree are made, so that they run on the fake clock from
  // the start.
  engine::ClockOverride clock_guard{clock};
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
  std::shared_ptr<engine::test::FakeTransport> fake;
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
  GroundDropManager* manager = nullptr;
  std::vector<std::string> notices;
};

TEST_F(GroundDropsTest, SpawnsOnceAndTheSixtyFirstEvictsTheOldest) {
  // Far away from the drops, so that none of them is walked over.
  player->set_position({5000, 5000});
  for (int i = 0; i < 60; ++i) spawn("d" + std::to_string(i), {float(i) * 10, 0});
  // Besides leaving the count alone, the repeat must not make d0 newer: it is still the first to
  // go below.
  spawn("d0", {0, 0});
  EXPECT_EQ(manager->drops().size(), 60u) << "a second spawn of one id changes nothing";
  spawn("d60", {600, 0});
  ASSERT_EQ(manager->drops().size(), 60u);
  EXPECT_EQ(manager->find("d0"), nullptr) << "the oldest goes at once";
  EXPECT_EQ(manager->drops().front()->drop_id(), "d1");
}

// The hero stays at the origin, with five drops at 0 to 4 px from it. Each tick is 0.2 s, so the
// 900 ms wait ends between the fifth and the sixth tick.
TEST_F(GroundDropsTest, WalkingOverDropsAsksForFourATickEachAtMostEvery900Ms) {
  for (int i = 0; i < 5; ++i) spawn("d" + std::to_string(i), {float(i), 0});
  tick();
  EXPECT_EQ(pickups(), 4u);
  // The limit of four is applied before the wait is checked. The drops already asked for therefore
  // keep their places, and the fifth gets no turn while they lie there.
  EXPECT_EQ(pickups("d4"), 0u) << "the fifth in arrival order waits";
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(pickups(), 4u) << "the same four, suppressed for 900 ms, still count";
  tick();
  EXPECT_EQ(pickups(), 8u) << "1 s later, asked again";
  // With d0 gone, d4 moves up into the first four. Five ticks make a full second, longer than the
  // wait of the other three.
  net.drop_despawned.emit("d0", "picked");
  tick();
  tick();
  tick();
  tick();
  tick();
  EXPECT_GE(pickups("d4"), 1u) << "once one is gone the fifth is asked for";
}

TEST_F(GroundDropsTest, ClicksAskForTheOlderOfOverlappingDropsAndZForEveryDropInReach) {
  // Out of reach of the old and new drops, so that requests for them can come from the click
  // alone. No tick runs in this test, which keeps walking out of the counts.
  player->set_position({1000, 1000});
  spawn("old", {100, 100});
  spawn("new", {105, 100});
  spawn("far", {1000 + 91, 1000});
  spawn("near", {1000 + 89, 1000});
  // The click is 1 px from the new drop and 4 px from the old one, so picking the nearest would
  // choose wrongly here.
  auto click = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 104, 100);
  manager->_unhandled_input(click);
  EXPECT_TRUE(click.handled);
  EXPECT_EQ(pickups("old"), 1u);
  EXPECT_EQ(pickups("new"), 0u);
  auto ground = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 300, 300);
  manager->_unhandled_input(ground);
  // A click that hits no drop stays unhandled, so other input code can still use it.
  EXPECT_FALSE(ground.handled);
  auto z = engine::InputEvent::key('z', true);
  manager->_unhandled_input(z);
  EXPECT_FALSE(z.handled) << "the key is left to others";
  // The key's reach lies between 89 and 91 px, well beyond what a click on the drop itself needs.
  EXPECT_EQ(pickups("near"), 1u);
  EXPECT_EQ(pickups("far"), 0u);
}

TEST_F(GroundDropsTest, RefusalsTellWhyAndGoneRemovesWithTheFade) {
  player->set_position({5000, 5000});
  spawn("a", {0, 0});
  net.loot_pickup_failed.emit("a", "inventory_full");
  EXPECT_EQ(notices, (std::vector<std::string>{"Inventário cheio."}));
  // A refusal such as a full inventory leaves the drop on the ground to be tried again.
  EXPECT_NE(manager->find("a"), nullptr);
  net.loot_pickup_failed.emit("a", "gone");
  // The drop leaves the manager's list at once, but its node stays a child until the fade ends,
  // within the 0.3 s ticked below. Code that counts children would still see it.
  EXPECT_EQ(manager->find("a"), nullptr);
  EXPECT_EQ(manager->get_child_count(), 1) << "still fading";
  for (int i = 0; i < 3; ++i) tick(0.1);
  EXPECT_EQ(manager->get_child_count(), 0);
}

TEST_F(GroundDropsTest, LabelsCountDownWhileNear) {
  // Away from the pointer, which rests at the origin.
  player->set_position({500, 550});
  spawn("a", {500, 500}, R"(,"ownerName":"Ana","protectedMs":1500)");
  GroundDrop* d = manager->find("a");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->get_z_index(), 5);
  // After 0.2 s, 1300 ms of protection are left, which rounds up to 2s. Two more ticks leave 900
  // ms, which reads 1s.
  tick();
  ASSERT_TRUE(d->label()->is_visible());
  EXPECT_EQ(d->label()->get_text(), "Item\n[Ana (2s)]");
  tick();
  tick();
  EXPECT_EQ(d->label()->get_text(), "Item\n[Ana (1s)]");
  // 81 px from the drop, one more than the player's reach for labels.
  player->set_position({500, 581});
  tick();
  EXPECT_FALSE(d->label()->is_visible());
}

}  // namespace
}  // namespace client
