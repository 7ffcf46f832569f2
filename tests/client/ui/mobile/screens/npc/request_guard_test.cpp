/*
 * Takes one guard through overlapping, expired, settled and reset attempts, checking that a timer
 * counts only for the latest sequence number while that attempt still waits.
 */
#include "client/ui/mobile/screens/npc/request_guard.h"

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(RequestGuard, OnlyTheLatestAttemptsTimerRunsOutAndOnlyOnce) {
  RequestGuard g(8.0);
  int stale = 0;
  g.on_stale = [&] { ++stale; };
  EXPECT_EQ(g.state(), RequestGuard::State::IDLE);
  // With no attempt begun, even the current number expires nothing.
  EXPECT_FALSE(g.expire(g.seq()));
  const int first = g.begin();
  const int second = g.begin();
  EXPECT_TRUE(g.busy());
  EXPECT_FALSE(g.expire(first));
  EXPECT_FALSE(g.stale());
  EXPECT_TRUE(g.expire(second));
  EXPECT_TRUE(g.stale());
  // Running out marks the attempt stale without freeing the guard.
  EXPECT_TRUE(g.busy());
  EXPECT_FALSE(g.expire(second));
  EXPECT_EQ(stale, 1);
  // The truth reloaded: the next attempt starts fresh.
  const int third = g.begin();
  EXPECT_FALSE(g.stale());
  g.settle();
  EXPECT_EQ(g.state(), RequestGuard::State::SETTLED);
  EXPECT_FALSE(g.expire(third));
  const int fourth = g.begin();
  g.reset();
  EXPECT_EQ(g.state(), RequestGuard::State::IDLE);
  EXPECT_FALSE(g.expire(fourth));
  EXPECT_EQ(stale, 1);
}

}  // namespace
}  // namespace client
