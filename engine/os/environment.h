#pragma once
// Environment variables, read once into a snapshot on first use, so a value
// never changes under a running client. A value that does not parse counts
// as unset (with one warning per variable): env_int("MMORPG_PORT") is
// nullopt for "abc", "", "12abc" and "1.5". Surrounding blanks are allowed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Environment {
 public:
  Environment() = default;
  // The process's variables now.
  static Environment capture();

  std::optional<std::string> str(std::string_view name) const;
  void set(std::string_view name, std::string_view value);
  void unset(std::string_view name);
  void clear() { _vars.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> _vars;
};

// The snapshot (or the innermost EnvironmentOverride).
const Environment& environment();

std::optional<std::string> env_str(std::string_view name);
std::optional<int64_t> env_int(std::string_view name);
std::optional<double> env_float(std::string_view name);
// "1", "true", "yes", "on" / "0", "false", "no", "off", any case.
std::optional<bool> env_bool(std::string_view name);

// Tests: a copy of the current snapshot (or an empty one) that set/unset
// change, in place of the snapshot for its lifetime. Overrides nest.
class EnvironmentOverride {
 public:
  explicit EnvironmentOverride(bool start_empty = false);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  EnvironmentOverride& set(std::string_view name, std::string_view value);
  EnvironmentOverride& unset(std::string_view name);

 private:
  Environment _env;
  const Environment* _previous;
};

}  // namespace engine
