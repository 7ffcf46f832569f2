// Ten thousand updates of the own hero's state in one frame reach their
// listeners once, with every field the burst carried; the events between
// them are not held.
#include <string>
#include <vector>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

class OwnStateFloodTest : public NetFixture {};

TEST_F(OwnStateFloodTest, ABurstOfOwnStateUpdatesIsHandledOnceAFrame) {
  connect();
  std::vector<Dict> stats, sheets;
  std::vector<Dict> effects;
  int level_ups = 0;
  net->stats_update_received.connect([&](const Dict& d) { stats.push_back(d); });
  net->player_effects_received.connect([&](const Dict& d) { effects.push_back(d); });
  net->combat_stats_received.connect([&](const Dict& d) { sheets.push_back(d); });
  net->level_up_received.connect([&](int, int, int, int, int) { ++level_ups; });
  std::string burst;
  for (int i = 0; i < 10'000; ++i) {
    burst += R"({"type":"stats_update","currentHp":)" + std::to_string(i) + "}\n";
    burst += R"({"type":"combat_stats","offense":)" + std::to_string(i) + "}\n";
    if (i == 5000) burst += R"({"type":"stats_update","gold":77,"effects":[{"id":"burn"}]})" "\n";
    if (i % 1000 == 0) burst += R"({"type":"level_up","newLevel":2})" "\n";
  }
  feed(burst);
  EXPECT_EQ(level_ups, 10) << "events are not held";
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(engine::get_int(stats[0], "currentHp"), 9'999);
  EXPECT_EQ(engine::get_int(stats[0], "gold"), 77) << "fields of earlier updates stay";
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].size(), 1u);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0], Dict::parse(R"({"type":"combat_stats","offense":9999})")) << "the last sheet wins whole";
  // A later frame's update is its own.
  feed_line(R"({"type":"stats_update","currentHp":5})");
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[1], Dict::parse(R"({"type":"stats_update","currentHp":5})"));
}

}  // namespace
}  // namespace client::test
