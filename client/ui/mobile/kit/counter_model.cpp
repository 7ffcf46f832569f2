/*
 * Keeps the value within its bounds, whether code or a button changes it.
 */
#include "client/ui/mobile/kit/counter_model.h"

#include <algorithm>

namespace client {

int CounterModel::clamp(int64_t v, int min_value, int max_value) {
  // std::clamp is undefined for crossed bounds, so they are handled first.
  if (min_value > max_value) return max_value;
  return int(std::clamp<int64_t>(v, min_value, max_value));
}

void CounterModel::set_min(int v) {
  min_value = v;
  value = clamp(value, min_value, max_value);
}

void CounterModel::set_max(int v) {
  max_value = v;
  value = clamp(value, min_value, max_value);
}

void CounterModel::set_value(int64_t v) { value = clamp(v, min_value, max_value); }

std::optional<int> CounterModel::commit(int64_t v) {
  const int old = value;
  value = clamp(v, min_value, max_value);
  // plus at the maximum clamps back to the old value and reports nothing.
  if (value == old) return std::nullopt;
  return value;
}

}  // namespace client
