#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace engine::test {

// Runs `step` until `done` holds or `timeout_s` of wall time have passed;
// gives done(). For work that finishes on worker threads or in the kernel: a
// count of frames says nothing about how long a loaded machine takes, so the
// bound is time, and each turn lets the other threads run.
inline bool step_until(const std::function<bool()>& done, const std::function<void()>& step, double timeout_s = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return done();
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace engine::test
