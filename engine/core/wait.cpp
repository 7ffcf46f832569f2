/*
 * Turns signals, a tree timer or a frame count into one-shot waits built on a shared state. then()
 * connects the branches and the timer to that state; the first to fire calls finish(), which drops
 * the rest and runs the callback. The connected handlers hold the state strongly and the handle
 * only weakly, so the connections keep a wait alive.
 */
#include "engine/core/wait.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace detail {

bool WaitState::owner_alive() const {
  if (!has_owner) return true;
  auto life = owner.lock();
  return life && life->alive();
}

void WaitState::cancel() {
  if (finished) return;
  // Set before disconnecting, so a nested call returns at the check above.
  finished = true;
  for (auto& c : connections) c.disconnect();
  connections.clear();
  if (auto t = timer.lock()) t->cancel();
  done = nullptr;
}

void WaitState::finish(const WaitResult& r) {
  if (finished) return;
  if (!owner_alive()) {
    cancel();
    return;
  }
  // Moved out first, because cancel() clears done.
  auto fn = std::move(done);
  cancel();  // before the callback: it may start a new wait on the same signals
  if (fn) fn(r);
}

}  // namespace detail

namespace {

SceneTree* tree_of(Node* owner) {
  SceneTree* t = owner ? owner->get_tree() : nullptr;
  return t ? t : SceneTree::main();
}

std::shared_ptr<detail::WaitState> new_state(const Object* owner) {
  auto st = std::make_shared<detail::WaitState>();
  if (owner) {
    st->owner = owner->life();
    st->has_owner = true;
  }
  return st;
}

}  // namespace

WaitAny::WaitAny(Node* owner) : _tree(tree_of(owner)), _owner(owner) {}
WaitAny::WaitAny(SceneTree& tree, const Object* owner) : _tree(&tree), _owner(owner) {}

WaitHandle WaitAny::then(std::function<void(const WaitResult&)> done) {
  auto st = new_state(_owner);
  st->done = std::move(done);
  for (auto& b : _branches) st->connections.push_back(b(st, _owner));
  // Negative, the default, means no timeout; 0 still creates a timer.
  if (_timeout >= 0) {
    if (!_tree) {
      log_error("[Wait] timeout without a scene tree; only the signals can end this wait");
    } else {
      auto timer = _tree->create_timer(_timeout, false, _real_time);
      st->timer = timer;
      auto handler = [st] { st->finish(WaitResult{-1, true}); };
      st->connections.push_back(_owner ? timer->timeout.connect(_owner, handler) : timer->timeout.connect(handler));
    }
  }
  // The builder is spent: its branches now live on as connections of st.
  _branches.clear();
  return WaitHandle(st);
}

WaitHandle wait_seconds(Node* owner, double seconds, std::function<void()> done) {
  return WaitAny(owner).timeout(seconds).then([done = std::move(done)](const WaitResult&) {
    if (done) done();
  });
}

WaitHandle wait_frames(Node* owner, int frames, std::function<void()> done) {
  SceneTree* tree = tree_of(owner);
  auto st = new_state(owner);
  st->frames_left = frames < 1 ? 1 : frames;
  st->done = [done = std::move(done)](const WaitResult&) {
    if (done) done();
  };
  if (!tree) {
    log_error("[Wait] wait_frames without a scene tree");
    // Nothing else holds st, so it dies here and the handle reads as not pending.
    return WaitHandle(st);
  }
  // With frames = 2, the first process_frame leaves 1 and the second reaches 0 and finishes.
  auto handler = [st] {
    if (--st->frames_left <= 0) st->finish(WaitResult{0, false});
  };
  st->connections.push_back(owner ? tree->process_frame.connect(owner, handler) : tree->process_frame.connect(handler));
  return WaitHandle(st);
}

}  // namespace engine
