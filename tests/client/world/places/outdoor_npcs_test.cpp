/*
 * Drives the outdoor villagers from the request to the shop window, with a network client that
 * records instead of sending. Plain functions for names, vendors and order are checked first. The
 * fixture then puts an InteriorBridge and an OutdoorNpcs under the world node; requests pile up in
 * the recorder, and answers are fed in by emitting its signal and stepping a frame. The polling
 * test is one long sequence in which later stages start from the hero position, village and
 * request count left by the earlier ones.
 */
#include "client/world/places/outdoor_npcs.h"

#include <gtest/gtest.h>

#include "client/net/network_client.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/npc_actor.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"

#include <algorithm>
#include <set>
#include "tests/client/world/places/village_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

class RecordingNet : public NetworkClient {
 public:
  RecordingNet() : NetworkClient(NetConfig{}) {}
  // The npcId is added after a space only when the message has one, so a bare request is stored as
  // just its type, and requests() can count it by whole-string equality.
  void _send(Dict msg) override { sent.push_back(engine::get_str(msg, "type") + (msg.contains("npcId") ? " " + msg["npcId"].get<std::string>() : "")); }
  std::vector<std::string> sent;
};

TEST(OutdoorNpcsModel, NamesVendorsAndOrder) {
  EXPECT_EQ(outdoor_npcs::fallback_name("npc_7"), outdoor_npcs::fallback_name("npc_7"));
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(outdoor_npcs::fallback_name("v" + std::to_string(i)));
  EXPECT_GT(seen.size(), 6u) << "ids spread over the names";
  EXPECT_TRUE(outdoor_npcs::is_vendor(engine::parse_json(R"({"shop":false})").value()));
  EXPECT_TRUE(outdoor_npcs::is_vendor(engine::parse_json(R"({"service":"bank"})").value()));
  EXPECT_FALSE(outdoor_npcs::is_vendor(engine::parse_json(R"({"name":"x"})").value()));
  const Vector2 from(0, 0);
  // From (0, 0) the distances are 500, 10, 100 and 10. The 7 is no record and drops out, and the
  // tie between near and near2 keeps their input order.
  const auto order = outdoor_npcs::placing_order(
      engine::parse_json(R"([{"id":"far","x":500},{"id":"near","x":10},7,{"id":"mid","x":100},{"id":"near2","x":-10}])").value(), &from);
  std::vector<std::string> ids;
  for (const auto& r : order) ids.push_back(engine::get_str(r, "id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"near", "near2", "mid", "far"}));
}

class OutdoorNpcsTest : public VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    host->player->set_global_position({1000, 1000});
    auto* world = tree.get_root()->get_node("World");
    bridge = world->add_child<InteriorBridge>();
    npcs = world->add_child<OutdoorNpcs>();
  }
  // Runs in reverse of SetUp: both nodes go before the base fixture is torn down, and before the
  // recorder is destroyed with the test object.
  void TearDown() override {
    npcs->free();
    bridge->free();
    VillagePlacesTest::TearDown();
  }
  void answer(const char* village, const char* respawn, const char* list) {
    net.outdoor_npcs_received.emit(village, engine::parse_json(respawn).value(), engine::parse_json(list).value());
    step();
  }
  size_t requests() const { return std::count(net.sent.begin(), net.sent.end(), "request_outdoor_npcs"); }
  NpcActor* npc(const std::string& id) {
    for (auto* n : npcs->placed())
      if (n->get_meta("npc_id") == Dict(id)) return n;
    return nullptr;
  }
  RecordingNet net;
  // Declared after net, so it is built later and destroyed earlier, and the registered pointer
  // does not outlive its client.
  engine::services::Scoped<NetworkClient> net_guard{&net};
  InteriorBridge* bridge = nullptr;
  OutdoorNpcs* npcs = nullptr;
};

// Distances from (1000, 1000) are g1 10, m1 20, b1 40, v1 300 and a1 400. c1 is nearer still at 5
// but is not placed, which is why g1 comes first.
constexpr const char* CAPITAL = R"([
{"id":"g1","role":"guarda","x":1010,"y":1000},
{"id":"b1","role":"banqueiro","x":1040,"y":1000,"service":"bank","serviceName":"Banco"},
{"id":"m1","role":"mercador","x":1020,"y":1000,"shop":false,"shopName":"Armas","serviceName":"x"},
{"id":"a1","role":"leiloeiro","x":1400,"y":1000,"service":"auction"},
{"id":"c1","role":"correio","x":1005,"y":1000},
{"id":"v1","x":1300,"y":1000,"name":"Zé"}])";

TEST_F(OutdoorNpcsTest, PollsUntilAVillageAnswersAndDropsItFarAway) {
  step();
  EXPECT_EQ(requests(), 1u) << "the first frame asks";
  EXPECT_FALSE(npcs->is_settled());
  answer("capital", "[1000,1000]", "[]");
  EXPECT_TRUE(npcs->is_settled());
  EXPECT_EQ(npcs->village(), "");
  step(81);  // 4 s
  EXPECT_EQ(requests(), 2u) << "an empty answer asks again every 4 s";
  answer("capital", "[1000,1000]", CAPITAL);
  EXPECT_EQ(npcs->village(), "capital");
  EXPECT_EQ(npcs->placed().size(), 5u) << "the mailbox is not an NPC";
  EXPECT_EQ(npcs->progress(), (std::pair<int, int>{5, 5}));
  EXPECT_TRUE(npcs->is_settled());
  auto* first = npcs->placed().front();
  EXPECT_EQ(first->get_meta("npc_id"), Dict("g1")) << "nearest first";
  // A second answer for the same village keeps everyone.
  answer("capital", "[5,5]", CAPITAL);
  EXPECT_EQ(npcs->placed().front(), first);
  EXPECT_EQ(npcs->respawn(), Vector2(1000, 1000));
  step(81);
  EXPECT_EQ(requests(), 2u) << "within 1700 px the NPCs stay";
  // This is 1800 px from the village's point, beyond the 1700 px limit, so one wait both clears
  // the village and asks again.
  host->player->set_global_position({1000, 2800});
  step(81);
  EXPECT_EQ(requests(), 3u);
  EXPECT_EQ(npcs->village(), "");
  EXPECT_TRUE(npcs->placed().empty());
  // Inside an interior: nothing asked, and answered.
  npcs->expect_answer();
  host->player->set_global_position({-16000, -16000});
  step(81);
  EXPECT_EQ(requests(), 3u);
  EXPECT_TRUE(npcs->is_settled());
  // A short respawn array keeps the previous point.
  host->player->set_global_position({1000, 1000});
  answer("brisa", "[7]", R"([{"id":"x","x":0,"y":0}])");
  EXPECT_EQ(npcs->respawn(), Vector2(1000, 1000));
  EXPECT_EQ(npcs->village(), "brisa");
}

TEST_F(OutdoorNpcsTest, VendorsCarryMarksNamesAndTitles) {
  answer("capital", "[1000,1000]", CAPITAL);
  NpcActor* m = npc("m1");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->get_meta("shop"), Dict(true)) << "\"shop\": false is still a vendor";
  EXPECT_EQ(m->get_meta("shop_prompt"), Dict("[F] Falar/Comprar"));
  EXPECT_EQ(m->get_meta("shop_range"), Dict(96.0));
  // m1 has both names, and shopName wins over serviceName; b1 below has only the latter.
  EXPECT_EQ(m->title(), "Armas");
  EXPECT_EQ(m->name_text(), outdoor_npcs::fallback_name("m1"));
  EXPECT_EQ(npc("b1")->get_meta("service"), Dict("bank"));
  EXPECT_EQ(npc("b1")->title(), "Banco");
  EXPECT_EQ(npc("v1")->name_text(), "Zé");
  EXPECT_EQ(npc("g1")->name_text(), "") << "no name for a person who sells nothing";
  EXPECT_FALSE(npc("g1")->has_meta("shop"));
  EXPECT_TRUE(npc("g1")->is_in_group("outdoor_npcs"));
}

TEST_F(OutdoorNpcsTest, FOpensTheNearestVendorInRange) {
  answer("capital", "[1000,1000]", CAPITAL);
  // At x 1045 the banker is 5 px away and the merchant 25 px, within the 96 px range, yet without
  // a bank window F does not fall back to the merchant. From (1200, 1200) the nearest vendor is
  // about 256 px off.
  struct Case {
    Vector2 at;
    bool has_bank;
    bool consumed;
    std::string opened;
  } cases[] = {
      {{1020, 1000}, false, true, "shop m1"},   // the merchant is nearer than the banker
      {{1045, 1000}, false, false, ""},         // the banker: no bank window, F passes on
      {{1045, 1000}, true, true, "bank b1"},    // the banker with the world's bank window
      {{1400, 1010}, false, true, "auction a1"},
      {{1200, 1200}, false, false, ""},         // nobody in range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.x);
    services.opened.clear();
    services.has_bank = c.has_bank;
    host->player->set_global_position(c.at);
    auto f = engine::InputEvent::key('f', true);
    npcs->_unhandled_input(f);
    EXPECT_EQ(f.handled, c.consumed);
    EXPECT_EQ(services.opened.empty() ? "" : services.opened.back(), c.opened);
  }
}

TEST_F(OutdoorNpcsTest, ClicksNeedTheVendorInReach) {
  answer("capital", "[1000,1000]", CAPITAL);
  host->player->set_global_position({1200, 1000});
  // The point is (1020, 984), 16 px above the merchant's position and so on his figure; the last
  // click of the test, 40 px below that position, hits nobody.
  auto click = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 1020, 1000 - 26 + 10);
  npcs->_input(click);
  EXPECT_FALSE(click.handled) << "too far: told, and the click goes on";
  EXPECT_EQ(notices.back(), "Chegue mais perto do mercador");
  // The merchant and the banker are now both 10 px away, so the choice must come from where the
  // click lands.
  host->player->set_global_position({1030, 1000});
  services.opened.clear();
  auto again = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 1020, 1000 - 26 + 10);
  npcs->_input(again);
  EXPECT_TRUE(again.handled);
  EXPECT_EQ(services.opened, std::vector<std::string>{"shop m1"});
  auto miss = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 1020, 1000 + 40);
  npcs->_input(miss);
  EXPECT_FALSE(miss.handled);
}

}  // namespace
}  // namespace client::test
