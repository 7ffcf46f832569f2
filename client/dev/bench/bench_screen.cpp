#include "client/dev/bench/bench_screen.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/io/image.h"
#include "engine/render/renderer.h"

namespace client::dev::bench {
namespace {

class AppScreen : public BenchScreen {
 public:
  explicit AppScreen(engine::App& app) : _app(app) {}
  ~AppScreen() override {
    *_alive = false;
    _unhook();
  }

  void next_frame(Got got) override {
    _waiting.push_back(std::move(got));
    if (_hooked) return;
    // While hooked every frame is drawn whole: held only as long as needed,
    // so the frames measured between reads are the app's usual ones.
    _previous = _app.on_draw;
    _app.on_draw = [this](int w, int h) { _on_frame(w, h); };
    _hooked = true;
  }

 private:
  void _on_frame(int w, int h) {
    if (_previous) _previous(w, h);
    if (_waiting.empty()) return;
    std::vector<Got> waiting = std::move(_waiting);
    _waiting.clear();
    engine::Image frame;
    engine::Renderer* r = _app.renderer();
    const bool ok = r && r->read_pixels(frame) && !frame.empty();
    // Unhooked after the frame: the hook is the function running now.
    engine::call_deferred([this, alive = _alive] {
      if (*alive && _waiting.empty()) _unhook();
    });
    for (Got& g : waiting)
      if (g) g(ok ? &frame : nullptr);
  }
  void _unhook() {
    if (!_hooked) return;
    _app.on_draw = std::move(_previous);
    _previous = nullptr;
    _hooked = false;
  }

  engine::App& _app;
  std::function<void(int, int)> _previous;
  std::vector<Got> _waiting;
  bool _hooked = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<BenchScreen> app_screen(engine::App* app) {
  if (!app || app->headless() || !app->renderer()) return nullptr;
  return std::make_unique<AppScreen>(*app);
}

}  // namespace client::dev::bench
