#pragma once
// The program's arguments. "--name=value" and "-name=value" are switches
// (every leading dash stripped, split at the first "="; a bare "--name"
// means "1"); arguments without a leading dash (and a lone "-") are
// positional; everything after a lone "--" is a user argument, taken as
// written. Every occurrence of a switch is kept in order, so each caller
// takes the first or the last as it needs.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CommandLine {
 public:
  struct Switch {
    std::string name;
    std::string value;
  };

  CommandLine() = default;
  // argv[0] is the program.
  CommandLine(int argc, const char* const* argv);
  // Arguments without the program name.
  explicit CommandLine(const std::vector<std::string>& args, std::string program = "");

  const std::string& program() const { return _program; }
  const std::vector<std::string>& arguments() const { return _arguments; }
  const std::vector<Switch>& switches() const { return _switches; }
  const std::vector<std::string>& positional() const { return _positional; }
  const std::vector<std::string>& user_args() const { return _user_args; }

  bool has(std::string_view name) const;
  std::vector<std::string> values(std::string_view name) const;
  std::optional<std::string> first(std::string_view name) const;
  std::optional<std::string> last(std::string_view name) const;

 private:
  void parse(const std::vector<std::string>& args);

  std::string _program;
  std::vector<std::string> _arguments;  // as given, before "--" included
  std::vector<Switch> _switches;
  std::vector<std::string> _positional;
  std::vector<std::string> _user_args;
};

// The process's command line, set once by main; empty until then.
const CommandLine& command_line();
void set_command_line(CommandLine line);

// Replaces command_line() for its lifetime (tests); overrides nest.
class CommandLineOverride {
 public:
  explicit CommandLineOverride(CommandLine line);
  explicit CommandLineOverride(const std::vector<std::string>& args) : CommandLineOverride(CommandLine(args)) {}
  ~CommandLineOverride();
  CommandLineOverride(const CommandLineOverride&) = delete;
  CommandLineOverride& operator=(const CommandLineOverride&) = delete;

 private:
  CommandLine _line;
  const CommandLine* _previous;
};

}  // namespace engine
