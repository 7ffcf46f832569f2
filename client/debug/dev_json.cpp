/*
 * Copies a Dict into a sorted-map json before dumping it, and formats doubles through
 * std::to_chars, which ignores the locale.
 */
#include "client/debug/dev_json.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace client::debug {

std::string dev_json(const engine::Dict& value, int indent) {
  // The std::map flavour keeps its keys sorted.
  const nlohmann::json sorted = value;
  indent = indent < 0 ? 0 : indent > 2 ? 2 : indent;
  // nlohmann's dump stays on one line only for a negative indent; 0 would still insert line
  // breaks.
  return sorted.dump(indent == 0 ? -1 : indent);
}

std::string real_text(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string point_text(double x, double y) { return "(" + real_text(x) + ", " + real_text(y) + ")"; }

}  // namespace client::debug
