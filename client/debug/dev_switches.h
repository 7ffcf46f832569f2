#pragma once
// A developer scene's own switches: the user arguments of the command line
// (after "--"), read by the command line's own rule with or without leading
// dashes; the last occurrence of a switch wins.
#include <string>
#include <string_view>
#include <vector>

#include "engine/os/command_line.h"

namespace client::debug {

class DevSwitches {
 public:
  DevSwitches() = default;
  explicit DevSwitches(const std::vector<std::string>& user_args);
  // The process's user arguments.
  static DevSwitches from_command_line();

  bool has(std::string_view name) const { return _line.has(name); }
  std::string get_str(std::string_view name, std::string_view fallback = "") const;
  // A value that is not a number, or not whole for get_int, gives the
  // fallback with one warning naming the switch.
  int get_int(std::string_view name, int fallback) const;
  double get_real(std::string_view name, double fallback) const;
  const std::vector<engine::CommandLine::Switch>& all() const { return _line.switches(); }

 private:
  engine::CommandLine _line;
};

}  // namespace client::debug
