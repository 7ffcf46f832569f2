#include "client/util/frame_budget.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

struct State {
  int64_t frame = -1;
  int64_t used = 0;
  int64_t turn = 0;
  std::vector<std::string> previous;
  std::vector<std::string> current;
  std::function<uint64_t()> frame_source;
};
State& state() {
  static State s;
  return s;
}

int64_t frame_now() {
  State& s = state();
  if (s.frame_source) return static_cast<int64_t>(s.frame_source());
  engine::SceneTree* tree = engine::SceneTree::main();
  return tree ? static_cast<int64_t>(tree->process_frames()) : 0;
}

bool contains(const std::vector<std::string>& v, std::string_view who) {
  return std::find(v.begin(), v.end(), who) != v.end();
}

}  // namespace

bool FrameBudget::try_start(std::string_view who) {
  State& s = state();
  const int64_t frame = frame_now();
  if (frame != s.frame) {
    s.frame = frame;
    s.used = 0;
    s.previous.swap(s.current);  // the lists keep their storage
    s.current.clear();
    ++s.turn;
  }
  if (!contains(s.current, who)) s.current.emplace_back(who);
  if (s.used >= limit_usec()) return false;
  if (!loading && s.used == 0 && s.previous.size() > 1 && contains(s.previous, who)) {
    const auto n = static_cast<int64_t>(s.previous.size());
    return s.previous[static_cast<size_t>(s.turn % n)] == who;
  }
  return true;
}

void FrameBudget::spend(uint64_t t0_usec) {
  const uint64_t now = engine::clock().ticks_usec();
  const int64_t elapsed = now > t0_usec ? static_cast<int64_t>(now - t0_usec) : 0;
  state().used += std::max<int64_t>(elapsed, 1);
}

int64_t FrameBudget::used_usec() { return state().used; }
int64_t FrameBudget::turn() { return state().turn; }
const std::vector<std::string>& FrameBudget::previous_askers() { return state().previous; }
const std::vector<std::string>& FrameBudget::current_askers() { return state().current; }

void FrameBudget::set_frame_source(std::function<uint64_t()> source) { state().frame_source = std::move(source); }

void FrameBudget::reset() {
  state() = State{};
  loading = false;
}

}  // namespace client
