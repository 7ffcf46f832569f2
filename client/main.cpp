/*
 * Starts the application, runs it until its loop ends and returns that loop's code, or 1 when
 * starting fails; a missing data folder only brings a warning.
 */
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"

int main(int argc, char** argv) {
  engine::set_command_line(engine::CommandLine(argc, argv));
  const auto& cl = engine::command_line();

  engine::AppConfig config;
  config.headless = cl.has("headless");
  engine::App app(config);
  if (!app.init()) return 1;
  if (!engine::vfs::init()) engine::log_warning("[Quintarra] pasta de dados não encontrada; seguindo sem ela");
  engine::log_line("[Quintarra] iniciado");
  int code = app.run();
  engine::vfs::deinit();
  engine::log_line("[Quintarra] encerrado");
  return code;
}
