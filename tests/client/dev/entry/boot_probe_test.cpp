// The boot probe: its line, the scene change it makes, the image only when
// asked, the router's choice, and 0 as the exit code whatever it found.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/dev/entry/boot_probe.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client::dev::test {
namespace {

// Checks the printed line as a pure function first, then the probe itself in a tree stepped by
// hand. BootProbeRun replaces the two actions that reach outside, the capture and the exit, with
// ones that only note what they were given. Printed text is gathered across runs, so a test can
// look before the six seconds, after them, and much later.
TEST(BootProbe, LineNamesTheSceneOrNoneAndTheHudChoice) {
  struct Case {
    const char* scene;
    bool hud;
    const char* line;
  };
  const Case cases[] = {
      {"scenes/hud/login_screen", false, "BOOT_PROBE scene=scenes/hud/login_screen new_mobile_hud=false"},
      {"ui/mobile/entry/Login/login_mobile", true, "BOOT_PROBE scene=ui/mobile/entry/Login/login_mobile new_mobile_hud=true"},
      {"", false, "BOOT_PROBE scene=<nenhuma> new_mobile_hud=false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(boot_probe_line(c.scene, c.hud), c.line);
  }
}

struct BootProbeRun : ::testing::Test {
  // Declared before the tree, which keeps a pointer to it, so the registry is destroyed last.
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::SceneTree> tree;
  std::optional<int> code;
  int captures = 0;
  std::string shot_path;
  std::string out;

  void SetUp() override {
    scenes.add("test/first", [] { return std::make_unique<engine::Node>("First"); });
    // Replacing the tree also frees the probe and the services of the old one; the last test calls
    // SetUp again for this.
    tree = std::make_unique<engine::SceneTree>();
    tree->set_scene_registry(&scenes);
  }
  BootProbe::Options options(std::string main_scene, std::string shot = "") {
    BootProbe::Options o;
    o.main_scene = std::move(main_scene);
    o.shot = std::move(shot);
    // Takes no picture: it notes the path and calls done at once, so the probe can go on to its
    // end without a window.
    o.capture = [this](const std::string& path, std::function<void()> done) {
      ++captures;
      shot_path = path;
      done();
    };
    o.finish = [this](int c) { code = c; };
    return o;
  }
  void run(double seconds) {
    ::testing::internal::CaptureStdout();
    // Adding 0.5 rounds to the nearest step, so a product such as 5.8 * 10 that lands just under
    // 58 still gives 58 steps.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) tree->step(0.1);
    out += ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(BootProbeRun, ChangesToTheMainSceneAndReportsAfterSixSeconds) {
  tree->get_root()->add_child(std::make_unique<BootProbe>(options("test/first")));
  // Stops 0.2 s short of the report: the scene has changed already, but nothing is printed. The
  // next 0.4 s reach 6.2 s and cross the limit.
  run(5.8);
  EXPECT_EQ(tree->current_scene_path(), "test/first");
  EXPECT_EQ(out, "");
  EXPECT_FALSE(code);
  run(0.4);
  EXPECT_EQ(out, "BOOT_PROBE scene=test/first new_mobile_hud=false\n");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(captures, 0);  // no --shot=, no image
  // Longer than another whole wait, so a probe that started over would print a second line.
  run(7);
  EXPECT_EQ(out, "BOOT_PROBE scene=test/first new_mobile_hud=false\n");  // once
}

TEST_F(BootProbeRun, AMissingSceneIsPrintedAsNoneAndStillEndsWithZero) {
  tree->get_root()->add_child(std::make_unique<BootProbe>(options("")));
  run(6.1);
  EXPECT_EQ(out, "BOOT_PROBE scene=<nenhuma> new_mobile_hud=false\n");
  EXPECT_EQ(code, 0);
}

TEST_F(BootProbeRun, TheImageIsTakenWhenAskedBeforeTheEnd) {
  tree->get_root()->add_child(std::make_unique<BootProbe>(options("test/first", "/tmp/boot.png")));
  run(6.1);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(shot_path, "/tmp/boot.png");
  EXPECT_EQ(code, 0);
}

TEST_F(BootProbeRun, TheRouterServiceGivesTheHudChoice) {
  struct Case {
    std::vector<std::string> args;
    const char* hud;
  };
  const Case cases[] = {
      {{"--ui=mobile", "--hud=new"}, "true"},
      {{"--ui=desktop"}, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hud);
    // Each case needs a tree without the last case's router and probe, so the setup is run again
    // by hand; out is cleared because run() only appends.
    SetUp();
    out.clear();
    UIRouter::Inputs in;
    in.args = c.args;
    // The stored choice is old in both cases, so the true of the first can come only from its
    // --hud=new argument.
    in.mobile_hud = "old";
    // The router goes in before the probe, so the service is there whenever the probe looks it up.
    engine::services::add(*tree, std::make_unique<UIRouter>(in, &scenes));
    tree->get_root()->add_child(std::make_unique<BootProbe>(options("test/first")));
    run(6.1);
    EXPECT_EQ(out, std::string("BOOT_PROBE scene=test/first new_mobile_hud=") + c.hud + "\n");
  }
}

}  // namespace
}  // namespace client::dev::test
