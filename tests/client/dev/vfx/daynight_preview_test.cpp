// The day-night and weather previews: the hour keys wrap, N jumps between
// noon and 23:00, the lines read as the overlay shows them, the shot lists
// come from the switches; on screen the unattended runs write one picture
// per hour or biome and end with 0, or with 1 when the folder cannot be made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "client/dev/register_dev_scenes.h"
#include "client/dev/stub_loader.h"
#include "client/dev/vfx/daynight_preview.h"
#include "client/dev/vfx/shot_script.h"
#include "client/debug/dev_tools.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/shipped_data.h"

namespace client::dev::test {
namespace {

using namespace env_preview;

TEST(EnvPreviewRules, HourKeysWrapAndNJumps) {
  struct Case {
    double hour, step, want;
  };
  // Hours stay from 0 up to but not including 24: 23.5 + 1 gives 0.5, 0 - 1 gives 23, and 23 + 1
  // gives 0, not 24.
  for (const Case& c : {Case{23.5, 1, 0.5}, {0.5, -1, 23.5}, {12, 1, 13}, {0, -1, 23}, {23, 1, 0}}) {
    SCOPED_TRACE(c.hour);
    EXPECT_DOUBLE_EQ(step_hour(c.hour, c.step), c.want);
  }
  EXPECT_DOUBLE_EQ(night_toggle(false), 23.0) << "by day to the night";
  EXPECT_DOUBLE_EQ(night_toggle(true), 12.0) << "by night to noon";
  EXPECT_EQ(daynight_line(9.5, 0.25), "hora 09.50  noite 0.25   [ ] hora  N noite/dia  O liga/desliga");
  EXPECT_EQ(weather_line("undead"), "clima: undead   [1-9,0 troca bioma]");
  EXPECT_EQ(weather_line(""), "clima:    [1-9,0 troca bioma]");
}

TEST(EnvPreviewRules, ShotListsComeFromTheSwitchesAsWritten) {
  std::vector<std::string> names;
  for (const HourShot& h : hour_shots(DEFAULT_HOURS)) names.push_back("h" + h.text + ".png");
  EXPECT_EQ(names, (std::vector<std::string>{"h12.png", "h19.png", "h22.png", "h3.png"}));
  engine::LogCapture logs;
  // Five entries, two kept. "noon" and "24x" each warn, since leading digits do not make a number,
  // and the empty entry is dropped without a warning.
  const std::vector<HourShot> odd = hour_shots("6.5,noon,03,,24x");
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].text, "6.5");
  EXPECT_DOUBLE_EQ(odd[0].hour, 6.5);
  EXPECT_EQ(odd[1].text, "03") << "the name keeps the text as written";
  EXPECT_DOUBLE_EQ(odd[1].hour, 3);
  int warnings = 0;
  for (const auto& e : logs.entries()) warnings += e.text.find("--hours") != std::string::npos;
  EXPECT_EQ(warnings, 2) << "one per entry that is not a number";

  // An empty switch means the full set of ten biomes; a given list keeps its own order.
  EXPECT_EQ(biome_shots("").size(), 10u);
  EXPECT_EQ(biome_shots("winter,undead"), (std::vector<std::string>{"winter", "undead"}));
  struct Key {
    int code;
    std::optional<std::string> biome;
  };
  // '0' stands for the tenth biome, after '9'. Keys that are not digits give an empty optional,
  // which differs from an empty biome name.
  for (const Key& k : {Key{'1', "spring"}, {'4', "winter"}, {'9', "sea"}, {'0', "undead"}, {'a', {}}, {'-', {}}}) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(biome_for_key(k.code), k.biome);
  }
}

// The real window over the shipped data, the scene as the program's main
// scene; a run ends through `finish`.
class EnvPreviewScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = engine::test::shipped_data_dir();
    if (data.empty()) GTEST_SKIP() << "no shipped data";
    ASSERT_TRUE(engine::vfs::init(data));
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({1280, 720}, &why)) {
      screen.reset();
      GTEST_SKIP() << why;
    }
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::vfs::deinit();
  }
  template <class Scene>
  Scene* show(std::vector<std::string> args) {
    auto scene = std::make_unique<Scene>(debug::DevSwitches(args));
    Scene* s = scene.get();
    s->finish = [this](int c) { code = c; };
    screen->tree().change_scene_to_node(std::move(scene));
    return s;
  }
  // Frames of 0.1 s until the run ends, at most `seconds` of game time.
  void run_until_done(double seconds) {
    // `!code` asks whether a result has arrived, not whether it is zero, so a run that ends with 0
    // also stops the loop. If time runs out, `code` stays empty and matches neither 0 nor 1.
    for (double t = 0; t < seconds && !code; t += 0.1) screen->frames(1, 0.1);
  }
  // A missing file and one that does not decode both give false, so an empty or cut-off picture
  // does not count as written.
  static bool is_png(const std::string& path) {
    auto bytes = engine::files::read_all(path);
    return bytes && engine::Image::decode(*bytes, path).has_value();
  }
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  std::optional<int> code;
};

TEST_F(EnvPreviewScreen, DayNightShootsTheGivenHoursAndEnds) {
  // Neither folder level exists yet, so the run has to create both.
  const std::string dir = tmp.file("dn/deeper");
  auto* scene = show<DayNightPreview>({"--shots=" + dir, "--hours=12,3"});
  run_until_done(10);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(engine::files::list_files(dir), (std::vector<std::string>{"h12.png", "h3.png"}));
  for (const char* f : {"h12.png", "h3.png"}) EXPECT_TRUE(is_png(dir + "/" + f)) << f;
  // The hours are taken in the order given, 12 and then 3, so the scene is left at the last one.
  EXPECT_DOUBLE_EQ(scene->day_night()->override_hour, 3.0);
  auto read = [&](const char* f) { return *engine::Image::decode(*engine::files::read_all(dir + "/" + f), f); };
  const engine::Image noon = read("h12.png"), night = read("h3.png");
  const uint32_t a = engine::test::dominant_colour(noon, {300, 300, 200, 200});
  const uint32_t b = engine::test::dominant_colour(night, {300, 300, 200, 200});
  // Compares the second-highest byte, which is green in RRGGBBAA. Night has to be more than 40
  // levels below noon, so a slight tint does not pass.
  EXPECT_GT((a >> 16 & 0xff), (b >> 16 & 0xff) + 40) << std::hex << a << " vs " << b << ": the night is darker";
}

TEST_F(EnvPreviewScreen, DayNightAtTwentyTwoWithItsMarkerLights) {
  // Without switches there is no unattended run, so the scene stays open for the keys.
  auto* scene = show<DayNightPreview>({});
  screen->frames(2);
  EXPECT_EQ(scene->loader()->marker_list().size(), 3u);
  EXPECT_EQ(scene->loader()->marker_list()[0].name, "Vila A");
  // Set by hand so that two presses of ] give a known hour, 20.5 + 2 = 22.5.
  scene->day_night()->override_hour = 20.5;
  screen->key(']');
  screen->key(']');
  // Three seconds of game time, so the lights and the darkening are in place before the shot.
  screen->frames(60, 0.05);
  EXPECT_DOUBLE_EQ(scene->day_night()->override_hour, 22.5);
  EXPECT_EQ(scene->line()->get_text().substr(0, 10), "hora 22.50");
  const engine::Image img = screen->shot("daynight_preview_h22");
  EXPECT_TRUE(engine::test::shows_text(img, {0, 0, 640, 40})) << "the overlay line";
  EXPECT_GT(scene->day_night()->active_light_count(), 0) << "the markers and the hero lit";
  const uint32_t ground = engine::test::dominant_colour(img, {900, 500, 300, 200});
  // 0x7a is 122, so the ground's green must be below 102.
  EXPECT_LT((ground >> 16 & 0xff), 0x7a - 20) << std::hex << ground << ": the ground darkened";
  screen->key('n');
  screen->frames(1);
  EXPECT_DOUBLE_EQ(scene->day_night()->override_hour, 12.0) << "N by night goes to noon";
  screen->key('o');
  screen->frames(1);
  EXPECT_FALSE(scene->day_night()->enabled);
}

TEST_F(EnvPreviewScreen, WeatherShootsTheGivenBiomesAndKeysChangeIt) {
  const std::string dir = tmp.file("wx");
  // The unknown biome stands last on purpose: its picture is still written, and the scene is left
  // without weather for the checks that follow.
  auto* scene = show<WeatherPreview>({"--shots=" + dir, "--only=winter,undead,nowhere", "--wait=0.1"});
  run_until_done(10);
  ASSERT_EQ(code, 0);
  // The listing is in name order, not in the order the biomes were shot.
  EXPECT_EQ(engine::files::list_files(dir),
            (std::vector<std::string>{"nowhere.png", "undead.png", "winter.png"}));
  EXPECT_EQ(scene->weather()->current_biome(), "") << "an unknown biome gives no weather and an empty id";
  // The run ends as soon as `code` is set, so one more frame is given for the overlay line to
  // catch up with the biome.
  screen->frames(1);
  EXPECT_EQ(scene->line()->get_text(), weather_line(""));
  // The scene is still alive after its run, since `finish` just records the code here, and it must
  // still answer the keys.
  screen->key('0');
  screen->frames(1);
  EXPECT_EQ(scene->weather()->current_biome(), "undead");
  screen->key('x');
  screen->frames(1);
  EXPECT_EQ(scene->weather()->current_biome(), "undead") << "other keys do nothing";
  screen->key('4');
  // 4.5 seconds of game time for the change from undead to winter to finish and for snow to fill
  // the view.
  screen->frames(90, 0.05);
  EXPECT_EQ(scene->line()->get_text(), weather_line("winter"));
  const engine::Image img = screen->shot("weather_preview_winter");
  EXPECT_TRUE(engine::test::shows_text(img, {0, 0, 500, 40})) << "the overlay line";
  // Starts at y 60, below the overlay line, so that its letters are not counted as flakes.
  int flakes = engine::test::count_colour(img, {0, 60, 1280, 660}, 0xffffffff, 60);
  EXPECT_GT(flakes, 50) << "snow over the ground";
}

TEST_F(EnvPreviewScreen, AFolderThatCannotBeMadeEndsWithOne) {
  // The target folder would lie under a plain file, so creating it must fail on any account. The
  // run then has to end with 1 and name the folder in the log, not wait for pictures it cannot
  // write.
  ASSERT_TRUE(tmp.put("blocked", "a file where the folder should be"));
  engine::LogCapture logs;
  show<WeatherPreview>({"--shots=" + tmp.file("blocked/inner"), "--only=winter", "--wait=0"});
  run_until_done(2);
  EXPECT_EQ(code, 1);
  EXPECT_NE(logs.joined().find(tmp.file("blocked/inner")), std::string::npos) << logs.joined();
}

}  // namespace
}  // namespace client::dev::test
