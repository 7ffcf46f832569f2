/*
 * Exercises a pool of worker threads: how many it has, when a result becomes visible, what a
 * throwing task leaves behind, and how tasks tied to a scene node hold up that node's exit from
 * the tree until they are done. Where a check needs a task that is still unfinished, a Gate blocks
 * the task until the test opens it, so the outcome does not hang on thread timing. The task handle
 * carries completion, failure and result back to the test, which waits before it reads what a
 * worker wrote.
 */
#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// Holds a task inside its work until the test opens it.
struct Gate {
  // The release store that opens the gate pairs with the acquire load in wait(), so the worker
  // sees what the test wrote before opening it.
  std::atomic<bool> open{false};
  void wait() const {
    while (!open.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
};

TEST(WorkerPool, ThreadCountIsTheCpusLessOneAndAtLeastOne) {
  const unsigned cpus = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count is unknown; that and a single CPU both give
  // 1, while 8 CPUs give 7.
  EXPECT_EQ(WorkerPool::default_thread_count(), cpus > 1 ? int(cpus) - 1 : 1);
  WorkerPool none(0);
  EXPECT_EQ(none.thread_count(), 1) << "a pool never has zero workers";
}

TEST(WorkerPool, NoResultIsVisibleBeforeItsTaskCompleted) {
  WorkerPool pool(2);
  Gate gate;
  TaskFor<std::vector<int>> task = pool.submit_for([&gate] {
    gate.wait();
    return std::vector<int>{1, 2, 3};
  });
  EXPECT_FALSE(task.is_completed());
  EXPECT_EQ(task.result(), nullptr);
  EXPECT_EQ(pool.unfinished(), 1u);
  gate.open.store(true, std::memory_order_release);
  // Blocks until the worker has finished, unlike result(), which gave null at once while the gate
  // was shut.
  const std::vector<int>* r = task.wait_result();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(task.is_completed());
  EXPECT_FALSE(task.has_failed());
  EXPECT_EQ(*r, (std::vector<int>{1, 2, 3}));
  // Hands the value out of the task, so *r is compared before this and not after.
  EXPECT_EQ(task.take(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(task.take(), std::nullopt) << "taken once";
  EXPECT_EQ(pool.unfinished(), 0u);
}

TEST(WorkerPool, ManySmallTasksEachWriteTheirOwnSlot) {
  WorkerPool pool(4);
  constexpr int N = 2000;
  // Sized up front and never resized: each task writes its own element without a lock, which works
  // only while the storage stays put. No square is -1, so a slot that was skipped shows up.
  std::vector<long> slots(N, -1);
  std::vector<Task> tasks;
  for (int i = 0; i < N; ++i) tasks.push_back(pool.submit([&slots, i] { slots[size_t(i)] = long(i) * i; }));
  // The slots may be read only after this, when no worker can still be writing.
  pool.wait_all();
  EXPECT_EQ(pool.unfinished(), 0u);
  for (int i = 0; i < N; ++i) {
    ASSERT_TRUE(tasks[size_t(i)].is_completed()) << i;
    ASSERT_EQ(slots[size_t(i)], long(i) * i) << i;
  }
  // Waiting for one task that is long done returns at once.
  tasks.front().wait();
  EXPECT_NE(tasks[0].id(), tasks[1].id());
}

TEST(WorkerPool, AThrowingTaskIsLoggedOnceAndFailsAlone) {
  struct Case {
    const char* name;
    std::function<int()> work;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"standard exception", [] () -> int { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {"anything else", [] () -> int { throw 42; }, "unknown exception"},
  };
  WorkerPool pool(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the counts below see only this case's messages.
    LogCapture logs;
    TaskFor<int> bad = pool.submit_for(c.work);
    // Runs beside the failing task to show that an exception harms neither the pool nor other
    // work.
    TaskFor<int> good = pool.submit_for([] { return 7; });
    bad.wait();
    good.wait();
    EXPECT_TRUE(bad.is_completed());
    EXPECT_TRUE(bad.has_failed());
    // A failed task counts as completed too, so is_completed() alone does not promise a result.
    EXPECT_EQ(bad.result(), nullptr);
    ASSERT_NE(good.result(), nullptr);
    EXPECT_EQ(*good.result(), 7);
    EXPECT_EQ(logs.count("[WorkerPool]"), 1u) << logs.joined();
    EXPECT_EQ(logs.count(c.logged), 1u) << logs.joined();
    EXPECT_EQ(logs.count("task " + std::to_string(bad.id())), 1u);
  }
}

TEST(WorkerPool, AnOwnerLeavingTheTreeWaitsForItsTasks) {
  // The task writes into state the owner's code relies on; once the owner
  // is gone from the tree, nothing of its work may still be running.
  struct Case {
    const char* name;
    std::function<void(SceneTree&, Node*)> leave;
  };
  const std::vector<Case> cases = {
      {"freed", [](SceneTree&, Node* n) { n->free(); }},
      {"queued free at the end of the frame", [](SceneTree& t, Node* n) { n->queue_free(); t.step(0); }},
      {"removed and kept", [](SceneTree&, Node* n) { auto keep = n->get_parent()->remove_child(n); }},
      {"parent freed", [](SceneTree&, Node* n) { n->get_parent()->free(); }},
  };
  WorkerPool pool(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTree tree;
    Node* holder = tree.get_root()->add_child<Node>("Holder");
    Node* owner = holder->add_child<Node>("Chunk");
    std::atomic<int> written{0};
    Gate gate;
    // Goes on for 20 ms after the gate opens, so a leave that waited only for the gate would
    // return too early.
    Task slow = pool.submit(
        [&] {
          gate.wait();
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          written.fetch_add(1, std::memory_order_acq_rel);
        },
        owner);
    // Adds 10 where the other task adds 1, so the final 11 proves both ran, and a wrong total
    // tells which one is missing.
    Task queued = pool.submit([&] { written.fetch_add(10, std::memory_order_acq_rel); }, owner);
    EXPECT_FALSE(slow.is_completed());
    // The gate has to open from another thread: leave() blocks this one until the tasks end, so an
    // opening placed after it would never be reached. The short delay gives leave() time to start
    // waiting.
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      gate.open.store(true, std::memory_order_release);
    });
    c.leave(tree, owner);
    EXPECT_TRUE(slow.is_completed());
    EXPECT_TRUE(queued.is_completed());
    EXPECT_EQ(written.load(std::memory_order_acquire), 11);
    // Destroying a thread that is still joinable ends the program, and this one uses the gate by
    // reference.
    opener.join();
  }
}

TEST(WorkerPool, ANodeOutlivingItsPoolLeavesWithoutWaiting) {
  SceneTree tree;
  Node* owner = tree.get_root()->add_child<Node>("Owner");
  {
    // Ends with the inner scope while owner is still in the tree, so the node later leaves with no
    // pool behind it.
    WorkerPool pool(1);
    pool.submit([] {}, owner);
  }
  owner->free();  // the pool's book went with the pool
  EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

}  // namespace
}  // namespace engine
