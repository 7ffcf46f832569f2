/*
 * Starts a scene, waits a fixed time and reports what came of it on one line of standard output.
 * register_boot_probe turns the command-line switches into Options and adds a BootProbe under the
 * root; _enter_tree defers the scene change, _process counts the wait, and _report prints,
 * captures if asked and calls finish.
 */
#include "client/dev/entry/boot_probe.h"

#include <cstdio>
#include <memory>

#include "client/debug/dev_switches.h"
#include "client/debug/dev_tools.h"
#include "client/debug/frame_capture.h"
#include "client/ui/router/ui_router.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client::dev {

std::string boot_probe_line(const std::string& scene_path, bool new_mobile_hud) {
  return "BOOT_PROBE scene=" + (scene_path.empty() ? std::string("<nenhuma>") : scene_path) +
         " new_mobile_hud=" + (new_mobile_hud ? "true" : "false");
}

BootProbe::BootProbe(Options options) : engine::Node("BootProbe"), _o(std::move(options)) {
  set_process_mode(engine::ProcessMode::Always);
}

void BootProbe::_enter_tree() {
  // At the first idle moment, so the start-up has finished adding its
  // services first.
  engine::call_deferred([self = engine::Ref<BootProbe>(this)] {
    // The call runs later, when the probe may be gone, so the reference is checked before use.
    if (!self || self->_o.main_scene.empty()) return;
    self->get_tree()->change_scene(self->_o.main_scene);
  });
}

void BootProbe::_process(double) {
  if (_reported) return;
  // Unscaled time keeps the wait the same length when the game's time scale changes.
  _waited += get_tree()->get_unscaled_delta_time();
  if (_waited >= WAIT_S) _report();
}

void BootProbe::_report() {
  // Set first, because a capture may still be pending on later frames and _process must not report
  // twice.
  _reported = true;
  engine::SceneTree* tree = get_tree();
  const std::string scene = tree->current_scene() ? tree->current_scene_path() : std::string();
  bool hud = false;
  if (_o.new_mobile_hud) hud = _o.new_mobile_hud();
  else if (auto* router = engine::services::get<UIRouter>()) hud = router->new_mobile_hud;
  std::printf("%s\n", boot_probe_line(scene, hud).c_str());
  std::fflush(stdout);
  // Copied so that the capture callback holds its own finish and does not need this node to be
  // alive.
  auto finish = _o.finish;
  if (_o.shot.empty() || !_o.capture) {
    if (!_o.shot.empty()) engine::log_error("[BootProbe] sem janela para a imagem " + _o.shot);
    if (finish) finish(0);
    return;
  }
  _o.capture(_o.shot, [finish] {
    if (finish) finish(0);
  });
}

void register_boot_probe(debug::DevTools& tools) {
  // Drawn: the image is the window's.
  tools.add({BOOT_PROBE_TOOL, BOOT_PROBE_SCRIPT, true, [](debug::DevToolRun& run) {
               engine::App& app = run.app();
               BootProbe::Options o;
               o.main_scene = run.switches().get_str("main-scene", app.tree().main_scene());
               o.shot = run.switches().get_str("shot");
               if (app.renderer()) {
                 // Lives with the probe's run: the tool's holder outlives the loop.
                 auto capture = std::make_shared<std::unique_ptr<debug::FrameCapture>>();
                 // std::function needs a copyable callable, so the move-only capture pointer sits
                 // in a shared holder that the lambda's copies have in common.
                 o.capture = [&app, capture](const std::string& path, std::function<void()> done) {
                   *capture = std::make_unique<debug::FrameCapture>(app);
                   (*capture)->capture(path, [done](bool ok, const std::string& where) {
                     if (!ok) engine::log_error("[BootProbe] imagem não salva: " + where);
                     done();
                   });
                 };
               }
               o.finish = [&run](int code) { run.finish(code); };
               // Only logged: the probe is still added, changes no scene, and reports and finishes
               // after the wait.
               if (o.main_scene.empty()) engine::log_error("[BootProbe] sem cena principal configurada");
               app.tree().get_root()->add_child(std::make_unique<BootProbe>(std::move(o)));
             }});
}

}  // namespace client::dev
