#pragma once
// The offscreen window and renderer a frame bench draws through, opened as
// the app opens them (software GL on its capped threads); a machine without
// GL skips the bench with the reason.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/core/math.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace bench {

struct OffscreenGl {
  engine::GlWindow window;
  std::unique_ptr<engine::Renderer> renderer;

  bool open(benchmark::State& state, engine::Vector2i size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::limit_software_raster_threads();
    std::string why;
    if (!window.open({size.x, size.y, true, false, "bench"}, &why)) {
      state.SkipWithError(("no GL window: " + why).c_str());
      return false;
    }
    renderer = std::make_unique<engine::Renderer>();
    if (!renderer->init(&why)) {
      state.SkipWithError(("no renderer: " + why).c_str());
      return false;
    }
    return true;
  }
  ~OffscreenGl() {
    if (renderer) renderer->shutdown();
  }
};

}  // namespace bench
