/*
 * Frees memory once a scene has stayed current for a while. install_scene_settle builds the
 * release and trim steps and ties one SceneSettle to the tree's frame signal, which then drives
 * its small state machine.
 */
#include "client/app/scene_settle.h"

#include <memory>

#include "client/hud/loading/loading_screen.h"
#include "client/lpc/lpc_builder.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/texture_cache.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace client {

SceneSettle::SceneSettle(Steps steps, Clock::time_point start) : _steps(std::move(steps)), _since(start) {}

void SceneSettle::frame(std::string_view scene, bool loading, Clock::time_point now) {
  // While a load lasts this resets on every frame, so the wait counts from its last one. It also
  // re-arms the steps after Done.
  if (scene != _scene || loading) {
    _scene = scene;
    _since = now;
    _step = Step::Waiting;
    return;
  }
  switch (_step) {
    case Step::Waiting:
      if (now - _since < SETTLED) return;
      _step = Step::Released;
      if (_steps.release) {
        // The shift by 20 gives whole MiB, so a release below 1048576 bytes logs as 0.
        const size_t bytes = _steps.release();
        engine::log_line("[Quintarra] cena assentada: " + std::to_string(bytes >> 20) + " MiB de texturas soltas");
      }
      return;
    case Step::Released:
      _step = Step::Done;
      if (_steps.trim) _steps.trim();
      return;
    case Step::Done:
      return;
  }
}

void install_scene_settle(engine::App& app) {
  SceneSettle::Steps steps;
  steps.release = [] { return engine::texture_cache().release_unheld() + LPCBuilder::release_unheld_sheets(); };
#if defined(__GLIBC__)
  steps.trim = [] { malloc_trim(0); };
#endif
  auto settle = std::make_shared<SceneSettle>(std::move(steps), SceneSettle::Clock::now());
  engine::SceneTree& tree = app.tree();
  tree.process_frame.connect(
      [&tree, settle] { settle->frame(tree.current_scene_path(), LoadingScreen::blocking(), SceneSettle::Clock::now()); });
}

}  // namespace client
