// --scene= and --run=: the scene asked for, or the game's with one error;
// a tool as the main loop, its code held to 0..255; an unknown tool lists
// the known ones and ends with 2; a release build ignores both with a line.
#include <gtest/gtest.h>

#include "client/debug/dev_runner.h"
#include "client/debug/dev_switches.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/os/command_line.h"

namespace client::debug::test {
namespace {

// Exercises the start-up choice between a scene and a tool. A runner takes the command line and a
// developer flag, offers a first scene, adjusts the app's configuration and, once installed in an
// app, runs the named tool as its main loop. Tools have to be added before start_tool, which looks
// the name up, and the code passed to finish becomes the result of app.run().
constexpr const char* GAME = "scenes/hud/login_screen";

// Gives the test apps a configuration that opens no window, whatever the runner under test decides
// for its own.
engine::AppConfig headless() {
  engine::AppConfig c;
  c.headless = true;
  return c;
}

TEST(DevRunner, StartsARegisteredSceneElseTheGameWithOneError) {
  engine::SceneRegistry registry;
  registry.add("scripts/world/tile_recipe_gallery", [] { return std::make_unique<engine::Node>(); });
  struct Case {
    std::vector<std::string> args;
    bool dev;
    const char* first;
    int errors;
    int lines;
  };
  // With two --scene switches the last one counts, and the unregistered "a" before it raises no
  // error. A release build logs a single line even when both switches are given.
  const Case cases[] = {
      {{"--scene=scripts/world/tile_recipe_gallery"}, true, "scripts/world/tile_recipe_gallery", 0, 0},
      {{"--scene=a", "--scene=scripts/world/tile_recipe_gallery"}, true, "scripts/world/tile_recipe_gallery", 0, 0},
      {{"--scene=scripts/world/nowhere"}, true, GAME, 1, 0},
      {{}, true, GAME, 0, 0},
      {{"--scene=scripts/world/tile_recipe_gallery"}, false, GAME, 0, 1},
      {{"--scene=scripts/world/tile_recipe_gallery", "--run=x"}, false, GAME, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.args.empty() ? "(none)" : c.args.front()) << (c.dev ? " dev" : " release"));
    // Created before the runner, so lines logged during its construction are counted too.
    engine::LogCapture logs;
    DevRunner runner(engine::CommandLine(c.args), c.dev);
    EXPECT_EQ(runner.first_scene(registry, GAME), c.first);
    int errors = 0, lines = 0;
    // Picks the counter by level: errors go to one, anything else to the other.
    for (const auto& e : logs.entries()) (e.level == engine::LogLevel::Error ? errors : lines)++;
    EXPECT_EQ(errors, c.errors) << logs.joined();
    EXPECT_EQ(lines, c.lines) << logs.joined();
    if (!c.dev) EXPECT_FALSE(runner.tool());
  }
}

TEST(DevRunner, RunsAToolAsTheMainLoopAndReturnsItsCodeHeldToAByte) {
  struct Case {
    const char* tool;
    int code;
    int exit;
  };
  // Codes are clamped, not wrapped: 300 gives 255 and not 44, and -5 gives 0 and not 251.
  const Case cases[] = {{"ok", 0, 0}, {"fails", 1, 1}, {"big", 300, 255}, {"negative", -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    // What follows the bare "--" belongs to the tool, so --secs reaches its switches and --run
    // does not have to.
    DevRunner runner(engine::CommandLine({std::string("--run=") + c.tool, "--", "--secs=3"}), true);
    // The tools write to this by reference, so it has to live until app.run() returns.
    double secs_seen = 0;
    // All four tools are added in each round, so the runner has to pick by name and not just take
    // the one present.
    for (const Case& row : cases)
      runner.tools().add({row.tool, std::string("scripts/world/") + row.tool, false, [&secs_seen, code = row.code](DevToolRun& run) {
                            secs_seen = run.switches().get_real("secs", 0);
                            run.finish(code);
                          }});
    engine::AppConfig config;
    // The configuration is checked on its own; the app below is built from a separate one.
    runner.configure(config);
    EXPECT_TRUE(config.headless) << "a tool without a window runs headless";
    engine::App app(headless());
    runner.install(app);
    EXPECT_EQ(app.tree().state<DevTools>().size(), 4u) << "the table lives in the tree";
    EXPECT_TRUE(runner.start_tool(app));
    EXPECT_EQ(app.run(), c.exit);
    EXPECT_DOUBLE_EQ(secs_seen, 3.0) << "the tool reads the user arguments";
  }
}

TEST(DevRunner, AToolFinishingOnALaterFrameEndsTheLoopThen) {
  DevRunner runner(engine::CommandLine({"--run=later"}), true);
  int frames = 0;
  // The callback returns without calling finish, so the loop keeps running until the node it adds
  // does so.
  runner.tools().add({"later", "scripts/debug/later", false, [&frames](DevToolRun& run) {
                        // A local struct cannot see the enclosing variables, so it carries
                        // pointers to the run and the counter.
                        struct Counter : engine::Node {
                          DevToolRun* run = nullptr;
                          int* frames = nullptr;
                          void _process(double) override {
                            // Counts first, then compares, so finish is called in the third frame;
                            // the frame count at the end shows that no fourth one followed.
                            if (++*frames == 3) run->finish(7);
                          }
                        };
                        auto n = std::make_unique<Counter>();
                        // The pointers are set before the node is handed to the tree, since n is
                        // empty after the move.
                        n->run = &run;
                        n->frames = &frames;
                        run.app().tree().get_root()->add_child(std::move(n));
                      }});
  engine::App app(headless());
  runner.install(app);
  ASSERT_TRUE(runner.start_tool(app));
  EXPECT_EQ(app.run(), 7);
  EXPECT_EQ(frames, 3);
}

TEST(DevRunner, AnUnknownToolNamesTheKnownOnesAndEndsWithTwo) {
  DevRunner runner(engine::CommandLine({"--run=nope"}), true);
  runner.tools().add({"tileset_grid_export", "scripts/world/tileset_catalog_preview", false, [](DevToolRun& r) { r.finish(0); }});
  runner.tools().add({"draft_check", "scripts/debug/draft_check", false, [](DevToolRun& r) { r.finish(0); }});
  engine::App app(headless());
  runner.install(app);
  engine::LogCapture logs;
  // An unknown name still starts the loop, which then ends with the error code; a false here would
  // mean that no tool was asked for.
  ASSERT_TRUE(runner.start_tool(app));
  EXPECT_EQ(app.run(), DevRunner::UNKNOWN_TOOL);
  EXPECT_TRUE(logs.contains("nope")) << logs.joined();
  // The names come sorted, not in the order they were added.
  EXPECT_TRUE(logs.contains("draft_check, tileset_grid_export")) << logs.joined();
}

TEST(DevRunner, ATableRowAddedAgainReplacesTheEarlierAndAWindowToolIsNotHeadless) {
  DevRunner runner(engine::CommandLine({"--run=shots"}), true);
  // The callbacks stay empty because no tool is started here; the rows differ in script and in the
  // window flag.
  runner.tools().add({"shots", "a", false, {}});
  runner.tools().add({"shots", "b", true, {}});
  ASSERT_EQ(runner.tools().size(), 1u);
  EXPECT_EQ(runner.tools().find("shots")->script, "b");
  engine::AppConfig config;
  runner.configure(config);
  // The replacing row asks for a window; had the first row survived, this would be true.
  EXPECT_FALSE(config.headless);
  DevRunner none(engine::CommandLine(std::vector<std::string>{}), true);
  engine::AppConfig plain;
  none.configure(plain);
  EXPECT_FALSE(plain.headless) << "no tool: the game's own choice";
}

}  // namespace
}  // namespace client::debug::test
