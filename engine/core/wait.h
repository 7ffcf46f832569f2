#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class Node;
class SceneTree;
class SceneTreeTimer;

// The one way game code waits without threads: "signal A, or signal B, or
// N seconds", "N seconds", "N frames". A wait is a small state object driven
// by the signals and a tree timer; its callback runs exactly once, with the
// winner, or never if the owner node is freed first or the wait is cancelled.
//
//   WaitAny(this)                               // owner: freed → no callback
//       .on(net->connected)                     // index 0
//       .on(net->connection_failed)             // index 1
//       .timeout(8.0)
//       .then([this](const WaitResult& r) {
//         if (r.timed_out) show_error("Tempo esgotado");
//         else if (r.index == 0) enter_lobby();
//       });
//
//   wait_seconds(this, 0.5, [this] { hide_toast(); });
//   wait_frames(this, 2, [this] { measure(); });
//
// A branch may also take the winner's arguments:
//   .on(auth->login_result, [&](const bool& ok, const std::string& why) { ... })
struct WaitResult {
  int index = -1;          // the signal that came first, in the order of on(); -1 on timeout
  bool timed_out = false;  // the timeout came first
};

namespace detail {
struct WaitState {
  std::weak_ptr<ObjectLife> owner;
  bool has_owner = false;
  std::function<void(const WaitResult&)> done;
  std::vector<Connection> connections;
  std::weak_ptr<SceneTreeTimer> timer;
  bool finished = false;
  int frames_left = 0;

  bool owner_alive() const;
  void finish(const WaitResult& r);
  void cancel();
};
}  // namespace detail

// Returned by every wait: cancel it, or ask whether it still waits.
class WaitHandle {
 public:
  WaitHandle() = default;
  explicit WaitHandle(std::shared_ptr<detail::WaitState> s) : _state(std::move(s)) {}
  // The callback will not run.
  void cancel() {
    if (auto s = _state.lock()) s->cancel();
  }
  // Neither finished, cancelled nor orphaned by its owner.
  bool is_pending() const {
    auto s = _state.lock();
    return s && !s->finished && s->owner_alive();
  }

 private:
  std::weak_ptr<detail::WaitState> _state;
};

class WaitAny {
 public:
  // The tree is the owner's (or the main tree when it is not inside one).
  explicit WaitAny(Node* owner);
  explicit WaitAny(SceneTree& tree, const Object* owner = nullptr);

  template <class... A>
  WaitAny& on(Signal<A...>& signal) {
    return on<A...>(signal, nullptr);
  }
  // `capture` receives the signal's arguments when this branch wins, just
  // before the callback.
  template <class... A>
  WaitAny& on(Signal<A...>& signal, std::type_identity_t<std::function<void(const A&...)>> capture) {
    const int index = static_cast<int>(_branches.size());
    Signal<A...>* sig = &signal;
    _branches.push_back([sig, index, capture = std::move(capture)](const std::shared_ptr<detail::WaitState>& st,
                                                                   const Object* owner) {
      auto handler = [st, index, capture](const A&... args) {
        if (st->finished || !st->owner_alive()) return;
        if (capture) capture(args...);
        st->finish(WaitResult{index, false});
      };
      return owner ? sig->connect(owner, handler) : sig->connect(handler);
    });
    return *this;
  }
  // Game time by default (follows the time scale and the pause).
  WaitAny& timeout(double seconds, bool real_time = false) {
    _timeout = seconds;
    _real_time = real_time;
    return *this;
  }
  // Starts waiting.
  WaitHandle then(std::function<void(const WaitResult&)> done);

 private:
  using Branch = std::function<Connection(const std::shared_ptr<detail::WaitState>&, const Object*)>;
  SceneTree* _tree = nullptr;
  const Object* _owner = nullptr;
  std::vector<Branch> _branches;
  double _timeout = -1;
  bool _real_time = false;
};

// Game seconds (time scale and pause apply).
WaitHandle wait_seconds(Node* owner, double seconds, std::function<void()> done);
// Runs at the start of the n-th next frame (n >= 1).
WaitHandle wait_frames(Node* owner, int frames, std::function<void()> done);

}  // namespace engine
