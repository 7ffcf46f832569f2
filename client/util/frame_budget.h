#pragma once
// A per-frame allowance of processing time shared by spawners and builders
// (remote players, NPCs, chunks, chunk steps, decoration), so creation
// spreads over frames instead of stalling one. Class-wide, for the run.
//
//   while (has_work() && FrameBudget::try_start("players")) {
//     const uint64_t t0 = engine::clock().ticks_usec();
//     create_one();
//     FrameBudget::spend(t0);
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class FrameBudget {
 public:
  static constexpr int64_t BUDGET_USEC = 8000;
  static constexpr int64_t LOADING_FACTOR = 3;

  // Set by the loading overlay while it is up: the allowance triples and the
  // first claim no longer rotates. The network client reads it too.
  static inline bool loading = false;

  // May `who` do one more unit of work in this frame?
  static bool try_start(std::string_view who);
  // Charges the time since `t0` (engine::clock() µs), at least 1 µs.
  static void spend(uint64_t t0_usec);

  static int64_t limit_usec() { return loading ? BUDGET_USEC * LOADING_FACTOR : BUDGET_USEC; }
  static int64_t used_usec();
  static int64_t turn();
  static const std::vector<std::string>& previous_askers();
  static const std::vector<std::string>& current_askers();

  // The frame counter: the main scene tree's process frames unless a test
  // or tool sets another source (an empty function restores the default).
  static void set_frame_source(std::function<uint64_t()> source);
  // Back to the start of the run, default frame source included (tests).
  static void reset();
};

}  // namespace client
