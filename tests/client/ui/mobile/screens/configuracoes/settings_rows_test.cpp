// The settings screen's table: sections and their rows by mode, the store
// keys behind them, choices matched by text, what wrong kinds show, and the
// slider's snapping and percentage.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/ui/mobile/screens/configuracoes/settings_rows.h"
#include "client/util/settings_store.h"

namespace client::test {
namespace {

// Titles come back in the order the section gives them, so comparing whole lists checks the order
// as well as the content.
std::vector<std::string> titles(int section, bool mobile, bool phone) {
  std::vector<std::string> out;
  for (const TouchSettingRow* r : SettingsRows::section(section, mobile, phone)) out.push_back(r->title);
  return out;
}

bool has(const std::vector<std::string>& v, const char* s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(SettingsRows, TheTableHoldsTwentyFiveRowsOverKeysTheStoreKnows) {
  EXPECT_EQ(SettingsRows::all().size(), 25u);
  // Store and key are joined with a slash, so the same key name may appear under two stores, but a
  // repeated pair makes insert report false.
  std::set<std::string> keys;
  for (const TouchSettingRow& r : SettingsRows::all()) {
    SCOPED_TRACE(r.title);
    // Action rows have no stored value, so the checks for a default, a unique key and matching
    // choice kinds do not apply to them. They still count towards the twenty-five.
    if (r.kind == TouchSettingRow::Kind::ACTION) continue;
    EXPECT_NE(SettingsStore::find_default(r.store, r.key), nullptr);
    EXPECT_TRUE(keys.insert(std::string(r.store) + "/" + r.key).second) << "one row per key";
    for (const TouchSettingChoice& c : r.choices)
      EXPECT_EQ(c.value.type(), SettingsRows::default_of(r).type()) << c.text << " keeps the key's kind";
  }
}

TEST(SettingsRows, TheModesDecideWhichRowsShow) {
  struct Case {
    const char* what;
    bool mobile, phone;
    bool mobile_hud, ui_mode, fullscreen;
  };
  // The test HUD row follows the mobile flag, while the interface mode and full screen rows follow
  // the absence of a phone. The middle case, mobile without phone, tells the two rules apart: all
  // three rows show.
  const Case cases[] = {{"desktop", false, false, false, true, true},
                        {"touch on a desktop", true, false, true, true, true},
                        {"phone", true, true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto ui = titles(1, c.mobile, c.phone);
    const auto gfx = titles(2, c.mobile, c.phone);
    EXPECT_EQ(has(ui, "HUD do celular (teste)"), c.mobile_hud);
    EXPECT_EQ(has(ui, "Modo da interface"), c.ui_mode);
    EXPECT_EQ(has(gfx, "Tela cheia"), c.fullscreen);
    // Sections 0, 3 and 4 are compared as complete lists in each mode, so a row that began to
    // depend on the mode would be noticed.
    EXPECT_EQ(titles(0, c.mobile, c.phone), (std::vector<std::string>{"Mão do combate", "Tamanho dos botões"}));
    EXPECT_EQ(titles(3, c.mobile, c.phone),
              (std::vector<std::string>{"Volume geral", "Música", "Efeitos", "Ambiente",
                                        "Mudo com o jogo em segundo plano"}));
    EXPECT_EQ(titles(4, c.mobile, c.phone), (std::vector<std::string>{"Trocar de herói", "Sair da conta"}));
  }
}

TEST(SettingsRows, ChoicesMatchTheStoredValueByTextElseShowTheFirst) {
  // The cast on the last return is needed because a lambda must deduce one return type, and a bare
  // nullptr would not match the pointer type above.
  auto row = [](const char* key) {
    for (const TouchSettingRow& r : SettingsRows::all())
      if (std::string(r.key) == key) return &r;
    return static_cast<const TouchSettingRow*>(nullptr);
  };
  struct Case {
    const char* key;
    std::optional<engine::ConfigValue> stored;
    int index;
  };
  // Matching goes through text, so 2, 2.0 and "1" find whole-number choices whatever kind was
  // stored. A value that fits no choice, such as "nada" or 7 for a yes/no key, falls back to index
  // 0, and so does a missing one.
  const Case cases[] = {
      {"damage_mode", engine::ConfigValue("mine"), 1}, {"damage_mode", engine::ConfigValue("nada"), 0},
      {"damage_mode", std::nullopt, 0},                {"ui_size", engine::ConfigValue(2), 2},
      {"ui_size", engine::ConfigValue(2.0), 2},        {"ui_size", engine::ConfigValue("1"), 1},
      {"touch_left", engine::ConfigValue(true), 1},    {"touch_left", engine::ConfigValue(7), 0},
      {"fps_cap", engine::ConfigValue(30), 2},         {"impact_fx", engine::ConfigValue("off"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? SettingsRows::text_of(*c.stored) : "none"));
    ASSERT_NE(row(c.key), nullptr);
    EXPECT_EQ(SettingsRows::choice_index(*row(c.key), c.stored), c.index);
  }
  EXPECT_STREQ(row("damage_mode")->choices[1].text, "Meu");
  EXPECT_EQ(row("damage_mode")->choices[1].value, engine::ConfigValue("mine"));
  EXPECT_TRUE(row("touch_left")->choices[1].value.is_bool());
  EXPECT_TRUE(row("ui_size")->choices[0].value.is_int());
}

TEST(SettingsRows, WrongKindsShowTheDefaultAndSlidersSnapToFivePercent) {
  const TouchSettingRow* names = nullptr;
  const TouchSettingRow* scale = nullptr;
  for (const TouchSettingRow& r : SettingsRows::all()) {
    if (std::string(r.key) == "names") names = &r;
    if (std::string(r.key) == "touch_scale") scale = &r;
  }
  ASSERT_TRUE(names && scale);
  // The text "off" is not read as false. A value of the wrong kind is ignored and the default,
  // which is on, shows instead.
  EXPECT_TRUE(SettingsRows::switch_on(*names, engine::ConfigValue("off"))) << "a text reads the default";
  EXPECT_FALSE(SettingsRows::switch_on(*names, engine::ConfigValue(false)));
  EXPECT_DOUBLE_EQ(SettingsRows::slider_value(*scale, engine::ConfigValue("x")), 0.33);
  // A number outside the range is clamped, 4.0 to 1.0, while a text gives the default. That
  // default comes back as 0.33, unsnapped, so snapping is a separate step.
  EXPECT_DOUBLE_EQ(SettingsRows::slider_value(*scale, engine::ConfigValue(4.0)), 1.0);
  struct Case {
    double v;
    const char* shown;
  };
  // The cases sit on both sides of a rounding boundary: 0.024 * 20 = 0.48 goes down to 0 and 0.026
  // * 20 = 0.52 goes up to one step, 5%.
  const Case cases[] = {{0.33, "35%"}, {0.0, "0%"}, {0.024, "0%"}, {0.026, "5%"}, {0.8, "80%"}, {1.0, "100%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(SettingsRows::percent(SettingsRows::snap(c.v)), c.shown);
  }
  // 0.62 * 20 = 12.4 rounds to 12 steps, 0.6, and 0.63 * 20 = 12.6 rounds to 13 steps, 0.65.
  EXPECT_NEAR(SettingsRows::snap(0.62), 0.6, 1e-9);
  EXPECT_NEAR(SettingsRows::snap(0.63), 0.65, 1e-9);
}

}  // namespace
}  // namespace client::test
