/*
 * Replaces unusable numbers with valid ones and reports the swap through the owner's BadInputLog.
 * The clamp functions return a usable value on each call, even when the warning is suppressed.
 */
#include "engine/render/bad_input.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {

void BadInputLog::warn(BadInput kind, std::string_view component, std::string_view text) {
  // One bit per kind, so kinds must stay below 32. The component and text play no part: a second
  // problem of the same kind stays silent.
  uint32_t bit = 1u << unsigned(kind);
  if (_seen & bit) return;
  _seen |= bit;
  std::string line = "[";
  line += component;
  line += "] ";
  line += text;
  log_warning(line);
}

namespace {
std::string describe(std::string_view what, float v, float to) {
  char buf[160];
  std::snprintf(buf, sizeof(buf), "invalid %.*s (%g), using %g", int(what.size()), what.data(), double(v),
                double(to));
  return buf;
}
}  // namespace

float clamp_at_least(BadInputLog& log, BadInput kind, std::string_view component, std::string_view what, float v,
                     float lo, float fallback) {
  // NaN compares false with everything and would slip through the range test below.
  if (std::isnan(v)) {
    log.warn(kind, component, describe(what, v, fallback));
    return fallback;
  }
  if (v < lo || std::isinf(v)) {
    // Negative infinity becomes `lo`, but positive infinity has no upper bound to land on and
    // takes `fallback`.
    float to = v < lo ? lo : fallback;
    log.warn(kind, component, describe(what, v, to));
    return to;
  }
  return v;
}

float clamp_range(BadInputLog& log, BadInput kind, std::string_view component, std::string_view what, float v,
                  float lo, float hi, float fallback) {
  if (std::isnan(v)) {
    log.warn(kind, component, describe(what, v, fallback));
    return fallback;
  }
  if (v < lo || v > hi) {
    // Infinities are ordered, so positive infinity becomes `hi` here; `fallback` serves NaN alone.
    float to = std::clamp(v, lo, hi);
    log.warn(kind, component, describe(what, v, to));
    return to;
  }
  return v;
}

}  // namespace engine
