/*
 * Checks GlContextLoan against a fake window system, so no real GL context is needed. Each test
 * makes the calling thread the owner, lends the context with a job for another thread, and gets it
 * back by take_back(), by a second lend() or by the loan's destruction. The fake's callback moves
 * ownership, refuses what a case asks it to and logs each call; the tests then compare owner, flag
 * and log.
 */
#include "engine/app/gl_context_loan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// A context as the window system sees it: current on one thread at most,
// with every bind and release recorded by the thread that asked.
struct FakeContext {
  struct Call {
    bool caller;  // on the thread that lent it
    bool current;
    bool granted;
  };
  std::mutex mutex;
  std::thread::id owner;  // default: current nowhere
  std::vector<Call> calls;
  bool two_at_once = false;
  // Taken when the fake is built, so it must be built on the thread that will lend.
  const std::thread::id caller = std::this_thread::get_id();
  bool refuse_release_here = false;
  bool refuse_bind_there = false;
  bool refuse_bind_here = false;

  // The callback keeps a pointer to this fake, so the tests declare the context before the loan
  // and the loan is destroyed first.
  GlContextLoan::Bind bind() {
    return [this](bool current) {
      std::lock_guard lock(mutex);
      const auto me = std::this_thread::get_id();
      const bool here = me == caller;
      bool granted = true;
      if (current) {
        granted = !(here ? refuse_bind_here : refuse_bind_there);
        if (granted) {
          // The bind is still granted, and the flag is never reset, so one overlap shows at the
          // end even if ownership later looks right.
          if (owner != std::thread::id() && owner != me) two_at_once = true;
          owner = me;
        }
      } else {
        granted = !(here && refuse_release_here);
        // A release from a thread that isn't the owner is granted but leaves the owner alone.
        if (granted && owner == me) owner = std::thread::id();
      }
      // Refused calls are logged too, so a case can tell an attempt that failed from one never
      // made.
      calls.push_back({here, current, granted});
      return granted;
    };
  }
};

TEST(GlContextLoan, LendsTheContextToOneThreadAtATimeAndTakesItBack) {
  struct Case {
    const char* what;
    bool refuse_release_here, refuse_bind_there, refuse_bind_here;
    bool lent, job_ran, taken_back;
    bool current_here_after;
    const char* logged;  // the one line a failure leaves, or none
    std::vector<FakeContext::Call> calls;
  };
  // In the third case the release here succeeds, so lend() returns true although the bind there is
  // then refused: the job is skipped, the thread has nothing to release, and the log holds three
  // calls.
  const Case cases[] = {
      {"lent, drawn there, taken back", false, false, false, true, true, true, true, nullptr,
       {{true, false, true}, {false, true, true}, {false, false, true}, {true, true, true}}},
      {"not released here: nothing lent, still current here", true, false, false, false, false, true, true, "could not be lent",
       {{true, false, false}}},
      {"not bound there: the job waits for the frame", false, true, false, true, false, true, true, "could not be lent",
       {{true, false, true}, {false, true, false}, {true, true, true}}},
      {"not bound here again: reported", false, false, true, true, true, false, false, "could not be taken back",
       {{true, false, true}, {false, true, true}, {false, false, true}, {true, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeContext context;
    // The case refused its release never binds again, so it ends current here only because it
    // starts so.
    context.owner = context.caller;
    context.refuse_release_here = c.refuse_release_here;
    context.refuse_bind_there = c.refuse_bind_there;
    context.refuse_bind_here = c.refuse_bind_here;
    std::atomic<bool> ran{false}, job_held_it{false}, ended_there_last{false};
    LogCapture logs;
    GlContextLoan loan;
    EXPECT_EQ(loan.lend(
                  context.bind(),
                  [&] {
                    std::lock_guard lock(context.mutex);
                    ran = true;
                    job_held_it = context.owner == std::this_thread::get_id();
                  },
                  [&] {
                    std::lock_guard lock(context.mutex);
                    ended_there_last = std::this_thread::get_id() != context.caller && !context.calls.empty() &&
                                       !context.calls.back().caller;
                  }),
              c.lent);
    EXPECT_EQ(loan.lent(), c.lent);
    EXPECT_EQ(loan.take_back(), c.taken_back);
    EXPECT_FALSE(loan.lent());
    // With nothing out this is true even after a failed take_back(), and the log checks below show
    // it adds no call or line.
    EXPECT_TRUE(loan.take_back()) << "taken back once";
    EXPECT_EQ(ran.load(), c.job_ran);
    if (c.job_ran) EXPECT_TRUE(job_held_it.load()) << "the job runs where the context is current";
    // Compared with lent, not job_ran: the end callback runs even when the bind there was refused.
    EXPECT_EQ(ended_there_last.load(), c.lent) << "the thread's end runs there, after its last bind";
    EXPECT_FALSE(context.two_at_once);
    EXPECT_EQ(context.owner == context.caller, c.current_here_after);
    if (c.logged) {
      EXPECT_EQ(logs.entries().size(), 1u) << logs.joined();
      EXPECT_TRUE(logs.contains(c.logged)) << logs.joined();
    } else {
      EXPECT_TRUE(logs.entries().empty()) << logs.joined();
    }
    // Must stop on a mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(context.calls.size(), c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE("call " + std::to_string(i));
      EXPECT_EQ(context.calls[i].caller, c.calls[i].caller);
      EXPECT_EQ(context.calls[i].current, c.calls[i].current);
      EXPECT_EQ(context.calls[i].granted, c.calls[i].granted);
    }
  }
}

// A loan still out when its owner goes (a window closed before its first
// frame) comes back first: the context is not destroyed while a thread
// draws with it.
TEST(GlContextLoan, ComesBackBeforeItsOwnerGoes) {
  FakeContext context;
  context.owner = context.caller;
  std::atomic<bool> finished{false};
  {
    GlContextLoan loan;
    ASSERT_TRUE(loan.lend(context.bind(), [&] {
      // Keeps the job running as the scope closes, so finished is true only if the destructor
      // waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    }));
  }
  EXPECT_TRUE(finished.load());
  EXPECT_EQ(context.owner, context.caller);
  EXPECT_FALSE(context.two_at_once);
}

// A second loan waits for the first to come back before it releases.
TEST(GlContextLoan, ASecondLoanFollowsTheFirst) {
  FakeContext context;
  context.owner = context.caller;
  std::atomic<int> jobs{0};
  GlContextLoan loan;
  ASSERT_TRUE(loan.lend(context.bind(), [&] { ++jobs; }));
  // No take_back() comes between, so this call must itself bring the first loan home.
  ASSERT_TRUE(loan.lend(context.bind(), [&] { ++jobs; }));
  EXPECT_TRUE(loan.take_back());
  EXPECT_EQ(jobs.load(), 2);
  EXPECT_FALSE(context.two_at_once);
  EXPECT_EQ(context.owner, context.caller);
}

}  // namespace
}  // namespace engine
