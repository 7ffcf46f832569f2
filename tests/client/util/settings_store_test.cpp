/*
 * Tests the settings store from its rules up to a full start. Pure rules such as volume, quality
 * and frame cap are checked with plain tables of numbers. The fixture tests write a settings file
 * into a temporary user folder, let the store read it on first use, and look at values, log lines
 * and what is saved back. The last tests replace the window, audio, interface and touch targets
 * with recorders, to see what apply sends and in which order. A new scene tree stands for a new
 * run, because the store lives in the tree.
 */
#include "client/util/settings_store.h"
#include "client/util/settings_targets.h"
#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/recorded_audio_buses.h"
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

// Gives a test its own user folder and a fake platform, so neither the real settings nor the real
// hardware can change a result. Members are destroyed in reverse order: the tree with its store
// goes first, while the folder and both overrides still stand.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Warnings that appear once per key are remembered across tests, so the memory is cleared here.
  // Otherwise a test that counts a warning could find it already used up.
  SettingsStoreTest() : _user(_dir.path()), _platform_override(platform) { engine::reset_warn_once_keys(); }
  // The next run of the client: a fresh tree, whose store reads the file anew.
  void new_run() {
    _run.reset();
    _run.emplace();
  }

  void write_file(std::string_view text) { ASSERT_TRUE(_dir.put(SettingsStore::FILE_NAME, text)); }
  // The marker for an unreadable file differs from the empty text, so a test can tell a file that
  // is not there from one that was emptied.
  std::string file_text() const { return engine::files::read_all(_dir.file(SettingsStore::FILE_NAME)).value_or("<none>"); }

  engine::test::ScopedTempDir _dir;
  engine::user_dir::ScopedOverride _user;
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride _platform_override;
  std::optional<engine::SceneTree> _run{std::in_place};  // the store is state of the tree
};

// One expected line of the defaults table. The value carries its type too, so 1 and 1.0 are
// different expectations.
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
  // Stops the test on a size mismatch, because the loop uses one index for both lists. It also
  // means that adding a setting requires a row here, at the same position.
  ASSERT_EQ(SettingsStore::DEFAULTS.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& d = SettingsStore::DEFAULTS[i];
    const auto& e = expected[i];
    SCOPED_TRACE(std::string(e.section) + "/" + e.key);
    EXPECT_EQ(d.section, e.section);
    EXPECT_EQ(d.key, e.key);
    EXPECT_EQ(d.value(), e.value);  // type and value
    EXPECT_TRUE(SettingsStore::has_default(e.section, e.key));
    // No file exists in this test, so the value read must come from the table.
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
  // Four reads of the same key, through three different readers, leave a single warning. The typed
  // readers give false and an empty text instead of failing.
  EXPECT_EQ(log.count("ui/no_such_key"), 1u);
  EXPECT_FALSE(SettingsStore::get_value("video", "no_such_key").has_value());
  EXPECT_EQ(log.count("video/no_such_key"), 1u);
  // A key set in memory but absent from the table is still not readable.
  SettingsStore::set_value("ui", "made_up", true);
  EXPECT_FALSE(SettingsStore::get_value("ui", "made_up").has_value());
}

// The volume is held between 0.0001 and 1 and then turned into 20 * log10(v): 0.1 gives -20 and
// 0.5 gives about -6.02. Zero and negative values end at -80 instead of minus infinity, and a
// value that is not a number counts as silence, not as full volume.
TEST(SettingsStoreRules, AudioDecibelEdges) {
  struct Case {
    double v, db;
  } cases[] = {
      {0.0, -80.0}, {0.0001, -80.0}, {-1.0, -80.0}, {std::nan(""), -80.0}, {0.1, -20.0},
      {0.5, -6.0206}, {1.0, 0.0},    {2.0, 0.0},   {std::numeric_limits<double>::infinity(), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(SettingsStore::linear_to_db(c.v), c.db, 1e-4) << c.v;
}

// The rows fit a count of three marks: a weak adapter, at most 4 processors, and a phone. No mark
// gives level 2, one gives 1, and two or more give 0. The Iris Xe with 4 processors has two marks
// and gets 0, while the Apple adapter with 6 has just the phone mark and gets 1.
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

// A positive setting is used as it is. Zero or a negative number means no choice, and then just a
// phone at level 0 is held to 30. A resulting cap of 0 means no limit.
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

  // The slider value is kept within 0 and 1 and mapped to 0.8 + 0.6 * v, so 0.33 gives 0.998. A
  // value that is not a number reads as 0 and gives the smallest scale.
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(0.0), 0.8);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(1.0), 1.4);
  EXPECT_NEAR(SettingsStore::touch_ui_scale(0.33), 0.998, 1e-9);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(5.0), 1.4);
  EXPECT_DOUBLE_EQ(SettingsStore::touch_ui_scale(std::nan("")), 0.8);
}

// The platform is set before the first call to quality(), because that call fixes the automatic
// level. A phone with a weak adapter gives level 0, so "auto" and the unknown "ultra" both end at
// a cap of 30.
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
    // Sends the cap that follows from the level and the setting to the window. With "low", the cap
    // is 30 by itself but 60 once fps_cap asks for it.
    SettingsStore::apply_quality();
    EXPECT_EQ(window.max_fps, c.cap) << c.quality << " cap " << c.fps_cap;
  }
  // The automatic level is worked out once per run.
  platform.name = "linux";
  platform.set_gpu_adapter_name("NVIDIA GeForce RTX 4090");
  SettingsStore::set_value("video", "quality", "auto");
  // The new adapter with 8 processors would rate 2 on a desktop. The answer stays 0 because the
  // level found earlier in this run is kept.
  EXPECT_EQ(SettingsStore::quality(), 0);
}

// A value that can be converted stays in the store as written and is converted when read. One that
// cannot be converted is dropped while loading, so the default answers for it.
TEST_F(SettingsStoreTest, StoredValuesKeepTheirWrittenTypeAndReadersConvert) {
  write_file(
      "[video]\n"
      "ui_size=2.0\n"       // a real for an int
      "vsync=0\n"           // an int for a bool
      "fullscreen=true\n"
      "fps_cap=60.5\n"      // a real for an int
      "zoom=2\n"            // a number for a text
      "[audio]\n"
      "master=1\n"          // an int for a real
      "sfx=\"0.25\"\n"      // a numeric text for a real
      "music=nan\n"         // unreadable
      "ambient=\"loud\"\n"  // unreadable
      "[ui]\n"
      "vignette=0\n"
      "names=\"false\"\n"
      "weather=\"maybe\"\n"  // unreadable
      "chat_hidden=[1, 2]\n"  // unreadable
      "own_note=\"kept\"\n"  // outside the table: kept as written
      "[keys]\n"
      "attack=102\n"
      "move_up=\"w\"\n");
  engine::LogCapture log;
  // One setting of the file above, seen twice: as the store holds it and as its typed reader
  // returns it, turned into text so that one field fits the four kinds.
  struct Case {
    const char* section;
    const char* key;
    std::optional<ConfigValue> stored;  // nullopt: dropped, the default reads
    std::string read;                   // what the typed reader of its kind gives
  };
  const Case cases[] = {
      {"video", "ui_size", ConfigValue(2.0), "2"},     {"video", "vsync", ConfigValue(0), "false"},
      {"video", "fullscreen", ConfigValue(true), "true"}, {"video", "fps_cap", ConfigValue(60.5), "60"},
      {"video", "zoom", ConfigValue(2), "2"},          {"audio", "master", ConfigValue(1), "1"},
      {"audio", "sfx", ConfigValue("0.25"), "0.25"},   {"audio", "music", std::nullopt, "0.5"},
      {"audio", "ambient", std::nullopt, "0.4"},       {"ui", "vignette", ConfigValue(0), "false"},
      {"ui", "names", ConfigValue("false"), "false"},  {"ui", "weather", std::nullopt, "true"},
      {"ui", "chat_hidden", std::nullopt, "battle"},
  };
  // Gives the store's own data, loading the file first if needed. Looking here directly is what
  // separates a stored value from a default, since get_value answers in both cases.
  auto& file = SettingsStore::_ensure();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(file.has(c.section, c.key), c.stored.has_value());
    if (c.stored) EXPECT_EQ(SettingsStore::get_value(c.section, c.key), *c.stored);
    std::string read;
    // The reader is chosen by the type of the default, not by the type in the file: vsync=0 is an
    // integer in the file but is read with get_bool.
    switch (SettingsStore::find_default(c.section, c.key)->type) {
      case ConfigValue::Type::Bool: read = SettingsStore::get_bool(c.section, c.key) ? "true" : "false"; break;
      // A real number loses its fraction on the way to an integer, so 60.5 reads as 60.
      case ConfigValue::Type::Int: read = std::to_string(SettingsStore::get_int(c.section, c.key)); break;
      case ConfigValue::Type::Float: read = fmt::format("{}", SettingsStore::get_float(c.section, c.key)); break;
      default: read = SettingsStore::get_string(c.section, c.key);
    }
    EXPECT_EQ(read, c.read);
  }
  EXPECT_EQ(file.get_value("ui", "own_note"), ConfigValue("kept"));
  EXPECT_EQ(file.get_value("keys", "attack"), ConfigValue(102));
  // Key bindings are numbers. The text "w" does not convert to one, so the entry is dropped
  // instead of being kept like own_note.
  EXPECT_FALSE(file.has("keys", "move_up"));
  // The five are music, ambient, weather, chat_hidden and the move_up key. Values that merely
  // needed converting are not reported.
  EXPECT_EQ(log.count("[Settings] valor inválido"), 5u);
}

// A broken line costs that line and no more. The exception is a broken section header, which also
// loses the lines under it, because they could otherwise land in the wrong section.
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
  // The unterminated text is discarded whole, so the empty default is read and not a part of the
  // line.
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
  // The quotes inside the text must be escaped when written, or the line would end early when it
  // is read back.
  SettingsStore::set_value("ui", "server", "sa-east \"1\"");
  SettingsStore::set_value("ui", "chat_w", 412.5);
  SettingsStore::set_key("skill_3", 0x40000050);
  EXPECT_EQ(SettingsStore::get_int("video", "ui_size"), 2);
  EXPECT_EQ(file_text(), "<none>");  // set_value and set_key stay in memory

  ASSERT_TRUE(SettingsStore::save());
  // Dropping the tree discards the values held in memory, so the checks that follow can be met
  // just by what save wrote.
  new_run();

  EXPECT_EQ(SettingsStore::get_value("video", "fullscreen"), ConfigValue(true));
  EXPECT_EQ(SettingsStore::get_value("video", "ui_size"), ConfigValue(2));
  EXPECT_EQ(SettingsStore::get_value("audio", "music"), ConfigValue(0.25));
  EXPECT_EQ(SettingsStore::get_value("ui", "server"), ConfigValue("sa-east \"1\""));
  EXPECT_EQ(SettingsStore::get_value("ui", "chat_w"), ConfigValue(412.5));
  EXPECT_EQ(SettingsStore::_ensure().get_value("keys", "skill_3"), ConfigValue(0x40000050));
  // Defaults are not copied into the file. A player who never touched a setting therefore follows
  // the table if its default changes.
  EXPECT_FALSE(SettingsStore::_ensure().has("ui", "vignette"));  // never written, never stored

  SettingsStore::reset();
  // Reset leaves an empty file in place instead of deleting it, and the values in memory go back
  // to the defaults at once.
  EXPECT_EQ(engine::files::size(_dir.file(SettingsStore::FILE_NAME)), 0);
  EXPECT_EQ(SettingsStore::get_string("ui", "server"), "");
  EXPECT_EQ(SettingsStore::get_string("ui", "chat_hidden"), "battle");
}

// If the file exists but cannot be read, saving would replace the player's settings with defaults.
// The store therefore refuses to write for the rest of the run, while changes still work in
// memory.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverSavedOver) {
  // One way to make the file unreadable. The make function prepares the path and returns false
  // where the system does not allow the situation, and that case is then skipped. The cause is the
  // system's error text expected in the log.
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> make;  // false: not possible here
    const char* cause;
    std::string kept = "[video]\nfullscreen=true\n";  // the file as it must stay
  };
  // Real settings files are a few KiB; this one would be read whole.
  const std::string huge = "[video]\nfullscreen=true\n" + std::string(engine::ConfigFile::MAX_FILE_BYTES, '#') + "\n";
  const Case cases[] = {
      {"a folder in its place", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }, "Is a directory"},
      {"no read permission",
       [](const std::string& p) {
         // Mode bits do not stop the superuser.
         if (::geteuid() == 0) return false;
         // The content is written first and the permission taken away afterwards, since the file
         // could not be opened for writing the other way round.
         std::FILE* f = std::fopen(p.c_str(), "w");
         if (!f) return false;
         std::fputs("[video]\nfullscreen=true\n", f);
         std::fclose(f);
         return ::chmod(p.c_str(), 0) == 0;
       },
       "Permission denied"},
      {"more than a settings file ever holds",
       [&huge](const std::string& p) {
         std::FILE* f = std::fopen(p.c_str(), "w");
         if (!f) return false;
         std::fwrite(huge.data(), 1, huge.size(), f);
         // Buffered text may reach the disk as late as this call, so its result decides whether
         // the file is complete.
         return std::fclose(f) == 0;
       },
       "File too large", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run has not read its settings yet. The file can still be prepared, and the read
    // happens at get_bool below, after the log capture has started.
    new_run();
    const std::string path = _dir.file(SettingsStore::FILE_NAME);
    std::filesystem::remove_all(path);
    if (!c.make(path)) continue;
    engine::LogCapture log;
    EXPECT_FALSE(SettingsStore::get_bool("video", "fullscreen"));  // the defaults serve the run
    EXPECT_EQ(log.count(std::string("não pôde ser lido (open ") + path + ": " + c.cause + ")"), 1u) << log.joined();
    SettingsStore::set_value("video", "fullscreen", true);
    EXPECT_FALSE(SettingsStore::save());
    SettingsStore::set_value("video", "vsync", false);
    EXPECT_FALSE(SettingsStore::save());
    SettingsStore::reset();
    // Two saves and a reset are refused, but the player is told once. The message for a failed
    // write must not appear, as this is a refusal and not a write error.
    EXPECT_EQ(log.count("[Settings] mudança mantida só nesta execução: "), 1u) << log.joined();
    EXPECT_EQ(log.count("não foi possível gravar"), 0u);
    ::chmod(path.c_str(), 0600);
    // The permission was given back just above so that the text can be read. For the folder case
    // file_text gives its marker, which is not empty either.
    EXPECT_NE(file_text(), "") << "the player's file is still there";
    // Compares inside EXPECT_TRUE so that a failure does not print the whole oversized file.
    if (!std::filesystem::is_directory(path)) EXPECT_TRUE(file_text() == c.kept) << "the file is as it was";
    std::filesystem::remove_all(path);
  }
}

// Temporary names end in a process number and a counter. The next save removes those whose process
// no longer runs and leaves other names alone.
TEST_F(SettingsStoreTest, TemporaryFilesOfAKilledSaveGoAtTheNextSave) {
  // The three names cover a number that no process is expected to have, the parent process, which
  // is alive during the test, and an ending that is not a process number at all.
  const std::string dead = std::string(SettingsStore::FILE_NAME) + ".tmp.999999999.3";
  const std::string live = std::string(SettingsStore::FILE_NAME) + ".tmp." + std::to_string(::getppid()) + ".1";
  const std::string other = std::string(SettingsStore::FILE_NAME) + ".tmp.notes";
  for (const auto& name : {dead, live, other}) ASSERT_TRUE(_dir.put(name, "half a save"));
  SettingsStore::set_value("video", "fullscreen", true);
  ASSERT_TRUE(SettingsStore::save());
  EXPECT_FALSE(std::filesystem::exists(_dir.file(dead)));
  EXPECT_TRUE(std::filesystem::exists(_dir.file(live)));  // its process may still rename it
  EXPECT_TRUE(std::filesystem::exists(_dir.file(other)));
}

TEST_F(SettingsStoreTest, SetKeyReplacesEveryInputOfTheAction) {
  auto& map = engine::input_map();
  // The input map is shared by the whole program. The test remembers whether the action existed,
  // so that it can remove at the end what it added.
  const bool had_attack = map.has_action("attack");
  map.add_action("attack");
  map.action_erase_events("attack");
  map.action_add_event("attack", engine::InputBinding::mouse(engine::MOUSE_LEFT));
  map.action_add_event("attack", engine::InputBinding::joy_button(0));
  map.action_add_event("attack", engine::InputBinding::key(' '));

  // Mouse button, joystick button and key were bound above. One call must remove all three and
  // leave just the new key, or the old inputs would still trigger the action.
  SettingsStore::set_key("attack", 'f');
  EXPECT_EQ(map.action_get_events("attack"), std::vector<engine::InputBinding>{engine::InputBinding::key('f')});
  EXPECT_FALSE(map.event_is_action(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 0, 0), "attack"));
  EXPECT_TRUE(map.event_is_action(engine::InputEvent::key('f', true), "attack"));

  // An action the map lacks is skipped, not created, and stays stored.
  SettingsStore::set_key("no_such_action_xyz", 'q');
  EXPECT_FALSE(map.has_action("no_such_action_xyz"));
  // Keeping the entry means that a binding for an action unknown to this map survives the next
  // save.
  EXPECT_EQ(SettingsStore::_ensure().get_value("keys", "no_such_action_xyz"), ConfigValue('q'));

  if (!had_attack) map.erase_action("attack");
}

namespace {
// Records what the touch layer is told. It registers itself on entering the tree, so adding it as
// a child is enough for apply to find it. The starting scale of -1 is outside the possible range
// and would show that no call came.
class FakeTouchControls : public engine::Node, public TouchLayoutTarget {
 public:
  FakeTouchControls() : Node("TouchControls") {}
  void _enter_tree() override { engine::services::install<TouchLayoutTarget>(this); }  // as the real layer does
  void set_ui_scale(double s) override { scale = s; }
  void set_mirror_layout(bool on) override { mirrored = on; }
  double scale = -1;
  bool mirrored = false;
};
}  // namespace

// Sets values that differ from the defaults, applies them and reads the recorders. Then it changes
// some and applies twice, which separates steps that run on each apply from steps that run on a
// change.
TEST_F(SettingsStoreTest, ApplyReachesWindowAudioScaleTouchAndStaffTags) {
  RecordedWindowSettings window;
  // The table of buses includes Ambient, so leaving it out here makes apply meet a bus that the
  // audio side lacks. It must pass over it and not create it.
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
  // The stored size 0, 1 or 2 is sent as a step around the middle, one less than the setting: 2
  // becomes 1 here, and 0 becomes -1 further down.
  EXPECT_EQ(ui_steps, std::vector<int>{1});
  EXPECT_EQ(animated, std::vector<bool>{true});
  // The slider at 1.0 arrives as the finished scale of 1.4, not as the raw setting.
  EXPECT_DOUBLE_EQ(touch->scale, 1.4);
  EXPECT_TRUE(touch->mirrored);

  SettingsStore::set_value("video", "fullscreen", true);
  SettingsStore::set_value("video", "ui_size", 0);
  SettingsStore::set_value("video", "quality", "low");
  SettingsStore::apply();
  // The second call changes no setting. It shows that the window mode is compared with the current
  // one before it is switched, while vsync and the interface step are sent again.
  SettingsStore::apply();
  EXPECT_TRUE(window.fullscreen);
  EXPECT_EQ(window.mode_changes, 1);  // changed only when it differed
  EXPECT_EQ(window.vsync_sets, 3);    // set every time
  EXPECT_EQ(ui_steps, (std::vector<int>{1, -1, -1}));
  // Animated staff tags follow the quality level: on with "high" above, off with "low" here.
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

// Writes the touch calls into the same log as the other targets. The log is held by reference, so
// it must outlive the tree that owns this node.
class OrderedTouchControls : public engine::Node, public TouchLayoutTarget {
 public:
  OrderedTouchControls(OrderLog& log) : Node("TouchControls"), _log(log) {}
  void _enter_tree() override { engine::services::install<TouchLayoutTarget>(this); }
  void set_ui_scale(double) override { _log.lines.push_back("touch scale"); }
  // Looks at the input map at the moment of the call, so the recorded text tells whether the
  // file's key was already bound by then.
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
  // The number 102 is the code of the letter f, the key expected in the map at the end.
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
  // Starts from a binding other than f, so the check inside the touch layer cannot be met before
  // the file's keys are applied.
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

  // Reads the file and runs the same steps as apply, then binds the stored keys. The expected list
  // below fixes the order of the steps, so moving one of them fails here.
  SettingsStore::load_and_apply();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"tags animated", "fps 0", "bus Master", "bus SFX", "bus Ambient",
                                                 "fullscreen", "vsync on", "ui step 0", "touch scale", "touch mirror"}));
  // The log ended with the plain "touch mirror", so the key was not yet bound at that step.
  // Finding it here places the binding after the touch layout.
  EXPECT_EQ(map.action_get_events("attack"), std::vector<engine::InputBinding>{engine::InputBinding::key('f')});

  if (!had_attack) map.erase_action("attack");
}

}  // namespace
}  // namespace client
