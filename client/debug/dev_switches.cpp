#include "client/debug/dev_switches.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace client::debug {
namespace {
// The command line takes an argument without a dash as positional; a
// developer switch needs none, so every argument is handed over as a switch.
std::vector<std::string> as_switches(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  out.reserve(args.size());
  for (const std::string& a : args) {
    // A lone "--" would start the command line's user arguments over.
    if (a.find_first_not_of('-') == std::string::npos) continue;
    out.push_back(a[0] == '-' ? a : "--" + a);
  }
  return out;
}

void bad_value(std::string_view name, const std::string& value) {
  engine::log_warning("[DevSwitches] valor inválido para --" + std::string(name) + ": \"" + value.substr(0, 64) + "\"");
}
}  // namespace

DevSwitches::DevSwitches(const std::vector<std::string>& user_args) : _line(as_switches(user_args)) {}

DevSwitches DevSwitches::from_command_line() { return DevSwitches(engine::command_line().user_args()); }

std::string DevSwitches::get_str(std::string_view name, std::string_view fallback) const {
  auto v = _line.last(name);
  return v ? *v : std::string(fallback);
}

int DevSwitches::get_int(std::string_view name, int fallback) const {
  auto v = _line.last(name);
  if (!v) return fallback;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  if (v->empty() || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
    bad_value(name, *v);
    return fallback;
  }
  return static_cast<int>(n);
}

double DevSwitches::get_real(std::string_view name, double fallback) const {
  auto v = _line.last(name);
  if (!v) return fallback;
  char* end = nullptr;
  const double d = std::strtod(v->c_str(), &end);
  if (v->empty() || *end != '\0' || !std::isfinite(d)) {
    bad_value(name, *v);
    return fallback;
  }
  return d;
}

}  // namespace client::debug
