// A server that sends, for thirty seconds at fifty lines a second, every
// world message type the dispatcher handles, each line spoiled one way
// (fields missing, of another kind or null, 64 KiB texts, arrays 256 deep,
// odd Unicode, extra fields, negative numbers, lines that are no JSON):
// the world stays live, keeps its link, and holds at most 64 MiB more than
// where it started.
//
// The families' 4 KiB texts reach the HUD's notices and system lines: what
// the renderer grows to draw them it gives back (about 107 MiB was kept
// before). FLOOD_ONLY=prefix,prefix narrows the flood to some families.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/net/network_client.h"
#include "engine/core/services.h"
#include "support/flood_lines.h"
#include "support/heap_bytes.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class WorldMalformedFloodRun : public WorldWalkRun {
 protected:
  static constexpr Vector2 CAPITAL{32912, 32912};
};

TEST_F(WorldMalformedFloodRun, EveryTypeSpoiledEveryWayKeepsTheWorldLiveAndTheHeapBounded) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  auto* net = engine::services::get<NetworkClient>();
  ASSERT_NE(net, nullptr);
  const char* only = std::getenv("FLOOD_ONLY");
  engine::test::MalformedFlood flood(20270102, [only](const std::string& type) {
    if (!only) return true;
    std::string list = std::string(",") + only + ",";
    for (size_t at = 0; (at = list.find(',', at)) != std::string::npos && at + 1 < list.size(); ++at) {
      const size_t end = list.find(',', at + 1);
      const std::string prefix = list.substr(at + 1, end - at - 1);
      if (!prefix.empty() && type.starts_with(prefix)) return true;
    }
    return false;
  });
  // A first pass over every type settles what is kept by design.
  for (size_t i = 0; i < flood.types(); ++i) game.server.send_raw(flood.next() + "\n");
  screen->frames(30);
  const size_t start = engine::test::heap_bytes_in_use();
  constexpr int SECONDS = 30, PER_SECOND = 50, FRAMES_A_SECOND = 6;
  for (int s = 0; s < SECONDS; ++s) {
    std::string second;
    for (int i = 0; i < PER_SECOND; ++i) second += flood.next() + "\n";
    game.server.send_raw(std::move(second));
    screen->frames(FRAMES_A_SECOND);
    ASSERT_TRUE(net->is_connected_to_server()) << "after second " << s;
  }
  screen->frames(60);
  const size_t settled = engine::test::heap_bytes_in_use();
  std::fprintf(stderr, "heap: %zu KiB at the start, %+lld KiB after the flood\n", start / 1024,
               (static_cast<long long>(settled) - static_cast<long long>(start)) / 1024);
  EXPECT_LT(settled, start + (size_t(64) << 20)) << "grew by " << (settled - start) / 1024 << " KiB in the flood";
  EXPECT_TRUE(net->is_in_world());
}

}  // namespace
}  // namespace client::test
