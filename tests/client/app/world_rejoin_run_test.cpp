// The link to the stand-in game server cut again and again while the hero
// stands in the capital: each cut resumes the session and rejoins the
// world, and what a rejoin builds goes with the next one, so the heap stays
// where it was.
#include <algorithm>
#include <cstdint>

#include "client/net/network_client.h"
#include "engine/core/services.h"
#include "support/heap_bytes.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class WorldRejoinRun : public WorldWalkRun {
 protected:
  static constexpr Vector2 CAPITAL{32912, 32912};
  int rejoins = 0;

  // One cut, the back-off passed in large game steps, the rejoin, then long
  // enough on a good link that the next cut retries after about a second.
  void cut_and_rejoin() {
    const int before = rejoins;
    game.server.close_client();
    ASSERT_TRUE(until([&] {
      screen->frames(1, 0.25);
      return rejoins > before;
    }, 30)) << "rejoin " << before + 1;
    screen->frames(50, 0.25);
  }
  // Into the world, each rejoin counted.
  void enter_counting_rejoins() {
    enter_world();
    if (HasFatalFailure()) return;
    net = engine::services::get<NetworkClient>();
    ASSERT_NE(net, nullptr);
    net->world_rejoined.connect([this](const engine::Dict&) { ++rejoins; });
  }
  NetworkClient* net = nullptr;
};

TEST_F(WorldRejoinRun, RejoinsKeepTheHeapFlat) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_counting_rejoins();
  if (HasFatalFailure()) return;

  // Caches and pools settle over the first few. What a frame holds for a
  // moment (the renderer's arrays in flight, a rejoin's replies) swings the
  // heap by megabytes between samples, so each end is the lowest of several:
  // a kept leak raises every sample, a passing peak only some.
  size_t base = SIZE_MAX;
  for (int i = 0; i < 4; ++i) {
    cut_and_rejoin();
    if (HasFatalFailure()) return;
    base = std::min(base, engine::test::heap_bytes_in_use());
  }
  constexpr int CUTS = 12, LAST = 4;
  size_t after = SIZE_MAX;
  for (int i = 0; i < CUTS; ++i) {
    cut_and_rejoin();
    if (HasFatalFailure()) return;
    if (i >= CUTS - LAST) after = std::min(after, engine::test::heap_bytes_in_use());
  }
  EXPECT_EQ(rejoins, 4 + CUTS);
  EXPECT_TRUE(net->is_in_world());
  // A leaking rejoin kept megabytes each; allow a little noise in all.
  EXPECT_LT(after, base + 2 * 1024 * 1024) << "grew by " << (after > base ? (after - base) / 1024 : 0) << " KiB over "
                                           << CUTS << " rejoins";
}


// A hero standing still while the link is cut and taken back sends
// nothing: the rejoin's record already holds where it stands.
TEST_F(WorldRejoinRun, AStillHeroSendsNothingAfterARejoin) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_counting_rejoins();
  if (HasFatalFailure()) return;
  screen->frames(40, 0.25);
  const size_t at_rejoin = moves.size();
  cut_and_rejoin();
  if (HasFatalFailure()) return;
  screen->frames(40, 0.25);
  std::string seen;
  for (size_t i = at_rejoin; i < moves.size(); ++i) seen += moves[i].dump() + "\n";
  EXPECT_EQ(moves.size(), at_rejoin) << seen;
}

}  // namespace
}  // namespace client::test
