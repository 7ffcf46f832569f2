/*
 * Keeps one process-wide queue of callbacks and runs it on request.
 */
#include "engine/core/deferred.h"

#include <deque>
#include <memory>

#include "engine/core/node.h"

namespace engine {
namespace {
std::deque<std::function<void()>>& queue() {
  static std::deque<std::function<void()>> q;
  return q;
}
}  // namespace

void call_deferred(std::function<void()> fn) {
  if (fn) queue().push_back(std::move(fn));
}

size_t flush_deferred() {
  size_t ran = 0;
  auto& q = queue();
  while (!q.empty()) {
    // Taken off the queue before it runs, so the call may itself queue, clear or flush.
    auto fn = std::move(q.front());
    q.pop_front();
    fn();
    ++ran;
  }
  return ran;
}

size_t pending_deferred() { return queue().size(); }
void clear_deferred() { queue().clear(); }

void free_children_later(Node& parent) {
  while (parent.get_child_count() > 0) {
    std::shared_ptr<Node> gone = parent.remove_child(parent.get_child(parent.get_child_count() - 1));
    // The empty call exists for its capture, which holds a reference to the node until the drain.
    call_deferred([gone] {});
  }
}

}  // namespace engine
