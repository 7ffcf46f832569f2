#include "client/entry/world_select_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "support/fake_transport.h"

namespace client {
namespace {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

class WorldSelectModelTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride guard{clock};
  std::vector<std::shared_ptr<FakeTransport>> probes;
  std::vector<std::string> targets;
  bool fail_open = false;
  WorldSelectModel model{[this](const std::string& host, int port) {
    auto f = std::make_shared<FakeTransport>();
    f->set_fail_open(fail_open);
    probes.push_back(f);
    targets.push_back(host + ":" + std::to_string(port));
    return FakeTransport::proxy(f);
  }};

  static Dict worlds(const char* json) { return *engine::parse_json(json); }
  WorldSelectModel::Tick frame(double s, bool connected = true) {
    clock.advance_sec(s);
    return model.tick(s, connected, "cur.host", 7000);
  }
};

const char* THREE = R"([{"id":"a","name":"Aurora","region":"BR","population":10,"max":100,"host":"a.h","port":1},
                        {"id":"b","name":"Brisa","status":"full","population":100,"max":100,"host":"b.h","port":2},
                        {"id":"c","name":"Cinza","status":"offline","here":true}])";

TEST_F(WorldSelectModelTest, SameIdsRefreshOtherwiseRebuild) {
  EXPECT_TRUE(model.set_worlds(worlds(THREE), ""));
  EXPECT_EQ(model.selection(), 0);
  model.select(1);
  // Same ids, same order, new numbers: refresh only, the selection stays.
  EXPECT_FALSE(model.set_worlds(
      worlds(R"([{"id":"a","population":11,"max":100},{"id":"b","status":"online"},{"id":"c"}])"), ""));
  EXPECT_EQ(model.selection(), 1);
  EXPECT_EQ(model.row(0).population, "11/100");
  // Changed order: rebuilt; the position selected before stays selected.
  EXPECT_TRUE(model.set_worlds(worlds(R"([{"id":"b"},{"id":"a"},{"id":"c"}])"), ""));
  EXPECT_EQ(model.selection(), 1);
  // Ids compared as text: 7 and "7" are the same world.
  EXPECT_TRUE(model.set_worlds(worlds(R"([{"id":7}])"), ""));
  EXPECT_FALSE(model.set_worlds(worlds(R"([{"id":"7"}])"), ""));
}

TEST_F(WorldSelectModelTest, RebuildSelectsRememberedWorldElseKeepsPositionElseFirst) {
  struct Case {
    int before;
    const char* remembered;
    int expected;
  };
  const Case cases[] = {
      {-1, "c", 2},  // remembered wins
      {1, "c", 2},
      {1, "zz", 1},   // no such row: the position stays
      {-1, "zz", 0},  // nothing before: the first row
      {5, "", -1},    // the list is too short for the old position
  };
  for (const Case& c : cases) {
    WorldSelectModel m{nullptr};
    m.select(c.before);
    m.set_worlds(worlds(THREE), c.remembered);
    EXPECT_EQ(m.selection(), c.expected) << c.before << " " << c.remembered;
  }
}

TEST_F(WorldSelectModelTest, RowTextsAndColours) {
  model.set_worlds(worlds(THREE), "");
  auto a = model.row(0), b = model.row(1), c = model.row(2);
  EXPECT_EQ(a.name, "Aurora  ·  BR");
  EXPECT_EQ(a.population, "10/100");
  EXPECT_EQ(a.population_color, Palette::TEXT_DIM);
  EXPECT_EQ(a.ping, "medindo...");
  EXPECT_EQ(a.ping_color, Palette::GOLD);
  EXPECT_EQ(a.dot, Palette::SUCCESS_GREEN);  // no status counts as online
  EXPECT_FALSE(a.disabled);
  EXPECT_EQ(b.dot, Palette::GOLD);
  EXPECT_EQ(b.population_color, Palette::NEGATIVE);
  EXPECT_FALSE(b.disabled);
  EXPECT_TRUE(c.disabled);
  EXPECT_EQ(c.population, "—");
  EXPECT_EQ(c.ping, "offline");
  EXPECT_EQ(c.dot, Palette::NEGATIVE);
  // Full and offline worlds can't be entered; online can.
  for (auto [i, ok] : {std::pair{0, true}, {1, false}, {2, false}}) {
    model.select(i);
    EXPECT_EQ(model.enter_enabled(), ok) << i;
  }
  EXPECT_EQ(WorldSelectModel{nullptr}.row(0).name, "?");
}

TEST_F(WorldSelectModelTest, PingColoursByMeasuredTime) {
  model.set_worlds(worlds(R"([{"id":"a","host":"a.h","port":1}])"), "");
  struct Case {
    double after_s;
    const char* text;
    engine::Color color;
  };
  const Case cases[] = {{0.050, "50 ms", Palette::SUCCESS_GREEN}, {0.119, "119 ms", Palette::SUCCESS_GREEN},
                        {0.120, "120 ms", Palette::GOLD}, {0.0, "1 ms", Palette::SUCCESS_GREEN}};
  for (const Case& c : cases) {
    WorldSelectModel m{[this](const std::string&, int) {
      auto f = std::make_shared<FakeTransport>();
      probes.push_back(f);
      return FakeTransport::proxy(f);
    }};
    m.set_worlds(worlds(R"([{"id":"a","host":"a.h","port":1}])"), "");
    m.tick(0.0, true, "cur.host", 7000);  // probe pass
    clock.advance_sec(c.after_s);
    probes.back()->set_status(TransportStatus::Connected);
    EXPECT_TRUE(m.tick(0.0, true, "cur.host", 7000).probes_finished);
    EXPECT_EQ(m.row(0).ping, c.text);
    EXPECT_EQ(m.row(0).ping_color, c.color);
    EXPECT_EQ(m.pending_probes(), 0u);
  }
}

TEST_F(WorldSelectModelTest, ProbesTargetsTimeoutAndFailures) {
  model.set_worlds(worlds(THREE), "");
  frame(0.0);  // a rebuild probes on the next frame
  // Row a at its own host, row b too, row c ("here") at the current connection.
  EXPECT_EQ(targets, (std::vector<std::string>{"a.h:1", "b.h:2", "cur.host:7000"}));
  probes[1]->set_status(TransportStatus::Error);
  clock.advance_msec(2000);
  frame(0.0);
  EXPECT_EQ(model.ping(1), WorldSelectModel::PING_UNREACHABLE);
  EXPECT_EQ(model.ping(0), WorldSelectModel::PING_UNMEASURED);  // 2000 ms is not over the limit
  clock.advance_msec(1);
  auto t = frame(0.0);
  EXPECT_TRUE(t.probes_finished);
  EXPECT_EQ(model.ping(0), WorldSelectModel::PING_UNREACHABLE);  // slower than 2000 ms
  EXPECT_EQ(model.row(0).dot, Palette::NEGATIVE);
  EXPECT_EQ(model.row(0).ping, "offline");
  EXPECT_FALSE(model.row(0).disabled);  // unreachable rows stay selectable
  // No new pass before 10 s; then every row is probed again.
  frame(9.9);
  EXPECT_EQ(probes.size(), 3u);
  frame(0.1);
  EXPECT_EQ(probes.size(), 6u);
  // A world without host, or a socket that can't start, is unreachable at once.
  WorldSelectModel m2{[this](const std::string&, int) {
    auto f = std::make_shared<FakeTransport>();
    f->set_fail_open(true);
    return FakeTransport::proxy(f);
  }};
  m2.set_worlds(worlds(R"([{"id":"x"},{"id":"y","host":"y.h","port":5}])"), "");
  EXPECT_TRUE(m2.tick(0.0, true, "", 0).probes_finished);  // the rows must be redrawn
  EXPECT_EQ(m2.ping(0), WorldSelectModel::PING_UNREACHABLE);
  EXPECT_EQ(m2.ping(1), WorldSelectModel::PING_UNREACHABLE);
  EXPECT_EQ(m2.pending_probes(), 0u);
}

TEST_F(WorldSelectModelTest, ListRequestedEvery4sOnlyWhenIdleAndConnected) {
  model.set_worlds(worlds(THREE), "");
  EXPECT_FALSE(frame(3.9).request_worlds);
  EXPECT_TRUE(frame(0.1).request_worlds);
  EXPECT_FALSE(frame(4.0, false).request_worlds);  // offline
  model.set_connecting(true);
  EXPECT_FALSE(frame(4.0).request_worlds);
  model.set_connecting(false);
  ASSERT_TRUE(model.begin_enter());
  EXPECT_FALSE(frame(4.0).request_worlds);  // a choice is pending
  model.choice_answered();
  EXPECT_TRUE(frame(4.0).request_worlds);
}

TEST_F(WorldSelectModelTest, EnteringGivesTheWorldRecordOnce) {
  model.set_worlds(worlds(R"([{"id":"a","name":"Aurora"},{"id":"b","host":"b.h","port":9,"here":false}])"), "");
  auto rec = model.begin_enter();
  ASSERT_TRUE(rec);
  EXPECT_EQ(engine::to_compact(*rec), R"({"id":"a","name":"Aurora","host":"","port":0,"here":true})");
  EXPECT_STREQ(model.enter_text(), "Entrando...");
  EXPECT_FALSE(model.enter_enabled());
  EXPECT_FALSE(model.begin_enter());
  model.choice_answered();
  EXPECT_STREQ(model.enter_text(), "ENTRAR NO MUNDO");
  model.select(1);
  EXPECT_EQ(engine::to_compact(*model.begin_enter()), R"({"id":"b","name":"","host":"b.h","port":9,"here":false})");
  WorldSelectModel none{nullptr};
  EXPECT_FALSE(none.begin_enter());
}

}  // namespace
}  // namespace client
