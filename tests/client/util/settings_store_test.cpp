#include "client/util/settings_store.h"
#include "client/util/settings_targets.h"
#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/util/recorded_audio_buses.h"
#include "client/util/recorded_window_settings.h"
#include "client/util/touch_layout_target.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/user_dir.h"
#include "engine/os/fake_platform.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::ConfigValue;

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() : _user(_dir.path()), _platform_override(platform) {
    SettingsStore::unload();
    engine::reset_warn_once_keys();
  }
  ~SettingsStoreTest() override { SettingsStore::unload(); }

  void write_file(std::string_view text) { ASSERT_TRUE(_dir.put(SettingsStore::FILE_NAME, text)); }
  std::string file_text() const { return engine::files::read_all(_dir.file(SettingsStore::FILE_NAME)).value_or("<none>"); }

  engine::test::ScopedTempDir _dir;
  engine::user_dir::ScopedOverride _user;
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride _platform_override;
};

struct Row {
  const char* section;
  const char* key;
  ConfigValue value;
};

TEST_F(SettingsStoreTest, DefaultsTableIsTheVocabularyAndReadsBackWithNoFile) {
  const std::vector<Row> expected = {
      {"video", "fullscreen", false},       {"video", "vsync", true},
      {"video", "ui_size", 1},              {"video", "zoom", "auto"},
      {"video", "quality", "auto"},         {"video", "fps_cap", 0},
      {"audio", "master", 0.8},             {"audio", "music", 0.5},
      {"audio", "sfx", 0.7},                {"audio", "ambient", 0.4},
      {"audio", "mute_unfocused", true},    {"ui", "chat_opacity", 0.9},
      {"ui", "damage_numbers", true},       {"ui", "damage_mode", "all"},
      {"ui", "combat_party", true},         {"ui", "combat_all", false},
      {"ui", "impact_fx", "normal"},        {"ui", "biome_tone", true},
      {"ui", "names", true},                {"ui", "hide_other_pets", false},
      {"ui", "topbar_open", true},          {"ui", "map_cats_off", "house,tree"},
      {"ui", "vignette", true},             {"ui", "hotbar_seen", ""},
      {"ui", "server", ""},                 {"ui", "vignette_pct", 1.0},
      {"ui", "weather", true},              {"ui", "daynight", false},
      {"ui", "panel_quest", ""},            {"ui", "quest_hidden_sig", ""},
      {"ui", "panel_loot", ""},             {"ui", "touch_scale", 0.33},
      {"ui", "touch_left", false},          {"ui", "chat_w", 0.0},
      {"ui", "chat_h", 0.0},                {"ui", "chat_feed_collapsed", false},
      {"ui", "panel_chatfeed", ""},         {"ui", "chat_hidden", "battle"},
      {"ui", "chat_colors", ""},            {"ui", "ui_mode", "auto"},
      {"ui", "mobile_hud", "new"},          {"ui", "reduce_motion", false},
      {"ui", "quest_track_used", false},
  };
  ASSERT_EQ(SettingsStore::DEFAULTS.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& d = SettingsStore::DEFAULTS[i];
    const auto& e = expected[i];
    SCOPED_TRACE(std::string(e.section) + "/" + e.key);
    EXPECT_EQ(d.section, e.section);
    EXPECT_EQ(d.key, e.key);
    EXPECT_EQ(d.value(), e.value);  // type and value
    EXPECT_TRUE(SettingsStore::has_default(e.section, e.key));
    const auto got = SettingsStore::get_value(e.section, e.key);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, e.value);
  }
  EXPECT_FALSE(SettingsStore::has_default("ui", "fullscreen"));  // the section is part of the key
  EXPECT_FALSE(SettingsStore::has_default("keys", "attack"));
  EXPECT_EQ(SettingsStore::BUSES[0], (std::pair<std::string_view, std::string_view>{"master", "Master"}));
  EXPECT_EQ(SettingsStore::BUSES[2], (std::pair<std::string_view, std::string_view>{"sfx", "SFX"}));
}

TEST_F(SettingsStoreTest, UnknownKeyReadsEmptyAndWarnsOncePerKey) {
  engine::LogCapture log;
  EXPECT_FALSE(SettingsStore::get_value("ui", "no_such_key").has_value());
  EXPECT_FALSE(SettingsStore::get_value("ui", "no_such_key").has_value());
  EXPECT_FALSE(SettingsStore::get_bool("ui", "no_such_key"));
  EXPECT_EQ(SettingsStore::get_string("ui", "no_such_key"), "");
  EXPECT_EQ(log.count("ui/no_such_key"), 1u);
  EXPECT_FALSE(SettingsStore::get_value("video", "no_such_key").has_value());
  EXPECT_EQ(log.count("video/no_such_key"), 1u);
  // A key set in memory but absent from the table is still not readable.
  SettingsStore::set_value("ui", "made_up", true);
  EXPECT_FALSE(SettingsStore::get_value("ui", "made_up").has_value());
}

TEST(SettingsStoreRules, AudioDecibelEdges) {
  struct Case {
    double v, db;
  } cases[] = {
      {0.0, -80.0}, {0.0001, -80.0}, {-1.0, -80.0}, {std::nan(""), -80.0}, {0.1, -20.0},
      {0.5, -6.0206}, {1.0, 0.0},    {2.0, 0.0},   {std::numeric_limits<double>::infinity(), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(SettingsStore::linear_to_db(c.v), c.db, 1e-4) << c.v;
}

TEST(SettingsStoreRules, AutomaticQualityFromAdapterProcessorsAndPlatform) {
  struct Case {
    const char* adapter;
    int cpus;
    bool phone;
    int level;
  } cases[] = {
      {"NVIDIA GeForce RTX 3070", 8, false, 2},
      {"NVIDIA GeForce GTX 1060", 8, false, 1},  // "gtx 10"
      {"NVIDIA GeForce GTX 1660 Ti", 8, false, 1},
      {"Intel(R) UHD Graphics 620", 8, false, 1},
      {"Mesa Intel(R) Iris(R) Xe", 4, false, 0},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 16, false, 1},
      {"Microsoft Basic Render Driver", 2, false, 0},
      {"AMD Radeon(TM) Graphics", 12, false, 1},
      {"AMD Radeon Graphics", 12, false, 1},
      {"AMD Radeon RX Vega 8", 12, false, 1},
      {"AMD Radeon RX 6800", 12, false, 2},
      {"NVIDIA GeForce RTX 3070", 4, false, 1},  // 4 processors count as few
      {"NVIDIA GeForce RTX 3070", 5, false, 2},
      {"Mali-G78", 8, true, 0},  // weak + phone
      {"Adreno (TM) 740", 8, true, 0},
      {"PowerVR Rogue", 2, true, 0},  // score 3
      {"Apple A15 GPU", 6, true, 1},
      {"", 8, false, 2},  // not known yet: nothing counts against it
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsStore::auto_quality_level(c.adapter, c.cpus, c.phone), c.level)
        << c.adapter << " cpus=" << c.cpus << " phone=" << c.phone;
}

TEST(SettingsStoreRules, FrameCapAndTouchScale) {
  struct Cap {
    int level;
    int64_t setting;
    bool phone;
    int cap;
  } caps[] = {
      {0, 0, true, 30}, {1, 0, true, 0}, {2, 0, true, 0}, {0, 0, false, 0},
      {0, 60, true, 60},  // the setting wins over the phone cap
      {2, 30, false, 30}, {0, -5, true, 30},
  };
  for (const auto& c : caps)
    EXPECT_EQ(SettingsStore::fps_cap_for(c.level, c.setting, c.phone), c.cap) << c.level << " " << c.setting;

  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(0.0), 0.8);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(1.0), 1.4);
  EXPECT_NEAR(SettingsStore::touch_ui_scale(0.33), 0.998, 1e-9);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(5.0), 1.4);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(std::nan("")), 0.8);
}

TEST_F(SettingsStoreTest, QualitySettingOverridesTheAutomaticLevel) {
  platform.name = "android";
  platform.cpus = 8;
  platform.set_gpu_adapter_name("Mali-G78");
  RecordedWindowSettings window;
  engine::services::Scoped<WindowSettings> window_guard(&window);

  struct Case {
    const char* quality;
    int64_t fps_cap;
    int level;
    int cap;
  } cases[] = {
      {"auto", 0, 0, 30}, {"high", 0, 2, 0}, {"medium", 0, 1, 0}, {"low", 0, 0, 30},
      {"low", 60, 0, 60}, {"ultra", 0, 0, 30},  // an unknown value is automatic
  };
  for (const auto& c : cases) {
    SettingsStore::set_value("video", "quality", c.quality);
    SettingsStore::set_value("video", "fps_cap", c.fps_cap);
    EXPECT_EQ(SettingsStore::quality(), c.level) << c.quality;
    SettingsStore::apply_quality();
    EXPECT_EQ(window.max_fps, c.cap) << c.quality << " cap " << c.fps_cap;
  }
  // The automatic level is worked out once per run.
  platform.name = "linux";
  platform.set_gpu_adapter_name("NVIDIA GeForce RTX 4090");
  SettingsStore::set_value("video", "quality", "auto");
  EXPECT_EQ(SettingsStore::quality(), 0);
}

TEST_F(SettingsStoreTest, WrongTypedValuesInTheFileFallBackToTheDefault) {
  write_file(
      "[video]\n"
      "ui_size=\"big\"\n"  // text for an int
      "vsync=0\n"          // int for a bool
      "fullscreen=true\n"  // good
      "fps_cap=60.5\n"     // real for an int
      "[audio]\n"
      "master=1\n"  // an int where a real is wanted is the real
      "music=nan\n"
      "[ui]\n"
      "chat_hidden=3\n"
      "own_note=\"kept\"\n"  // outside the table: kept as written
      "[keys]\n"
      "attack=102\n"
      "move_up=\"w\"\n");
  engine::LogCapture log;
  EXPECT_EQ(SettingsStore::get_value("video", "ui_size"), ConfigValue(1));
  EXPECT_EQ(SettingsStore::get_value("video", "vsync"), ConfigValue(true));
  EXPECT_EQ(SettingsStore::get_value("video", "fullscreen"), ConfigValue(true));
  EXPECT_EQ(SettingsStore::get_value("video", "fps_cap"), ConfigValue(0));
  EXPECT_EQ(SettingsStore::get_value("audio", "master"), ConfigValue(1.0));
  EXPECT_EQ(SettingsStore::get_value("audio", "music"), ConfigValue(0.5));
  EXPECT_EQ(SettingsStore::get_value("ui", "chat_hidden"), ConfigValue("battle"));
  auto& file = SettingsStore::_ensure();
  EXPECT_EQ(file.get_value("ui", "own_note"), ConfigValue("kept"));
  EXPECT_EQ(file.get_value("keys", "attack"), ConfigValue(102));
  EXPECT_FALSE(file.has("keys", "move_up"));
  EXPECT_FALSE(file.has("video", "ui_size"));  // so "is it in the file" tells the truth
  EXPECT_EQ(log.count("[Settings] valor inválido"), 6u);
}

TEST_F(SettingsStoreTest, DamagedFileStillLoadsItsGoodLines) {
  write_file(
      "[video\n"
      "fullscreen=true\n"  // under a broken header: not filed anywhere
      "[ui]\n"
      "vignette=false\n"
      "this line means nothing\n"
      "server=\"unterminated\n"
      "damage_mode=\"mine\"\n"
      "\x01\x02\xff=\n");
  engine::LogCapture log;
  EXPECT_FALSE(SettingsStore::get_bool("ui", "vignette"));
  EXPECT_EQ(SettingsStore::get_string("ui", "damage_mode"), "mine");
  EXPECT_EQ(SettingsStore::get_string("ui", "server"), "");
  EXPECT_FALSE(SettingsStore::get_bool("video", "fullscreen"));
  EXPECT_GE(log.count("[ConfigFile]"), 3u);
  SettingsStore::apply();  // and the client goes on
}

TEST_F(SettingsStoreTest, SaveAndLoadRoundTripThroughTheUserFolder) {
  EXPECT_EQ(SettingsStore::get_int("video", "ui_size"), 1);
  EXPECT_EQ(SettingsStore::get_string("ui", "map_cats_off"), "house,tree");
  SettingsStore::set_value("video", "fullscreen", true);
  SettingsStore::set_value("video", "ui_size", 2);
  SettingsStore::set_value("audio", "music", 0.25);
  SettingsStore::set_value("ui", "server", "sa-east \"1\"");
  SettingsStore::set_value("ui", "chat_w", 412.5);
  SettingsStore::set_key("skill_3", 0x40000050);
  EXPECT_EQ(SettingsStore::get_int("video", "ui_size"), 2);
  EXPECT_EQ(file_text(), "<none>");  // set_value and set_key stay in memory

  ASSERT_TRUE(SettingsStore::save());
  SettingsStore::unload();

  EXPECT_EQ(SettingsStore::get_value("video", "fullscreen"), ConfigValue(true));
  EXPECT_EQ(SettingsStore::get_value("video", "ui_size"), ConfigValue(2));
  EXPECT_EQ(SettingsStore::get_value("audio", "music"), ConfigValue(0.25));
  EXPECT_EQ(SettingsStore::get_value("ui", "server"), ConfigValue("sa-east \"1\""));
  EXPECT_EQ(SettingsStore::get_value("ui", "chat_w"), ConfigValue(412.5));
  EXPECT_EQ(SettingsStore::_ensure().get_value("keys", "skill_3"), ConfigValue(0x40000050));
  EXPECT_FALSE(SettingsStore::_ensure().has("ui", "vignette"));  // never written, never stored

  SettingsStore::reset();
  EXPECT_EQ(engine::files::size(_dir.file(SettingsStore::FILE_NAME)), 0);
  EXPECT_EQ(SettingsStore::get_string("ui", "server"), "");
  EXPECT_EQ(SettingsStore::get_string("ui", "chat_hidden"), "battle");
}

TEST_F(SettingsStoreTest, SetKeyReplacesEveryInputOfTheAction) {
  auto& map = engine::input_map();
  const bool had_attack = map.has_action("attack");
  map.add_action("attack");
  map.action_erase_events("attack");
  map.action_add_event("attack", engine::InputBinding::mouse(engine::MOUSE_LEFT));
  map.action_add_event("attack", engine::InputBinding::joy_button(0));
  map.action_add_event("attack", engine::InputBinding::key(' '));

  SettingsStore::set_key("attack", 'f');
  EXPECT_EQ(map.action_get_events("attack"), std::vector<engine::InputBinding>{engine::InputBinding::key('f')});
  EXPECT_FALSE(map.event_is_action(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 0, 0), "attack"));
  EXPECT_TRUE(map.event_is_action(engine::InputEvent::key('f', true), "attack"));

  // An action the map lacks is skipped, not created, and stays stored.
  SettingsStore::set_key("no_such_action_xyz", 'q');
  EXPECT_FALSE(map.has_action("no_such_action_xyz"));
  EXPECT_EQ(SettingsStore::_ensure().get_value("keys", "no_such_action_xyz"), ConfigValue('q'));

  if (!had_attack) map.erase_action("attack");
}

namespace {
class FakeTouchControls : public engine::Node, public TouchLayoutTarget {
 public:
  FakeTouchControls() : Node("TouchControls") {}
  void set_ui_scale(double s) override { scale = s; }
  void set_mirror_layout(bool on) override { mirrored = on; }
  double scale = -1;
  bool mirrored = false;
};
}  // namespace

TEST_F(SettingsStoreTest, ApplyReachesWindowAudioScaleTouchAndStaffTags) {
  RecordedWindowSettings window;
  RecordedAudioBuses buses({"Master", "Music", "SFX"});  // no "Ambient" bus
  engine::services::Scoped<WindowSettings> window_guard(&window);
  engine::services::Scoped<AudioBuses> buses_guard(&buses);
  std::vector<int> ui_steps;
  std::vector<bool> animated;
  test::UiSizeProbe ui_size([&](int step) { ui_steps.push_back(step); });
  test::StaffTagsProbe tags([&](bool on) { animated.push_back(on); });
  engine::services::Scoped<UiSizeTarget> ui_size_guard(&ui_size);
  engine::services::Scoped<StaffTagsTarget> tags_guard(&tags);
  engine::SceneTree tree;
  auto* touch = tree.get_root()->add_child<FakeTouchControls>();

  SettingsStore::set_value("audio", "master", 0.0);
  SettingsStore::set_value("audio", "music", 1.0);
  SettingsStore::set_value("video", "ui_size", 2);
  SettingsStore::set_value("video", "quality", "high");
  SettingsStore::set_value("ui", "touch_scale", 1.0);
  SettingsStore::set_value("ui", "touch_left", true);
  SettingsStore::apply();

  EXPECT_NEAR(buses.volume_db["Master"], -80.0, 1e-9);
  EXPECT_NEAR(buses.volume_db["Music"], 0.0, 1e-9);
  EXPECT_NEAR(buses.volume_db["SFX"], 20 * std::log10(0.7), 1e-9);
  EXPECT_FALSE(buses.has_bus("Ambient"));
  EXPECT_EQ(window.mode_changes, 0);  // already windowed
  EXPECT_EQ(window.vsync_sets, 1);
  EXPECT_TRUE(window.vsync);
  EXPECT_EQ(window.max_fps, 0);
  EXPECT_EQ(ui_steps, std::vector<int>{1});
  EXPECT_EQ(animated, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(touch->scale, 1.4);
  EXPECT_TRUE(touch->mirrored);

  SettingsStore::set_value("video", "fullscreen", true);
  SettingsStore::set_value("video", "ui_size", 0);
  SettingsStore::set_value("video", "quality", "low");
  SettingsStore::apply();
  SettingsStore::apply();
  EXPECT_TRUE(window.fullscreen);
  EXPECT_EQ(window.mode_changes, 1);  // changed only when it differed
  EXPECT_EQ(window.vsync_sets, 3);    // set every time
  EXPECT_EQ(ui_steps, (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(animated.back(), false);
}

namespace {
// Every target of apply writing into one log, so the order of the steps shows.
struct OrderLog : WindowSettings, AudioBuses {
  std::vector<std::string> lines;
  bool is_fullscreen() const override { return false; }
  void set_fullscreen(bool on) override { lines.push_back(on ? "fullscreen" : "windowed"); }
  void set_vsync(bool on) override { lines.push_back(on ? "vsync on" : "vsync off"); }
  void set_max_fps(int fps) override { lines.push_back("fps " + std::to_string(fps)); }
  bool has_bus(std::string_view name) const override { return name != "Music"; }
  void set_bus_volume_db(std::string_view name, double) override { lines.push_back("bus " + std::string(name)); }
};

class OrderedTouchControls : public engine::Node, public TouchLayoutTarget {
 public:
  OrderedTouchControls(OrderLog& log) : Node("TouchControls"), _log(log) {}
  void set_ui_scale(double) override { _log.lines.push_back("touch scale"); }
  void set_mirror_layout(bool) override {
    // The stored bindings come after the touch layout.
    const bool rebound = engine::input_map().action_get_events("attack") ==
                         std::vector<engine::InputBinding>{engine::InputBinding::key('f')};
    _log.lines.push_back(rebound ? "touch mirror (keys already bound)" : "touch mirror");
  }

 private:
  OrderLog& _log;
};
}  // namespace

TEST_F(SettingsStoreTest, ApplyRunsItsStepsInTheFixedOrderAndBindsTheFileKeysLast) {
  write_file(
      "[video]\n"
      "fullscreen=true\n"
      "quality=\"high\"\n"
      "[keys]\n"
      "attack=102\n");
  auto& map = engine::input_map();
  const bool had_attack = map.has_action("attack");
  map.add_action("attack");
  map.action_erase_events("attack");
  map.action_add_event("attack", engine::InputBinding::mouse(engine::MOUSE_LEFT));

  OrderLog log;
  engine::services::Scoped<WindowSettings> window_guard(&log);
  engine::services::Scoped<AudioBuses> buses_guard(&log);
  test::StaffTagsProbe tags([&](bool on) { log.lines.push_back(on ? "tags animated" : "tags still"); });
  test::UiSizeProbe ui_size([&](int step) { log.lines.push_back("ui step " + std::to_string(step)); });
  engine::services::Scoped<StaffTagsTarget> tags_guard(&tags);
  engine::services::Scoped<UiSizeTarget> ui_size_guard(&ui_size);
  engine::SceneTree tree;
  tree.get_root()->add_child<OrderedTouchControls>(log);

  SettingsStore::load_and_apply();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"tags animated", "fps 0", "bus Master", "bus SFX", "bus Ambient",
                                                 "fullscreen", "vsync on", "ui step 0", "touch scale", "touch mirror"}));
  EXPECT_EQ(map.action_get_events("attack"), std::vector<engine::InputBinding>{engine::InputBinding::key('f')});

  if (!had_attack) map.erase_action("attack");
}

}  // namespace
}  // namespace client
