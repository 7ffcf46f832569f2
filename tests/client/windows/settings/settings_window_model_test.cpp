/*
 * Drives the settings window's model without a window and checks what it asks of its store, and
 * when. Most tests hand the model an in-memory store that logs calls in order, so that "written",
 * "applied" and "saved" can be told apart. The rebinding test uses the player's store instead,
 * because there the result must show in the input map. The fixture gives each test a temporary
 * user folder and a new scene tree, installs the window and UI size services, and withdraws them
 * afterwards.
 */
#include "client/windows/settings/settings_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "client/util/recorded_window_settings.h"
#include "client/util/settings_store.h"
#include "client/util/settings_targets.h"
#include "client/windows/settings/settings_fixture.h"
#include "client/windows/settings/settings_window.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using test::KEY_F;
using test::KEY_I;

// A fresh user folder and store, and the inventory action bound to I and a
// mouse button, so that rebinding can be seen to replace every input.
// A store of the test's own: values in memory over the defaults table, and
// the order of what the model asked of it.
class MemoryStore : public SettingsWindowStore {
 public:
  // Keyed by "section/key", as in "audio/master"; holds what a test seeded or the model wrote,
  // never the defaults.
  std::map<std::string, engine::ConfigValue, std::less<>> values;
  // Tests compare this list whole or by its tail, so the wording of the entries matters.
  std::vector<std::string> calls;

  // A written value wins, then the defaults table, then an empty value for a setting the table
  // does not know. Reading leaves no trace in the call log.
  engine::ConfigValue value(std::string_view section, std::string_view key) const {
    if (auto it = values.find(std::string(section) + "/" + std::string(key)); it != values.end()) return it->second;
    const SettingDefault* d = SettingsStore::find_default(section, key);
    return d ? d->value() : engine::ConfigValue();
  }
  bool get_bool(std::string_view s, std::string_view k) override { return value(s, k).as_bool(); }
  int64_t get_int(std::string_view s, std::string_view k) override { return value(s, k).as_int(); }
  double get_float(std::string_view s, std::string_view k) override { return value(s, k).as_float(); }
  std::string get_string(std::string_view s, std::string_view k) override {
    const engine::ConfigValue v = value(s, k);
    // Whole numbers are turned into text so that a number and a text choice can be read the same
    // way: a frame cap stored as 60 reads as "60".
    return v.is_int() ? std::to_string(v.as_int()) : v.as_string();
  }
  void set_value(std::string_view s, std::string_view k, engine::ConfigValue v) override {
    const std::string id = std::string(s) + "/" + std::string(k);
    calls.push_back("set " + id);
    values.insert_or_assign(id, std::move(v));
  }
  // Logs the request but changes neither the values nor the input map, which is why the rebinding
  // test needs the other store.
  void set_key(std::string_view action, int code) override {
    calls.push_back("key " + std::string(action) + "=" + std::to_string(code));
  }
  void save() override { calls.push_back("save"); }
  void apply() override { calls.push_back("apply"); }
  void apply_quality() override { calls.push_back("apply_quality"); }
  // Emptying the values is enough to restore the defaults, since reads then fall through to the
  // table.
  void reset() override {
    values.clear();
    calls.push_back("reset");
  }
  bool called(std::string_view what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

class SettingsWindowModelTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the services are installed with the fixture's tree
  // already in place.
  void SetUp() override {
    engine::services::install<WindowSettings>(&window);
    test::bind_inventory();
    engine::services::install<UiSizeTarget>(&ui_size);
  }
  // The services hold pointers to members of this fixture, so they are withdrawn before those
  // members are destroyed.
  void TearDown() override {
    engine::services::install<UiSizeTarget>(nullptr);
    engine::services::install<WindowSettings>(nullptr);
    test::unbind_inventory();
  }
  // What the file on disk says.
  engine::ConfigFile on_disk() const {
    // Reads the file anew at each call. The result of the load is not looked at, so a test for an
    // absent section also holds when nothing has been saved yet.
    engine::ConfigFile f;
    f.load(engine::user_dir::path(SettingsStore::FILE_NAME));
    return f;
  }
  // Builds a key press; echo marks it as the repeat of a key held down.
  static engine::InputEvent key(int code, bool echo = false) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    e.echo = echo;
    return e;
  }

  // Must stay above the override, which takes its path and is destroyed before the folder is.
  engine::test::ScopedTempDir tmp;
  engine::user_dir::ScopedOverride user{tmp.path()};
  RecordedWindowSettings window;
  // Declared before the probe whose callback appends to it.
  std::vector<int> ui_size_calls;
  test::UiSizeProbe ui_size{[this](int v) { ui_size_calls.push_back(v); }};
  engine::SceneTree tree;  // a fresh run: its own settings store and services
  MemoryStore store;
  PlayerSettingsStore player;
};

using Calls = std::vector<std::string>;

TEST_F(SettingsWindowModelTest, SlidersAndChecksWaitForApply) {
  SettingsWindowModel m(store);
  m.set_slider("audio", "music", 0.2);
  m.set_check("ui", "names", false);
  // Closed without "Aplicar": nothing reached the store.
  EXPECT_TRUE(store.calls.empty());
  // 0.5 comes from the defaults table, as no value has been written.
  EXPECT_DOUBLE_EQ(store.get_float("audio", "music"), 0.5);

  m.apply_pressed();
  EXPECT_NEAR(store.get_float("audio", "music"), 0.2, 1e-9);
  EXPECT_FALSE(store.get_bool("ui", "names"));
  // Guards the step back of two entries below. The order of the set calls before them is left
  // open.
  ASSERT_GE(store.calls.size(), 2u);
  EXPECT_EQ(Calls(store.calls.end() - 2, store.calls.end()), (Calls{"apply", "save"})) << "applied, then saved";
}

TEST_F(SettingsWindowModelTest, ChoicesTakeEffectAndAreSavedAtOnce) {
  SettingsWindowModel m(store);
  // With nothing stored, the index is found from the default value.
  EXPECT_EQ(m.choice_index("ui", "damage_mode"), 3);  // "De todos" from the default
  m.choose("ui", "damage_mode", 0);                   // "Nenhum"
  EXPECT_EQ(store.get_string("ui", "damage_mode"), "none");
  EXPECT_EQ(store.calls, (Calls{"set ui/damage_mode", "save"}));

  store.calls.clear();
  m.choose("video", "zoom", 2);
  // The zoom is stored as text, unlike the frame cap below.
  EXPECT_EQ(store.get_string("video", "zoom"), "1.25");
  EXPECT_EQ(store.calls, (Calls{"set video/zoom", "save"})) << "no quality change";

  // The frame cap is stored as a number, saved and applied.
  store.calls.clear();
  m.choose("video", "fps_cap", 1);
  EXPECT_EQ(store.value("video", "fps_cap"), engine::ConfigValue(60));
  EXPECT_EQ(store.calls, (Calls{"set video/fps_cap", "save", "apply_quality"}));
  // Reading back has to match the stored number 60 to the second choice.
  EXPECT_EQ(m.choice_index("video", "fps_cap"), 1);

  // Out of range choices are ignored.
  store.calls.clear();
  m.choose("ui", "damage_mode", 9);
  m.choose("ui", "damage_mode", -1);
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(store.get_string("ui", "damage_mode"), "none");
}

TEST_F(SettingsWindowModelTest, SizeButtonsApplyAtOnceButSaveLater) {
  SettingsWindowModel m(store);
  // The middle of the three steps, 0 to 2, is the default.
  EXPECT_EQ(m.size_index(), 1);
  m.choose_size(2);
  EXPECT_EQ(store.get_int("video", "ui_size"), 2);
  // No "save" in the list: the size is written and applied, but stays off the disk for now.
  EXPECT_EQ(store.calls, (Calls{"set video/ui_size", "apply"})) << "written by the next save";
  m.choose_size(7);
  EXPECT_EQ(store.get_int("video", "ui_size"), 2) << "held to the three steps";
}

TEST_F(SettingsWindowModelTest, DefaultRestoresEveryWidgetAtOnce) {
  // Seeded before the model is built, so the checks below show that it starts from stored values
  // and not from the defaults.
  store.values["audio/master"] = engine::ConfigValue(0.1);
  store.values["ui/vignette"] = engine::ConfigValue(false);
  store.values["ui/damage_mode"] = engine::ConfigValue("mine");
  store.values["video/ui_size"] = engine::ConfigValue(0);
  SettingsWindowModel m(store);
  EXPECT_NEAR(m.slider("audio", "master"), 0.1, 1e-9);
  EXPECT_FALSE(m.check("ui", "vignette"));
  EXPECT_EQ(m.size_index(), 0);
  m.default_pressed();
  // The model asks for the reset alone, with no apply or save of its own; the widgets must then
  // follow the emptied store.
  EXPECT_EQ(store.calls, (Calls{"reset"}));
  EXPECT_NEAR(m.slider("audio", "master"), 0.8, 1e-9);
  EXPECT_TRUE(m.check("ui", "vignette"));
  EXPECT_EQ(m.choice_index("ui", "damage_mode"), 3);
  EXPECT_EQ(m.size_index(), 1);
}

// With the player's store: the binding reaches the input map.
TEST_F(SettingsWindowModelTest, RebindingReplacesEveryInputAndEscapeCancels) {
  SettingsWindowModel m(player);
  EXPECT_EQ(m.key_text("toggle_inventory"), "I");
  EXPECT_EQ(m.key_text("attack"), "-");

  // Escape: the binding stays and the key goes no further (the window stays open).
  m.begin_rebind("toggle_inventory");
  EXPECT_EQ(m.key_text("toggle_inventory"), SettingsWindowModel::WAITING_TEXT);
  // True means that the model took the key and the window must not act on it.
  EXPECT_TRUE(m.key_input(key(SettingsWindowModel::KEY_ESCAPE)));
  EXPECT_EQ(m.rebinding(), "");
  // Both the key and the mouse button are still bound after the cancel.
  EXPECT_EQ(engine::input_map().action_get_events("toggle_inventory").size(), 2u);

  // A second action's button takes over; a repeat is swallowed, not bound.
  m.begin_rebind("attack");
  // One action waits at a time: starting on the inventory drops the wait for the attack, whose
  // text returns to "-".
  m.begin_rebind("toggle_inventory");
  EXPECT_EQ(m.key_text("attack"), "-");
  EXPECT_TRUE(m.key_input(key(KEY_F, true)));
  EXPECT_EQ(m.rebinding(), "toggle_inventory");
  // An emulated interaction press is no key of the player's: it passes on, unbound.
  auto emulated = key(KEY_F);
  // Set on an otherwise ordinary press of F, so the flag alone makes the model let it pass and
  // keep waiting.
  emulated.synthetic = true;
  EXPECT_FALSE(m.key_input(emulated));
  EXPECT_EQ(m.rebinding(), "toggle_inventory");
  EXPECT_TRUE(m.key_input(key(KEY_F)));
  const auto& ev = engine::input_map().action_get_events("toggle_inventory");
  // Two inputs became one: the new key replaces the mouse button as well as the old key.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0], engine::InputBinding::key(KEY_F));
  EXPECT_EQ(m.key_text("toggle_inventory"), "F");
  // The fallback 0 differs from the key code, so a missing entry could not pass.
  EXPECT_EQ(SettingsStore::_ensure().get(SettingsStore::KEYS_SECTION, "toggle_inventory", int64_t{0}), KEY_F);
  EXPECT_FALSE(on_disk().has_section(SettingsStore::KEYS_SECTION));  // written by the next save

  // Not rebinding: keys go on to the window.
  EXPECT_FALSE(m.key_input(key(SettingsWindowModel::KEY_ESCAPE)));
}

TEST_F(SettingsWindowModelTest, RowsFollowTheInterfaceAndTheInputMap) {
  // Searches every tab, so a row may move to another tab without breaking these checks.
  auto has_row = [](const SettingsWindowModel& m, const std::string& key) {
    for (const auto& t : m.tabs())
      for (const auto& r : t.rows)
        if (r.key == key) return true;
    return false;
  };
  SettingsWindowModel desk(store);
  ASSERT_EQ(desk.tabs().size(), 4u);
  EXPECT_EQ(desk.tabs()[0].title, "Vídeo");
  EXPECT_EQ(desk.tabs()[3].title, "Interface");
  EXPECT_TRUE(has_row(desk, "fullscreen"));
  EXPECT_TRUE(has_row(desk, "ui_mode"));
  EXPECT_FALSE(has_row(desk, "mobile_hud"));
  EXPECT_TRUE(has_row(desk, "toggle_inventory"));
  EXPECT_FALSE(has_row(desk, "skill_1"));  // not in the input map
  // The controls tab has one row for each of the two actions that the fixture put in the input
  // map.
  EXPECT_EQ(desk.tabs()[2].rows.size(), 2u);

  // With the three flags set, the rows for fullscreen and interface mode give way to the one for
  // the mobile HUD.
  SettingsWindowModel phone(store, {true, true, true, nullptr});
  EXPECT_FALSE(has_row(phone, "fullscreen"));
  EXPECT_FALSE(has_row(phone, "ui_mode"));
  EXPECT_TRUE(has_row(phone, "mobile_hud"));
}

TEST(SettingsWindowModelText, SliderValueText) {
  struct Case {
    double v;
    const char* text;
  };
  // The text is the value times 100, rounded with halves going up: 0.125 gives 12.5 and so "13".
  for (const Case& c : {Case{0.0, "0"}, Case{0.33, "33"}, Case{0.05, "5"}, Case{1.0, "100"}, Case{0.125, "13"}})
    EXPECT_EQ(SettingsWindowModel::slider_text(c.v), c.text) << c.v;
  // Fits a step of 0.05: 0.33 is 6.6 steps, which rounds to 7 and gives 0.35. Values outside 0 to
  // 1 are held at the ends.
  EXPECT_NEAR(SettingsWindowModel::snap(0.33), 0.35, 1e-9);
  EXPECT_DOUBLE_EQ(SettingsWindowModel::snap(-1), 0.0);
  EXPECT_DOUBLE_EQ(SettingsWindowModel::snap(7), 1.0);
}

}  // namespace
}  // namespace client
