/*
 * Reads the scene and tool switches once, then answers from them at each step of startup.
 * configure looks a tool up in the runner's own table, so it has to run before install moves that
 * table into the tree. start_tool uses the installed table, or the tree's state when install was
 * not called.
 */
#include "client/debug/dev_runner.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/os/command_line.h"

namespace client::debug {

DevRunner::DevRunner(const engine::CommandLine& line, bool dev_build)
    : _dev_build(dev_build), _switches(line.user_args()) {
  auto scene = line.last("scene");
  auto tool = line.last("run");
  // Leaving _scene and _tool empty is what disables the switches, since the later steps test them
  // first.
  if (!dev_build) {
    if (scene || tool)
      engine::log_line("[DevRunner] --scene= e --run= só valem numa versão de desenvolvimento; iniciando o jogo");
    return;
  }
  _scene = std::move(scene);
  _tool = std::move(tool);
}

void DevRunner::configure(engine::AppConfig& config) const {
  if (!_tool) return;
  const DevTool* t = _tools->find(*_tool);
  // An unknown name goes headless as well, because start_tool will only report it and quit.
  if (t && t->window) return;
  config.headless = true;
  // Not overwritten: the caller's choice stands.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void DevRunner::install(engine::App& app) {
  _installed = &app.tree().add_state(std::move(_tools));
  // A fresh empty table keeps tools() valid, but start_tool does not look at tools added to it.
  _tools = std::make_unique<DevTools>();
}

std::string DevRunner::first_scene(const engine::SceneRegistry& registry, const std::string& game_scene) const {
  if (!_scene) return game_scene;
  if (registry.has(*_scene)) return *_scene;
  engine::log_error("[DevRunner] cena de desenvolvimento não registrada: " + *_scene + "; abrindo " + game_scene);
  return game_scene;
}

bool DevRunner::start_tool(engine::App& app) {
  if (!_tool) return false;
  DevTools& table = _installed ? *_installed : app.tree().state<DevTools>();
  const DevTool* t = table.find(*_tool);
  if (!t || !t->start) {
    std::string known;
    for (const std::string& n : table.names()) known += (known.empty() ? "" : ", ") + n;
    engine::log_error("[DevRunner] ferramenta desconhecida: " + *_tool + "; conhecidas: " +
                      (known.empty() ? "(nenhuma)" : known));
    app.request_quit(UNKNOWN_TOOL);
    return true;
  }
  engine::log_line("[DevRunner] " + t->name + " (" + t->script + ")");
  _run = std::make_unique<DevToolRun>(app, _switches);
  t->start(*_run);
  return true;
}

}  // namespace client::debug
