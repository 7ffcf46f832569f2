#include "client/vfx/vfx_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/vfx/vfx_shaders.h"
#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"

namespace client::test {
namespace {

// A program that fails to build only shows as an effect that draws nothing,
// so every one is compiled on desktop GL and on GLES.
TEST(VfxPrograms, EveryEffectProgramCompilesOnBothContextKinds) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  vfx_programs::ensure();
  const auto paths = vfx_programs::paths();
  for (const auto& contract : vfx_shaders::CONTRACT) {
    SCOPED_TRACE(std::string(contract.path));
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::string(contract.path)), paths.end());
  }
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL core");
    engine::GlWindow window;
    std::string why;
    if (!window.open({16, 16, true, gles, "vfx"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    if (window.is_gles() != gles) continue;
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.init(&why)) << why;
    engine::LogCapture logs;
    const auto failed = renderer.compile_all_programs();
    for (const std::string& p : paths) {
      SCOPED_TRACE(p);
      EXPECT_EQ(std::count(failed.begin(), failed.end(), p), 0) << logs.joined();
    }
  }
}

}  // namespace
}  // namespace client::test
