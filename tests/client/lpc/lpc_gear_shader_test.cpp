#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/lpc/lpc_builder.h"
#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"

namespace client::test {
namespace {

// The gear program must build on desktop GL and on GLES (phones); a program
// that failed would only show as gear drawn plain.
TEST(GearShader, CompilesOnBothContextKinds) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  LPCBuilder::material_for("metal_t5", 12, "ember", true, 1.0f);  // registers the program
  ASSERT_TRUE(engine::ShaderRegistry::shared().has(LPCBuilder::GEAR_SHADER));
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL core");
    engine::GlWindow window;
    std::string why;
    if (!window.open({16, 16, true, gles, "gear"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    if (window.is_gles() != gles) continue;
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.init(&why)) << why;
    engine::LogCapture logs;
    const auto failed = renderer.compile_all_programs();
    EXPECT_EQ(std::count(failed.begin(), failed.end(), std::string(LPCBuilder::GEAR_SHADER)), 0) << logs.joined();
  }
}

}  // namespace
}  // namespace client::test
