#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace engine::test {

// Runs `step` until `done` holds or the bound has passed; gives done(). The
// bound is `timeout_s` of wall time, for work that finishes on worker threads
// or in the kernel (each turn lets the other threads run), and never fewer
// than `timeout_s` worth of 60 Hz steps, for what runs on the frames' clock:
// a loaded machine draws fewer frames in the same wall time, not fewer
// frames' worth of fades and walks.
inline bool step_until(const std::function<bool()>& done, const std::function<void()>& step, double timeout_s = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  const long min_steps = static_cast<long>(timeout_s * 60);
  for (long steps = 0; !done(); ++steps) {
    if (steps >= min_steps && std::chrono::steady_clock::now() > deadline) return done();
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace engine::test
