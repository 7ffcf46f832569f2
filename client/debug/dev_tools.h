#pragma once
// The developer tools a `--run=<name>` may start in place of the game's main
// loop. Kept as a state of the tree (tree.state<DevTools>()); nothing in the
// game's menus reaches it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class App;
}

namespace client::debug {

class DevSwitches;

// What a running tool holds: the app, its switches and the way out. A tool
// that works in one go calls finish() before it returns; one that needs
// frames calls it later (from a node, a capture callback).
class DevToolRun {
 public:
  DevToolRun(engine::App& app, const DevSwitches& switches) : _app(app), _switches(switches) {}
  engine::App& app() { return _app; }
  const DevSwitches& switches() const { return _switches; }
  // Ends the program with `code` held to 0..255 (a process's exit status).
  void finish(int code);
  static int exit_status(int code) { return code < 0 ? 0 : code > 255 ? 255 : code; }

 private:
  engine::App& _app;
  const DevSwitches& _switches;
};

struct DevTool {
  std::string name;    // the short name after --run=
  std::string script;  // its identity among the developer scenes
  bool window = false;  // runs headless unless it needs drawn frames
  std::function<void(DevToolRun&)> start;
};

class DevTools {
 public:
  // A name added again replaces its row.
  void add(DevTool tool);
  const DevTool* find(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  size_t size() const { return _tools.size(); }

 private:
  std::vector<DevTool> _tools;
};

}  // namespace client::debug
