#include "client/windows/settings/settings_window_model.h"

#include <gtest/gtest.h>

#include <string>

#include "client/util/recorded_window_settings.h"
#include "client/util/settings_store.h"
#include "client/util/settings_targets.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "client/windows/settings/settings_fixture.h"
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
class SettingsWindowModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::services::install<WindowSettings>(&window);
    test::bind_inventory();
    engine::services::install<UiSizeTarget>(&ui_size);
  }
  void TearDown() override {
    engine::services::install<UiSizeTarget>(nullptr);
    engine::services::install<WindowSettings>(nullptr);
    test::unbind_inventory();
  }
  // What the file on disk says.
  engine::ConfigFile on_disk() const {
    engine::ConfigFile f;
    f.load(engine::user_dir::path(SettingsStore::FILE_NAME));
    return f;
  }
  static engine::InputEvent key(int code, bool echo = false) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.echo = echo;
    e.keycode = code;
    return e;
  }

  engine::test::ScopedTempDir tmp;
  engine::user_dir::ScopedOverride user{tmp.path()};
  RecordedWindowSettings window;
  std::vector<int> ui_size_calls;
  test::UiSizeProbe ui_size{[this](int v) { ui_size_calls.push_back(v); }};
  engine::SceneTree tree;  // a fresh run: its own settings store and services
};

TEST_F(SettingsWindowModelTest, SlidersAndChecksWaitForApply) {
  SettingsWindowModel m;
  m.set_slider("audio", "music", 0.2);
  m.set_check("ui", "names", false);
  // Closed without "Aplicar": nothing reached the store or the file.
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("audio", "music"), 0.5);
  EXPECT_TRUE(SettingsStore::get_bool("ui", "names"));
  EXPECT_FALSE(on_disk().has_section("audio"));

  m.apply_pressed();
  EXPECT_NEAR(SettingsStore::get_float("audio", "music"), 0.2, 1e-9);
  EXPECT_FALSE(SettingsStore::get_bool("ui", "names"));
  const engine::ConfigFile f = on_disk();
  EXPECT_NEAR(f.get("audio", "music", 0.0), 0.2, 1e-9);
  EXPECT_FALSE(f.get("ui", "names", true));
  EXPECT_FALSE(ui_size_calls.empty());  // applied
}

TEST_F(SettingsWindowModelTest, ChoicesTakeEffectAndAreSavedAtOnce) {
  SettingsWindowModel m;
  EXPECT_EQ(m.choice_index("ui", "damage_mode"), 3);  // "De todos" from the default
  m.choose("ui", "damage_mode", 0);                   // "Nenhum"
  EXPECT_EQ(SettingsStore::get_string("ui", "damage_mode"), "none");
  EXPECT_EQ(on_disk().get("ui", "damage_mode", std::string()), "none");

  m.choose("video", "zoom", 2);
  EXPECT_EQ(on_disk().get("video", "zoom", std::string()), "1.25");

  // The frame cap is stored as a number, saved and applied to the window.
  m.choose("video", "fps_cap", 1);
  EXPECT_EQ(on_disk().get("video", "fps_cap", int64_t{0}), 60);
  EXPECT_EQ(window.max_fps, 60);
  EXPECT_EQ(m.choice_index("video", "fps_cap"), 1);

  // Out of range choices are ignored.
  m.choose("ui", "damage_mode", 9);
  EXPECT_EQ(SettingsStore::get_string("ui", "damage_mode"), "none");
}

TEST_F(SettingsWindowModelTest, SizeButtonsApplyAtOnceButSaveLater) {
  SettingsWindowModel m;
  EXPECT_EQ(m.size_index(), 1);
  m.choose_size(2);
  EXPECT_EQ(SettingsStore::get_int("video", "ui_size"), 2);
  ASSERT_FALSE(ui_size_calls.empty());
  EXPECT_EQ(ui_size_calls.back(), 1);  // step = stored − 1
  EXPECT_FALSE(on_disk().has_section("video"));
  m.choose("ui", "impact_fx", 0);  // the next save writes it too
  EXPECT_EQ(on_disk().get("video", "ui_size", int64_t{0}), 2);
}

TEST_F(SettingsWindowModelTest, DefaultRestoresEveryWidgetAtOnce) {
  SettingsStore::set_value("audio", "master", engine::ConfigValue(0.1));
  SettingsStore::set_value("ui", "vignette", engine::ConfigValue(false));
  SettingsStore::set_value("ui", "damage_mode", engine::ConfigValue("mine"));
  SettingsStore::set_value("video", "ui_size", engine::ConfigValue(0));
  SettingsWindowModel m;
  EXPECT_NEAR(m.slider("audio", "master"), 0.1, 1e-9);
  EXPECT_EQ(m.size_index(), 0);
  m.default_pressed();
  EXPECT_NEAR(m.slider("audio", "master"), 0.8, 1e-9);
  EXPECT_TRUE(m.check("ui", "vignette"));
  EXPECT_EQ(m.choice_index("ui", "damage_mode"), 3);
  EXPECT_EQ(m.size_index(), 1);
}

TEST_F(SettingsWindowModelTest, RebindingReplacesEveryInputAndEscapeCancels) {
  SettingsWindowModel m;
  EXPECT_EQ(m.key_text("toggle_inventory"), "I");
  EXPECT_EQ(m.key_text("attack"), "-");

  // Escape: the binding stays and the key goes no further (the window stays open).
  m.begin_rebind("toggle_inventory");
  EXPECT_EQ(m.key_text("toggle_inventory"), SettingsWindowModel::WAITING_TEXT);
  EXPECT_TRUE(m.key_input(key(SettingsWindowModel::KEY_ESCAPE)));
  EXPECT_EQ(m.rebinding(), "");
  EXPECT_EQ(engine::input_map().action_get_events("toggle_inventory").size(), 2u);

  // A second action's button takes over; a repeat is swallowed, not bound.
  m.begin_rebind("attack");
  m.begin_rebind("toggle_inventory");
  EXPECT_EQ(m.key_text("attack"), "-");
  EXPECT_TRUE(m.key_input(key(KEY_F, true)));
  EXPECT_EQ(m.rebinding(), "toggle_inventory");
  // An emulated interaction press is no key of the player's: it passes on, unbound.
  auto emulated = key(KEY_F);
  emulated.synthetic = true;
  EXPECT_FALSE(m.key_input(emulated));
  EXPECT_EQ(m.rebinding(), "toggle_inventory");
  EXPECT_TRUE(m.key_input(key(KEY_F)));
  const auto& ev = engine::input_map().action_get_events("toggle_inventory");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0], engine::InputBinding::key(KEY_F));
  EXPECT_EQ(m.key_text("toggle_inventory"), "F");
  EXPECT_EQ(SettingsStore::_ensure().get(SettingsStore::KEYS_SECTION, "toggle_inventory", int64_t{0}), KEY_F);
  EXPECT_FALSE(on_disk().has_section(SettingsStore::KEYS_SECTION));  // written by the next save

  // Not rebinding: keys go on to the window.
  EXPECT_FALSE(m.key_input(key(SettingsWindowModel::KEY_ESCAPE)));
}

TEST_F(SettingsWindowModelTest, RowsFollowTheInterfaceAndTheInputMap) {
  auto has_row = [](const SettingsWindowModel& m, const std::string& key) {
    for (const auto& t : m.tabs())
      for (const auto& r : t.rows)
        if (r.key == key) return true;
    return false;
  };
  SettingsWindowModel desk;
  ASSERT_EQ(desk.tabs().size(), 4u);
  EXPECT_EQ(desk.tabs()[0].title, "Vídeo");
  EXPECT_EQ(desk.tabs()[3].title, "Interface");
  EXPECT_TRUE(has_row(desk, "fullscreen"));
  EXPECT_TRUE(has_row(desk, "ui_mode"));
  EXPECT_FALSE(has_row(desk, "mobile_hud"));
  EXPECT_TRUE(has_row(desk, "toggle_inventory"));
  EXPECT_FALSE(has_row(desk, "skill_1"));  // not in the input map
  EXPECT_EQ(desk.tabs()[2].rows.size(), 2u);

  SettingsWindowModel phone({true, true, true, nullptr});
  EXPECT_FALSE(has_row(phone, "fullscreen"));
  EXPECT_FALSE(has_row(phone, "ui_mode"));
  EXPECT_TRUE(has_row(phone, "mobile_hud"));
}

TEST(SettingsWindowModelText, SliderValueText) {
  struct Case {
    double v;
    const char* text;
  };
  for (const Case& c : {Case{0.0, "0"}, Case{0.33, "33"}, Case{0.05, "5"}, Case{1.0, "100"}, Case{0.125, "13"}})
    EXPECT_EQ(SettingsWindowModel::slider_text(c.v), c.text) << c.v;
  EXPECT_NEAR(SettingsWindowModel::snap(0.33), 0.35, 1e-9);
  EXPECT_DOUBLE_EQ(SettingsWindowModel::snap(-1), 0.0);
  EXPECT_DOUBLE_EQ(SettingsWindowModel::snap(7), 1.0);
}

}  // namespace
}  // namespace client
