#pragma once
// A per-frame allowance of processing time shared by spawners and builders
// (remote players, NPCs, chunks, chunk steps, decoration), so creation
// spreads over frames instead of stalling one. A global service node.
//
//   auto* budget = engine::services::get<FrameBudget>();
//   while (budget && has_work() && budget->try_start("players")) {
//     const uint64_t t0 = engine::clock().ticks_usec();
//     create_one();
//     budget->spend(t0);
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace client {

class FrameBudget : public engine::Node {
 public:
  FrameBudget() : Node("FrameBudget") {}
  std::string_view get_class() const override { return "FrameBudget"; }

  static constexpr int64_t BUDGET_USEC = 8000;
  static constexpr int64_t LOADING_FACTOR = 3;

  // Set by the loading overlay while it is up: the allowance triples and the
  // first claim no longer rotates. The network client reads it too.
  bool loading = false;

  // May `who` do one more unit of work in this frame?
  bool try_start(std::string_view who);
  // Charges the time since `t0` (engine::clock() µs), at least 1 µs.
  void spend(uint64_t t0_usec);

  int64_t limit_usec() const { return loading ? BUDGET_USEC * LOADING_FACTOR : BUDGET_USEC; }
  int64_t used_usec() const { return _used; }
  int64_t turn() const { return _turn; }
  const std::vector<std::string>& previous_askers() const { return _previous; }
  const std::vector<std::string>& current_askers() const { return _current; }

  // The frame counter: the process frames of the tree this node is in (else
  // the main tree's) unless a test or tool sets another source (an empty
  // function restores the default).
  void set_frame_source(std::function<uint64_t()> source) { _frame_source = std::move(source); }

 private:
  int64_t _frame_now() const;

  int64_t _frame = -1;
  int64_t _used = 0;
  int64_t _turn = 0;
  std::vector<std::string> _previous;
  std::vector<std::string> _current;
  std::function<uint64_t()> _frame_source;
};

}  // namespace client
