/*
 * Answers lookups of environment variables from a map instead of from the live process
 * environment. The typed getters go through parsed, which fetches the text with env_str and hands
 * it to a parser, so an EnvironmentOverride affects them all. Overrides form a chain: each
 * remembers the previous pointer and puts it back on destruction, so they must end in reverse
 * order of creation.
 */
#include "engine/os/environment.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

// Declared outside the namespace: inside it, the name would mean a different variable from the C
// library's.
extern char** environ;

namespace engine {
namespace {
const Environment* g_override = nullptr;

template <typename T>
std::optional<T> parsed(std::string_view name, std::optional<T> (*parse)(std::string_view)) {
  const auto raw = env_str(name);
  if (!raw) return std::nullopt;
  auto v = parse(*raw);
  // The value itself is not logged: it may hold anything.
  if (!v) log_warning_once("env|" + std::string(name), "[Environment] Invalid value ignored in " + std::string(name));
  return v;
}

std::optional<bool> parse_bool(std::string_view text) {
  const std::string t = to_lower_ascii(trim(text));
  if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
  if (t == "0" || t == "false" || t == "no" || t == "off") return false;
  return std::nullopt;
}
}  // namespace

Environment Environment::capture() {
  Environment env;
  for (char** p = environ; p && *p; ++p) {
    const std::string_view entry(*p);
    const size_t eq = entry.find('=');
    // Entries with no "=" or an empty name are skipped. "A=b=c" is stored as "A" with value "b=c".
    // For a duplicate name emplace keeps the first entry.
    if (eq == std::string_view::npos || eq == 0) continue;
    env._vars.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
  return env;
}

std::optional<std::string> Environment::str(std::string_view name) const {
  const auto it = _vars.find(name);
  if (it == _vars.end()) return std::nullopt;
  return it->second;
}

void Environment::set(std::string_view name, std::string_view value) { _vars[std::string(name)] = std::string(value); }

void Environment::unset(std::string_view name) {
  const auto it = _vars.find(name);
  if (it != _vars.end()) _vars.erase(it);
}

const Environment& environment() {
  if (g_override) return *g_override;
  // Captured at the first call that finds no override; later changes to the process environment
  // don't show here.
  static const Environment snapshot = Environment::capture();
  return snapshot;
}

std::optional<std::string> env_str(std::string_view name) { return environment().str(name); }
std::optional<int64_t> env_int(std::string_view name) { return parsed<int64_t>(name, &parse_int64); }
std::optional<double> env_float(std::string_view name) { return parsed<double>(name, &parse_double); }
std::optional<bool> env_bool(std::string_view name) { return parsed<bool>(name, &parse_bool); }

EnvironmentOverride::EnvironmentOverride(bool start_empty) : _previous(g_override) {
  // Must come before g_override is set: afterwards environment() would return this still empty
  // _env, and nothing would be copied.
  if (!start_empty) _env = environment();
  g_override = &_env;
}

EnvironmentOverride::~EnvironmentOverride() { g_override = _previous; }

EnvironmentOverride& EnvironmentOverride::set(std::string_view name, std::string_view value) {
  _env.set(name, value);
  return *this;
}

EnvironmentOverride& EnvironmentOverride::unset(std::string_view name) {
  _env.unset(name);
  return *this;
}

}  // namespace engine
