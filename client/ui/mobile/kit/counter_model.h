#pragma once
// The rules of MCounter without its widget: the stored value clamped to
// its bounds (a minimum above the maximum pins it to the maximum), steps
// done in 64 bits so a value near the integer limit neither wraps nor
// overflows, and which buttons may be pressed.
#include <cstdint>
#include <optional>

namespace client {

class CounterModel {
 public:
  int min_value = 0;
  int max_value = 99;
  int step = 1;
  int value = 1;
  bool disabled = false;

  static int clamp(int64_t v, int min_value, int max_value);
  // Setting a bound or the value from code re-clamps, silently.
  void set_min(int v);
  void set_max(int v);
  void set_value(int64_t v);
  // What the buttons commit: the new value if it changed, else nothing.
  std::optional<int> commit(int64_t v);
  std::optional<int> minus() { return commit(int64_t(value) - step); }
  std::optional<int> plus() { return commit(int64_t(value) + step); }
  std::optional<int> to_max() { return commit(max_value); }

  bool minus_enabled() const { return !disabled && value > min_value; }
  bool plus_enabled() const { return !disabled && value < max_value; }
};

}  // namespace client
