#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;
class WorkerPool;

namespace detail {
struct TaskState {
  enum : int { Queued, Running, Done, Failed };
  std::function<void()> work;
  std::atomic<int> state{Queued};
  uint64_t id = 0;
};
}  // namespace detail

// A handle to one submitted task; cheap to copy. Completion is published
// with release/acquire, so once is_completed() is true the task's own
// result slots are safe to read on the calling thread.
class Task {
 public:
  Task() = default;
  bool is_valid() const { return _state != nullptr; }
  uint64_t id() const { return _state ? _state->id : 0; }
  // Finished, whether it succeeded or failed.
  bool is_completed() const;
  // Finished by throwing (the exception was logged once).
  bool has_failed() const;
  // Blocks until the task finished. Never call from inside a task.
  void wait() const;

 protected:
  friend class WorkerPool;
  Task(std::shared_ptr<detail::TaskState> state, WorkerPool* pool) : _state(std::move(state)), _pool(pool) {}
  std::shared_ptr<detail::TaskState> _state;
  WorkerPool* _pool = nullptr;
};

// A task that produces a value. The value is only visible after the task
// completed without failing; before that result() is null.
template <class T>
class TaskFor : public Task {
 public:
  TaskFor() = default;
  const T* result() const {
    if (!is_completed() || has_failed() || !_slot) return nullptr;
    return _slot->has_value() ? &**_slot : nullptr;
  }
  // Waits, then the value (null when the task failed).
  const T* wait_result() const {
    wait();
    return result();
  }
  // Waits, then moves the value out (nullopt when the task failed or it was
  // taken already); for the one reader of a large result.
  std::optional<T> take() {
    if (!wait_result()) return std::nullopt;
    std::optional<T> out = std::move(*_slot);
    _slot->reset();
    return out;
  }

 private:
  friend class WorkerPool;
  TaskFor(Task t, std::shared_ptr<std::optional<T>> slot) : Task(std::move(t)), _slot(std::move(slot)) {}
  std::shared_ptr<std::optional<T>> _slot;
};

// A fixed pool of worker threads for work that would stall a frame (file
// reads and image decodes). Tasks must not touch nodes or any other game
// object: each writes only its own result slots, and the main thread reads
// them once the task completed. Submitting, waiting and the owner books are
// for the main thread.
//
// A task given an owner node is waited for when that node leaves the tree,
// so a node never goes while its work still writes into it. An exception
// thrown by a task is caught, logged once and marks the task failed.
class WorkerPool {
 public:
  // The number of CPUs less one (the main thread keeps one), at least one.
  static int default_thread_count();

  explicit WorkerPool(int threads = default_thread_count());
  // Finishes every queued task, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int thread_count() const { return static_cast<int>(_threads.size()); }
  // Is the calling thread a worker of some pool? (Libraries that keep
  // per-thread state use it to clean up when a worker ends.)
  static bool on_worker_thread();

  Task submit(std::function<void()> work, Node* owner = nullptr);
  // Runs `fn()` on a worker; its return value becomes the task's result.
  template <class F, class R = std::invoke_result_t<F&>>
  TaskFor<R> submit_for(F fn, Node* owner = nullptr) {
    auto slot = std::make_shared<std::optional<R>>();
    Task t = submit([slot, fn = std::move(fn)]() mutable { slot->emplace(fn()); }, owner);
    return TaskFor<R>(std::move(t), std::move(slot));
  }

  void wait(const Task& task);
  void wait_all();
  // Tasks submitted and not yet finished.
  size_t unfinished() const;

 private:
  friend class Task;
  struct OwnerBook {
    std::weak_ptr<ObjectLife> life;
    std::vector<std::weak_ptr<detail::TaskState>> tasks;
  };

  void _run();
  void _wait_state(const detail::TaskState& state);
  void _track_owner(Node* owner, const std::shared_ptr<detail::TaskState>& state);
  void _owner_leaving(uint64_t owner_id);

  mutable std::mutex _mutex;
  std::condition_variable _work_ready;
  std::condition_variable _task_done;
  std::deque<std::shared_ptr<detail::TaskState>> _queue;
  std::vector<std::thread> _threads;
  size_t _unfinished = 0;
  bool _stopping = false;
  uint64_t _next_id = 1;
  // Main thread only.
  std::unordered_map<uint64_t, OwnerBook> _owners;
  // Owner handlers hold it weakly: a node outliving the pool waits for nothing.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// The program's pool, made on first use.
WorkerPool& worker_pool();

}  // namespace engine
