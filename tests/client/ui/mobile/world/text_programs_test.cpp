#include "client/ui/mobile/world/text_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"

namespace client::test {
namespace {

// A program that fails to build draws the numbers plain (or the glow not at
// all) with one log line, so both are compiled on desktop GL and on GLES.
TEST(TextPrograms, BothCompileOnBothContextKinds) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  text_programs::ensure();
  for (const std::string& p : text_programs::paths()) EXPECT_TRUE(engine::ShaderRegistry::shared().has(p)) << p;
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL core");
    engine::GlWindow window;
    std::string why;
    if (!window.open({16, 16, true, gles, "text"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    if (window.is_gles() != gles) continue;
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.init(&why)) << why;
    engine::LogCapture logs;
    const auto failed = renderer.compile_all_programs();
    for (const std::string& p : text_programs::paths()) {
      SCOPED_TRACE(p);
      EXPECT_EQ(std::count(failed.begin(), failed.end(), p), 0) << logs.joined();
    }
  }
}

}  // namespace
}  // namespace client::test
