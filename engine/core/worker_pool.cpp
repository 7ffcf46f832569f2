/*
 * Runs submitted closures on a fixed set of threads that take them in submission order from one
 * queue under a mutex. submit() queues a state and wakes a worker; _run() executes it, publishes
 * the outcome and signals _task_done, on which _wait_state() and wait_all() block. A task with an
 * owner is also booked under that node's id, so the node's tree_exiting handler can block until it
 * ends. The books are used without the mutex, so they must stay on one thread.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

bool Task::is_completed() const {
  if (!_state) return false;
  const int s = _state->state.load(std::memory_order_acquire);
  return s == detail::TaskState::Done || s == detail::TaskState::Failed;
}

bool Task::has_failed() const {
  return _state && _state->state.load(std::memory_order_acquire) == detail::TaskState::Failed;
}

void Task::wait() const {
  if (!_state || is_completed()) return;
  if (_pool) _pool->_wait_state(*_state);
}

namespace {
thread_local bool t_is_worker = false;
}  // namespace

bool WorkerPool::on_worker_thread() { return t_is_worker; }

int WorkerPool::default_thread_count() {
  const unsigned cpus = std::thread::hardware_concurrency();
  // 8 CPUs give 7 threads; 2, 1 or 0 (count unknown) give 1.
  return cpus > 2 ? static_cast<int>(cpus) - 1 : 1;
}

WorkerPool::WorkerPool(int threads) {
  threads = std::max(threads, 1);
  _threads.reserve(static_cast<size_t>(threads));
  // Started in the constructor body, when every member the workers use is already initialised.
  for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { _run(); });
}

WorkerPool::~WorkerPool() {
  // Dropped first, so an owner leaving from here on no longer calls into the pool.
  _alive.reset();
  {
    // Under the mutex, or a worker between its check and its sleep could miss the wake-up.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _work_ready.notify_all();
  for (auto& t : _threads) t.join();
}

Task WorkerPool::submit(std::function<void()> work, Node* owner) {
  auto state = std::make_shared<detail::TaskState>();
  state->work = std::move(work);
  {
    std::lock_guard lock(_mutex);
    state->id = _next_id++;
    _queue.push_back(state);
    ++_unfinished;
  }
  _work_ready.notify_one();
  if (owner) _track_owner(owner, state);
  return Task(state, this);
}

void WorkerPool::_run() {
  t_is_worker = true;
  for (;;) {
    std::shared_ptr<detail::TaskState> task;
    {
      std::unique_lock lock(_mutex);
      // Queued work is finished before stopping: owners may wait on it.
      _work_ready.wait(lock, [this] { return _stopping || !_queue.empty(); });
      // Past the wait, an empty queue can only mean _stopping.
      if (_queue.empty()) return;
      task = std::move(_queue.front());
      _queue.pop_front();
    }
    task->state.store(detail::TaskState::Running, std::memory_order_relaxed);
    int outcome = detail::TaskState::Done;
    try {
      task->work();
    } catch (const std::exception& e) {
      outcome = detail::TaskState::Failed;
      log_error("[WorkerPool] task " + std::to_string(task->id) + " failed: " + e.what());
    } catch (...) {
      outcome = detail::TaskState::Failed;
      log_error("[WorkerPool] task " + std::to_string(task->id) + " failed with an unknown exception");
    }
    task->work = nullptr;  // captured state goes on the worker, not later on the main thread
    {
      // Stored under the mutex so that a waiter cannot test its condition, miss this change and
      // then sleep through the notify. The release store pairs with the acquire load in
      // is_completed().
      std::lock_guard lock(_mutex);
      task->state.store(outcome, std::memory_order_release);
      --_unfinished;
    }
    // All are woken, since waiters may wait for different tasks or for the whole pool.
    _task_done.notify_all();
  }
}

void WorkerPool::_wait_state(const detail::TaskState& state) {
  std::unique_lock lock(_mutex);
  _task_done.wait(lock, [&] {
    const int s = state.state.load(std::memory_order_acquire);
    return s == detail::TaskState::Done || s == detail::TaskState::Failed;
  });
}

void WorkerPool::wait(const Task& task) { task.wait(); }

void WorkerPool::wait_all() {
  std::unique_lock lock(_mutex);
  _task_done.wait(lock, [this] { return _unfinished == 0; });
}

size_t WorkerPool::unfinished() const {
  std::lock_guard lock(_mutex);
  return _unfinished;
}

void WorkerPool::_track_owner(Node* owner, const std::shared_ptr<detail::TaskState>& state) {
  // Books of owners that are gone, and finished tasks, are dropped as we go.
  std::erase_if(_owners, [](const auto& entry) { return entry.second.life.expired() || !entry.second.life.lock()->alive(); });
  const uint64_t id = owner->instance_id();
  auto [it, fresh] = _owners.try_emplace(id);
  OwnerBook& book = it->second;
  // Done and Failed are the two highest states, so one comparison finds both.
  std::erase_if(book.tasks, [](const std::weak_ptr<detail::TaskState>& w) {
    auto s = w.lock();
    return !s || s->state.load(std::memory_order_acquire) >= detail::TaskState::Done;
  });
  book.tasks.push_back(state);
  // Only the first booking connects; later tasks of the same node join the book its handler
  // already reads.
  if (fresh) {
    book.life = owner->life();
    // Ends with the node; after the pool is gone the handler does nothing.
    owner->tree_exiting.connect(owner, [this, id, alive = std::weak_ptr<int>(_alive)] {
      if (!alive.expired()) _owner_leaving(id);
    });
  }
}

void WorkerPool::_owner_leaving(uint64_t owner_id) {
  auto it = _owners.find(owner_id);
  if (it == _owners.end()) return;
  std::vector<std::weak_ptr<detail::TaskState>> tasks = std::move(it->second.tasks);
  // The emptied book stays, so a node that submits again later reuses it without a second
  // connection.
  it->second.tasks.clear();
  for (auto& w : tasks)
    if (auto s = w.lock()) _wait_state(*s);
}

WorkerPool& worker_pool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace engine
