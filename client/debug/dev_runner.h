#pragma once
// How the program starts a developer scene or tool instead of the game.
// main asks it, in order: whether to run headless (before the app opens),
// which scene comes first, and to start the tool. In a build that is not a
// development build both switches are ignored with one line.
#include <memory>
#include <optional>
#include <string>

#include "client/debug/dev_switches.h"
#include "client/debug/dev_tools.h"

namespace engine {
class App;
class CommandLine;
class SceneRegistry;
struct AppConfig;
}  // namespace engine

namespace client::debug {

class DevRunner {
 public:
  DevRunner(const engine::CommandLine& line, bool dev_build);

  // The table the tools register into before the app exists (main fills it,
  // so the window question can be answered before App::init).
  DevTools& tools() { return *_tools; }
  bool dev_build() const { return _dev_build; }
  const std::optional<std::string>& scene() const { return _scene; }
  const std::optional<std::string>& tool() const { return _tool; }

  // A tool that asks for no window runs headless with a silent audio driver.
  void configure(engine::AppConfig& config) const;
  // Hands the tool table to the app's tree (tree.state<DevTools>()).
  void install(engine::App& app);
  // `--scene=` when registered, else `game_scene` (an unregistered path
  // logged once).
  std::string first_scene(const engine::SceneRegistry& registry, const std::string& game_scene) const;
  // Starts the asked tool (the runner must outlive the app's loop); an unknown name prints the known ones and ends
  // the program with 2. False when no tool was asked.
  bool start_tool(engine::App& app);

  static constexpr int UNKNOWN_TOOL = 2;

 private:
  bool _dev_build;
  std::optional<std::string> _scene;
  std::optional<std::string> _tool;
  std::unique_ptr<DevTools> _tools = std::make_unique<DevTools>();
  DevTools* _installed = nullptr;
  DevSwitches _switches;
  // Lives as long as the runner (main's): a tool may finish from a later frame.
  std::unique_ptr<DevToolRun> _run;
};

}  // namespace client::debug
