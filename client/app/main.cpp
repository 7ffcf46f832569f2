#include "client/app/character_dev_tools.h"
#include "client/app/open_art.h"
#include "client/app/scene_settle.h"
#include "client/app/startup.h"
#include "client/debug/dev_runner.h"
#include "client/dev/register_dev_scenes.h"
#include "client/util/data_check.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/platform.h"

#include <string>

namespace {
// The first screen a player sees.
constexpr const char* FIRST_SCENE = "scenes/hud/login_screen";
}  // namespace

int main(int argc, char** argv) {
  engine::set_command_line(engine::CommandLine(argc, argv));
  const auto& cl = engine::command_line();

  // Developer scenes and tools, asked before the window opens: a tool runs
  // headless unless it needs drawn frames.
  client::debug::DevRunner runner(cl, engine::platform().is_dev_build());
  if (runner.dev_build()) {
    client::dev::register_dev_scenes(engine::SceneRegistry::global(), runner.tools());
    client::register_character_dev_tools(runner.tools());
  }

  engine::AppConfig config;
  config.headless = cl.has("headless");
  runner.configure(config);
  engine::App app(config);
  if (!app.init()) return 1;
  if (!engine::vfs::init()) engine::log_warning("[Quintarra] pasta de dados não encontrada; seguindo sem ela");
  client::check_installed_data();
  // Our drawn sheets under the fetched set.
  client::mount_drawn_art();
  // Before start-up: the update packs it mounts go over the set.
  client::mount_open_art();

  client::start(app);
  app.tree().set_main_scene(FIRST_SCENE);
  runner.install(app);
  if (!runner.start_tool(app)) {
    const std::string first = runner.first_scene(engine::SceneRegistry::global(), FIRST_SCENE);
    if (engine::SceneRegistry::global().has(first)) app.tree().change_scene(first);
  }

  client::install_scene_settle(app);

  engine::log_line("[Quintarra] iniciado");
  int code = app.run();
  // Services and scenes go before the file system and the window (the
  // services registry goes with the tree).
  app.tree().get_root()->free_children();
  engine::vfs::deinit();
  engine::log_line("[Quintarra] encerrado");
  return code;
}
