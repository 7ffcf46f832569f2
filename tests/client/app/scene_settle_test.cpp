/*
 * Feeds SceneSettle made-up frames and checks which of its two callbacks ran, and in what order.
 * Each table case pairs a list of frames with the expected string of steps. Time is only ever
 * added to a fixed start point, so nothing sleeps and waits of several settle periods run at once.
 * A second test drives an instance built without callbacks.
 */
#include "client/app/scene_settle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using Clock = SceneSettle::Clock;
using std::chrono::milliseconds;

// Frames of one run: the scene each frame shows and when; what the settle did.
struct Frame {
  const char* scene;
  // Milliseconds after the case's t0, rising from frame to frame.
  int at_ms;
  bool loading = false;  // a load is up in the scene
};

struct Case {
  const char* name;
  std::vector<Frame> frames;
  std::string steps;  // "r" a release, "t" a trim, in order
};

TEST(SceneSettle, LetsGoOnceAScenesSettledThenTrimsAFrameLater) {
  const int S = static_cast<int>(std::chrono::duration_cast<milliseconds>(SceneSettle::SETTLED).count());
  // Worked example, second case: "world" first shows at S - 1, so at S + 1 it is 2 ms old and
  // nothing happens; it releases at 2S - 1 and trims at 2S. In the last case the load at S + 1
  // takes the frame the trim was due on, so a second release comes before the only trim.
  const std::vector<Case> cases = {
      {"a scene that stays lets go once, then trims on the next frame",
       {{"login", 0}, {"login", S - 1}, {"login", S}, {"login", S + 16}, {"login", 3 * S}},
       "rt"},
      {"settled counts from the scene's first frame, not from the start",
       {{"login", 0}, {"world", S - 1}, {"world", S + 1}, {"world", 2 * S - 1}, {"world", 2 * S}, {"world", 2 * S + 1}},
       "rt"},
      {"a scene changed before it settled lets nothing go",
       {{"login", 0}, {"world", S / 2}, {"login", S}, {"world", S + S / 2}},
       ""},
      {"each new scene settles again",
       {{"login", 0}, {"login", S}, {"login", S + 1}, {"world", S + 2}, {"world", 2 * S + 2}, {"world", 2 * S + 3}},
       "rtrt"},
      {"a scene changed right after the release leaves the trim to its own settle",
       {{"login", 0}, {"login", 5 * S}, {"world", 5 * S + 1}},
       "r"},
      {"a scene entered behind a load lets nothing go while it loads",
       {{"world", 0, true}, {"world", S, true}, {"world", S + 1}, {"world", 2 * S - 1}},
       ""},
      {"and settles from the load's end",
       {{"world", 0, true}, {"world", S, true}, {"world", S + 1}, {"world", 2 * S}, {"world", 2 * S + 1},
        {"world", 2 * S + 2}},
       "rt"},
      {"a load within a settled scene settles it again once it ends",
       {{"world", 0}, {"world", S}, {"world", S + 1}, {"world", 3 * S, true}, {"world", 3 * S + 1},
        {"world", 4 * S}, {"world", 4 * S + 1}, {"world", 4 * S + 2}},
       "rtrt"},
      {"a load between the release and the trim waits for its own settle",
       {{"world", 0}, {"world", S}, {"world", S + 1, true}, {"world", S + 2}, {"world", 2 * S + 1},
        {"world", 2 * S + 2}, {"world", 2 * S + 3}},
       "rrt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string did;
    const Clock::time_point t0 = Clock::now();
    // The callbacks append to did by reference, so did must outlive settle.
    SceneSettle settle({[&did] {
                          did += 'r';
                          return size_t{0};
                        },
                        [&did] { did += 't'; }},
                       t0);
    for (const Frame& f : c.frames) settle.frame(f.scene, f.loading, t0 + milliseconds(f.at_ms));
    // Checks order and count, not the frame a step fell on.
    EXPECT_EQ(did, c.steps);
  }
}

TEST(SceneSettle, StepsItHasNotAreSkipped) {
  const Clock::time_point t0 = Clock::now();
  SceneSettle settle({}, t0);
  // Runs at 0, S, 2S and 3S, past the points where a release and a trim fall due.
  for (int i = 0; i < 4; ++i) settle.frame("login", false, t0 + SceneSettle::SETTLED * i);
  SUCCEED();  // no release or trim given: nothing to call, nothing crashes
}

}  // namespace
}  // namespace client
