#pragma once
#include <chrono>
#include <functional>

#include "engine/net/io_service.h"

namespace engine::test {

// Polls the engine's io context until `done` holds, at most `timeout_ms` of
// wall time (and a bounded number of turns); gives done(). `each` runs after
// every poll (a client's tick, a tree step) when given.
inline bool poll_net_until(const std::function<bool()>& done, int timeout_ms = 5000,
                           const std::function<void()>& each = {}) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (long i = 0; i < 50'000'000L; ++i) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) break;
    net::poll();
    if (each) each();
  }
  return done();
}

}  // namespace engine::test
