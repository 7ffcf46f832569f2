/*
 * Checks one-shot waits that end with whichever comes first, a signal or a timeout, and report the
 * winner to a single callback. The fixture holds a scene tree, an owner node and two signals, and
 * start() arms the usual wait on both. Tests drive it by emitting signals and stepping the tree by
 * hand, so no real time has to pass. A wait is tied to its owner: once that node is freed, the
 * callback must not run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/wait.h"

namespace engine {
namespace {

class WaitFixture : public ::testing::Test {
 protected:
  // Declared before owner, whose initializer already uses the tree; members are built in this
  // order.
  SceneTree tree;
  Node* owner = tree.get_root()->add_child<Node>("Owner");
  Signal<> connected;
  Signal<int, std::string> failed;
  int calls = 0;
  WaitResult last;

  WaitHandle start(double timeout = 8.0) {
    return WaitAny(owner).on(connected).on(failed).timeout(timeout).then([this](const WaitResult& r) {
      ++calls;
      last = r;
    });
  }
};

TEST_F(WaitFixture, FirstSignalWinsAndTheRestIsIgnored) {
  auto h = start();
  EXPECT_TRUE(h.is_pending());
  tree.step(1.0);
  connected.emit();
  failed.emit(3, "x");
  tree.step(10.0);
  EXPECT_EQ(calls, 1);
  // Position in the chain of on() calls: connected is 0 and failed is 1. A timeout gives -1.
  EXPECT_EQ(last.index, 0);
  EXPECT_FALSE(last.timed_out);
  EXPECT_FALSE(h.is_pending());
  EXPECT_FALSE(connected.has_listeners());  // disconnected on completion
}

TEST_F(WaitFixture, SecondSignalWinsWithItsArguments) {
  int code = 0;
  std::string why;
  WaitAny(owner)
      .on(connected)
      .on(failed, [&](const int& c, const std::string& w) {
        code = c;
        why = w;
      })
      .timeout(8.0)
      .then([this](const WaitResult& r) {
        ++calls;
        last = r;
      });
  failed.emit(7, "recusado");
  connected.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last.index, 1);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(why, "recusado");
}

TEST_F(WaitFixture, TimeoutWinsOnTheFrameStep) {
  start(8.0);
  // Leaves 0.1 of the 8 seconds; the next step reaches the limit exactly, which is enough to fire.
  tree.step(7.9);
  EXPECT_EQ(calls, 0);
  tree.step(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(last.timed_out);
  EXPECT_EQ(last.index, -1);
  connected.emit();
  EXPECT_EQ(calls, 1);
}

TEST_F(WaitFixture, FreedOwnerOrCancelNeverCompletes) {
  auto h = start(1.0);
  owner->free();
  EXPECT_FALSE(h.is_pending());
  connected.emit();
  tree.step(2.0);
  EXPECT_EQ(calls, 0);

  Node* other = tree.get_root()->add_child<Node>("Other");
  // Needs a node of its own, because the fixture's owner was freed above.
  auto h2 = WaitAny(other).on(connected).timeout(1.0).then([this](const WaitResult&) { ++calls; });
  h2.cancel();
  connected.emit();
  tree.step(2.0);
  EXPECT_EQ(calls, 0);
}

TEST_F(WaitFixture, OwnerFreedByAnEarlierHandlerOfTheSameEmission) {
  // Connected before the wait, so it runs first and the wait finds its owner gone while the same
  // emission is still under way.
  connected.connect([this] { owner->free(); });
  start();
  connected.emit();
  EXPECT_EQ(calls, 0);
}

TEST_F(WaitFixture, CallbackMayStartANewWaitOnTheSameSignal) {
  int second = 0;
  WaitAny(owner).on(connected).then([&](const WaitResult&) {
    ++calls;
    WaitAny(owner).on(connected).then([&](const WaitResult&) { ++second; });
  });
  connected.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 0);  // the new wait starts with the next emission
  connected.emit();
  EXPECT_EQ(second, 1);
}

TEST_F(WaitFixture, SecondsAndFrames) {
  int secs = 0, frames = 0;
  wait_seconds(owner, 0.5, [&] { ++secs; });
  // The second step completes both waits: two frames, and 0.25 + 0.25 reaches the half second. The
  // third step shows the frame wait does not repeat.
  wait_frames(owner, 2, [&] { ++frames; });
  tree.step(0.25);
  EXPECT_EQ(frames, 0);
  tree.step(0.25);
  EXPECT_EQ(secs, 1);
  EXPECT_EQ(frames, 1);
  tree.step(0.25);
  EXPECT_EQ(frames, 1);

  wait_frames(owner, 1, [&] { ++frames; });
  // Freed before the one frame has passed, so the count stays at 1.
  owner->free();
  tree.step(0.25);
  EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace engine
