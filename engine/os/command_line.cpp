/*
 * Sorts the program's arguments into switches, positional arguments and user arguments, and
 * answers queries on them by linear search. Both constructors funnel into parse, which fills the
 * lists once. command_line() returns the line of the innermost living CommandLineOverride, or else
 * one process-wide object that set_command_line replaces.
 */
#include "engine/os/command_line.h"

#include "engine/core/log.h"

namespace engine {
namespace {
const CommandLine* g_override = nullptr;

CommandLine& process_line() {
  static CommandLine line;
  return line;
}
}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null argv gives an empty line. A null entry becomes an empty string, so the arguments after
  // it keep their places.
  if (argv) {
    if (argc > 0 && argv[0]) _program = argv[0];
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  }
  parse(args);
}

CommandLine::CommandLine(const std::vector<std::string>& args, std::string program) : _program(std::move(program)) {
  parse(args);
}

void CommandLine::parse(const std::vector<std::string>& args) {
  bool user = false;
  for (const std::string& arg : args) {
    if (user) {
      _user_args.push_back(arg);
      continue;
    }
    if (arg == "--") {
      user = true;
      continue;
    }
    _arguments.push_back(arg);
    // The size test sends "" and a lone "-" to the positional list.
    if (arg.size() < 2 || arg[0] != '-') {
      _positional.push_back(arg);
      continue;
    }
    const size_t start = arg.find_first_not_of('-');
    const std::string_view body = start == std::string::npos ? std::string_view() : std::string_view(arg).substr(start);
    const size_t eq = body.find('=');
    // "--a=b=c" gives name "a" and value "b=c"; "--a=" gives an empty value, not "1". "---" and
    // "--=x" leave no name: they are logged and get no switch, but stay in _arguments.
    const std::string_view name = body.substr(0, eq);
    if (name.empty()) {
      log_warning("[CommandLine] Argument ignored: \"" + arg.substr(0, 64) + "\"");
      continue;
    }
    _switches.push_back({std::string(name), eq == std::string_view::npos ? "1" : std::string(body.substr(eq + 1))});
  }
}

bool CommandLine::has(std::string_view name) const {
  for (const auto& s : _switches)
    if (s.name == name) return true;
  return false;
}

std::vector<std::string> CommandLine::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& s : _switches)
    if (s.name == name) out.push_back(s.value);
  return out;
}

std::optional<std::string> CommandLine::first(std::string_view name) const {
  for (const auto& s : _switches)
    if (s.name == name) return s.value;
  return std::nullopt;
}

std::optional<std::string> CommandLine::last(std::string_view name) const {
  for (auto it = _switches.rbegin(); it != _switches.rend(); ++it)
    if (it->name == name) return it->value;
  return std::nullopt;
}

const CommandLine& command_line() { return g_override ? *g_override : process_line(); }
// Assigns into the same object, so references from command_line() see the new contents. A living
// override still hides it.
void set_command_line(CommandLine line) { process_line() = std::move(line); }

CommandLineOverride::CommandLineOverride(CommandLine line) : _line(std::move(line)), _previous(g_override) {
  // Points into this object, so overrides must end in reverse order of their creation.
  g_override = &_line;
}
CommandLineOverride::~CommandLineOverride() { g_override = _previous; }

}  // namespace engine
