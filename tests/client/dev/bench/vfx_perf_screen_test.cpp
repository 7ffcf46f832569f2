// The effect bench in the real window on software GL, with the real hub and
// recipes over the shipped data: each crowd scenario pictured half way
// (the burst, the twenty-player crowd, sixty live effects, the night's
// burst and crowd), the green hunt counting the drawn frame, and the
// passive check's four pictures of the mark over the hero.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/dev/bench/vfx_perf_bench.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/vfx/vfx_budget.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/offscreen_shot.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::dev::test {
namespace {

// Opens a real window, runs the bench in it as the current scene and judges the PNG files it
// wrote, loaded back from disk. SetUp mounts the data, opens the window and only then adds the
// services; TearDown undoes this in an order that keeps each service alive while nodes may use it.
// run() steps frames until the bench reports an exit code or the time is up, and returns what was
// printed. The two colours, written as RGBA, are the squares of the ground that a daylight picture
// must show.
constexpr uint32_t GROUND_EVEN = 0x335c33ff, GROUND_ODD = 0x386338ff;

// The client and the recipes are plain members, and their guards are optionals filled in SetUp, so
// that TearDown can end them at a chosen moment rather than in member order.
class VfxPerfScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init());
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({1280, 720}, &why)) {
      // TearDown runs after a skip as well; the null pointer tells it that there is no tree to
      // empty.
      screen.reset();
      GTEST_SKIP() << why;
    }
    engine::SceneTree& tree = screen->tree();
    net_guard.emplace(&net);
    recipes_guard.emplace(&recipes);
    engine::services::add(tree, std::make_unique<GameSession>());
    engine::services::add(tree, std::make_unique<HUDManager>());
    hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
  }
  void TearDown() override {
    // Nodes go first, while the window, the client and the recipes they may use are all still
    // there; then the window, then the guards.
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    net_guard.reset();
    recipes_guard.reset();
    // The budget is state shared by the whole process, so it is switched on again for whatever
    // test runs next.
    VfxBudget::state().enabled = true;
    // Calls still queued could reach nodes freed above, so they are dropped rather than run.
    engine::clear_deferred();
    engine::vfs::deinit();
  }
  // Runs the bench as the current scene until it ends; its printed lines.
  std::vector<std::string> run(std::vector<std::string> args, double most_s) {
    auto made = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    made->finish = [this](int c) { code = c; };
    // The tree takes ownership on the next line; this pointer stays good for reading results
    // because the bench remains the current scene until TearDown.
    bench = made.get();
    screen->tree().change_scene_to_node(std::move(made));
    ::testing::internal::CaptureStdout();
    // Steps of 0.05 s, so a limit of 40 is about 800 frames. The code is not cleared here: a
    // second call in the same test would stop before its first frame.
    for (double t = 0; t < most_s && !code; t += 0.05) screen->frames(1, 0.05);
    std::istringstream in(::testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static std::optional<engine::Image> load(const std::string& path) {
    auto bytes = engine::files::read_all(path);
    // A picture that was never written gives no value, so the caller's ASSERT fails there instead
    // of reading an empty image.
    if (!bytes) return std::nullopt;
    return engine::Image::decode(*bytes, path);
  }

  engine::test::ScopedTempDir tmp{"vfx-perf-screen"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  std::unique_ptr<engine::test::ScreenTest> screen;
  NetworkClient net{NetConfig{}};
  CombatRecipesFx recipes;
  std::optional<engine::services::Scoped<NetworkClient>> net_guard;
  std::optional<engine::services::Scoped<CombatRecipes>> recipes_guard;
  SkillFeedback* hub = nullptr;
  VfxPerfBench* bench = nullptr;
  std::optional<int> code;
};

TEST_F(VfxPerfScreen, EachScenarioIsPicturedHalfWayAndTheHuntCountsTheDrawnFrame) {
  const std::string shots = engine::test::OffscreenShot::output_dir();
  const std::vector<std::string> lines = run({"mode=scen", "secs=1", "seed=7", "shots=" + shots, "dbg"}, 40);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(bench->results().size(), 5u);
  int hunts = 0;
  // Adds 1 for each line that begins with the count; the BISECT lines of the same hunt are left
  // out.
  for (const std::string& l : lines) hunts += l.rfind("DBG green_samples=", 0) == 0;
  EXPECT_EQ(hunts, 5) << "one count a scenario";

  struct Shot {
    std::string name;
    bool night;
  };
  const Shot list[] = {{"rajada_1jog", false},
                       {"mmo_20jog_20mob_dot", false},
                       {"fx60_simultaneos", false},
                       {"noite_luzes_rajada", true},
                       {"mmo_20jog_20mob_dot_noite", true}};
  for (const Shot& s : list) {
    SCOPED_TRACE(s.name);
    const auto img = load(shots + "/" + vfxperf::scenario_shot(s.name, ""));
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->width(), 1280);
    ASSERT_EQ(img->height(), 720);
    // The commonest colour in the top left corner, away from the hero and the crowd at the centre,
    // stands for the bare ground.
    const uint32_t ground = engine::test::dominant_colour(*img, {0, 0, 200, 120});
    // Either square may be the commoner one in that corner. By night the exact colour is not
    // fixed, only the green channel: it must fall below 0x5c - 20, that is 92 - 20 = 72.
    if (!s.night)
      EXPECT_TRUE(ground == GROUND_EVEN || ground == GROUND_ODD) << std::hex << ground << ": the checkered ground";
    else
      EXPECT_LT((ground >> 16 & 0xff), (GROUND_EVEN >> 16 & 0xff) - 20) << std::hex << ground << ": the night darkens it";
    // The hero, the goblins and the effects stand out of the ground around the centre.
    EXPECT_GT(engine::test::count_unlike(*img, {340, 160, 600, 400}, ground, 40), 2000);
  }
}

TEST_F(VfxPerfScreen, ThePassiveCheckPicturesTheGoldenMarkOverTheHero) {
  const std::string shots = engine::test::OffscreenShot::output_dir() + "/vfx_perf_passive";
  const std::vector<std::string> lines = run({"passivetest=none", "shots=" + shots}, 6);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("PASSIVE_MARK nodes=3 part=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "PASSIVE_MARK_visible_after=false");
  int gold_first = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto img = load(shots + "/passive_" + std::to_string(i) + ".png");
    ASSERT_TRUE(img.has_value());
    // Above the hero at the centre (zoom 2: 30 px up is 60 on screen).
    const int gold = engine::test::count_colour(*img, {540, 200, 200, 200}, 0xffd24aff, 70);
    // Only the first picture is measured for gold; the other three have to exist and decode, since
    // the burst may have faded by then.
    if (i == 0) gold_first = gold;
  }
  EXPECT_GT(gold_first, 50) << "the burst's first frames are golden";
}

}  // namespace
}  // namespace client::dev::test
