// The touch settings screen in the real window (software GL), driven by
// finger: opened through the screen host, sections switched on the rail, a
// choice tapped, a switch row's title tapped, a slider dragged, the reset
// and the account actions confirmed or cancelled; each change read back
// from the settings store, the pictures held against reviewed references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;
using T = UITokens;

// PHONE is opened with a scale of 1 and TABLET with 3, so the tablet page works out at roughly
// 683x512 layout units, 2048/3 by 1536/3.
constexpr Vector2i PHONE{844, 390};
constexpr Vector2i TABLET{2048, 1536};

// The settings store itself (saved at once, nothing applied) and what the
// menu was asked; the mode the test sets.
struct StoreLink : ConfiguracoesLink {
  // Both pointers are borrowed from the fixture, which outlives the screen that owns this link, so
  // a test can still read the records after the screen closes.
  std::vector<std::string>* systems;
  int* writes;
  // The constructor overwrites both flags. They are copied in when the link is built, so changing
  // the fixture's flags later does not reach a screen that is already open.
  bool mobile = true, phone = true;
  StoreLink(std::vector<std::string>* s, int* w, bool m, bool p) : systems(s), writes(w), mobile(m), phone(p) {}
  std::optional<engine::ConfigValue> get_value(const std::string& s, const std::string& k) const override {
    return SettingsStore::get_value(s, k);
  }
  // The counter goes up per call, even when the value is unchanged, so it tells how often the
  // screen writes and not how many settings differ.
  void set_value(const std::string& s, const std::string& k, engine::ConfigValue v) override {
    ++*writes;
    SettingsStore::set_value(s, k, std::move(v));
    SettingsStore::save();
  }
  // A reset leaves the write counter alone; the tests see it through the values that come back.
  void reset() override {
    SettingsStore::reset();
    SettingsStore::save();
  }
  // The request is recorded and nothing else happens, so no account or hero changes during a test.
  void system(const std::string& action) override { systems->push_back(action); }
  bool is_mobile() const override { return mobile; }
  bool is_phone() const override { return phone; }
};

class ConfiguracoesScreenTest : public ::testing::Test {
 protected:
  // The user folder is redirected first, so that what the store saves lands in the temporary
  // folder. The static caches are then emptied, because values left by an earlier test would
  // otherwise show up here as if they were defaults.
  void SetUp() override {
    engine::clear_deferred();
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    // A fatal failure here ends the setup and skips the test body, but TearDown still runs; that
    // is why it checks for a null screen.
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
    SettingsStore::unload();
    // The lambda reads mobile and phone when it runs, not when it is registered. A test that wants
    // another mode must set them before open_settings().
    registry.add(ConfiguracoesScreen::PATH, [this] {
      return std::make_unique<ConfiguracoesScreen>(std::make_unique<StoreLink>(&systems, &writes, mobile, phone));
    });
  }
  // The order matters: the nodes go while the host and the store still exist, and calls deferred
  // up to then are dropped before they can reach freed nodes. The folder override goes last, after
  // the store is unloaded.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    host.reset();
    screen.reset();
    SettingsStore::unload();
    KitTextures::clear();
    engine::vfs::deinit();
    user.reset();
  }
  // Returns false with the reason in why when the window cannot be opened, and the tests then skip
  // instead of failing. The third argument is at least 1920x1080: PHONE passes that minimum, while
  // TABLET passes its own 2048x1536.
  bool open(Vector2i size, int bp_k, MScreen::Insets safe) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    // The factor times the stretch scale must come to bp_k. With a stretch scale of 0.5 and bp_k
    // 1, for instance, the factor is 2. A frame follows so the page is built under the new scale.
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto page = std::make_unique<engine::Control>("Page");
    page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    page->set_theme(MobileTheme::get_theme());
    auto* world = page->add_child<engine::ColorRect>("World");
    world->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    world->set_color(T::SURFACE_400);
    // The backdrop fills the window, so it ignores the pointer; otherwise it could take touches.
    world->set_mouse_filter(engine::MouseFilter::Ignore);
    // The local page hides the member, hence this->. After the move the tree owns the node and the
    // member is a borrowed pointer, valid until TearDown frees the children of the root.
    this->page = screen->tree().get_root()->add_child(std::move(page));
    host = std::make_unique<ScreenHost>(*this->page, registry);
    host->set_margins(safe);
    screen->frames(2);
    return true;
  }
  // Gives null when the host opens nothing or a screen of another type, which is why callers
  // assert on the result. The frames run before the return, so that layout has settled when a test
  // starts tapping.
  ConfiguracoesScreen* open_settings() {
    auto* s = dynamic_cast<ConfiguracoesScreen*>(host->open("options", ConfiguracoesScreen::PATH, "", {}));
    screen->frames(20);
    return s;
  }
  // One name serves both the shot and the reference file. A mismatch is a non-fatal failure, so
  // the steps after it still run.
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(
        img, "tests/client/ui/mobile/screens/configuracoes/references/" + name + ".png", &message))
        << message;
  }
  // Integer division rounds the half size down: a control at x 10 and 45 wide gives 10 + 22 = 32.
  Vector2i centre_px(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
  void tap(const engine::Control& c) {
    engine::test::tap_at(*screen, centre_px(c));
    screen->frames(3);
  }
  // The index is not range-checked against the rail. The assertions end this helper alone, not the
  // calling test. Changing section replaces the built rows, so row pointers taken earlier must be
  // fetched again.
  void section(ConfiguracoesScreen& s, int i) {
    ASSERT_NE(s.rail(), nullptr);
    tap(*s.rail()->buttons()[size_t(i)]);
    screen->frames(3);
    ASSERT_EQ(s.section(), i);
  }
  // Finds a row by store key or by action name, since action rows such as "logout" are looked up
  // the same way. The result points into the screen's own list and lasts until the section is
  // built again. A miss records a failure before returning null.
  const ConfiguracoesScreen::Built* row(ConfiguracoesScreen& s, const std::string& key) {
    for (const auto& b : s.built())
      if (std::string(b.row->key) == key || std::string(b.row->action) == key) return &b;
    ADD_FAILURE() << "no row " << key;
    return nullptr;
  }

  // Declared first and therefore destroyed last, so the folder outlives the override and the
  // window that use it.
  engine::test::ScopedTempDir tmp{"quintarra-settings-screen"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::vector<std::string> systems;
  int writes = 0;
  bool mobile = true, phone = true;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::SceneRegistry registry;
  std::unique_ptr<ScreenHost> host;
  engine::Control* page = nullptr;
  std::string why;
};

TEST_F(ConfiguracoesScreenTest, SectionsChoicesSwitchesAndSlidersSaveAsTheyChange) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  ConfiguracoesScreen* s = open_settings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->title_label().get_text(), "CONFIGURAÇÕES");
  EXPECT_EQ(s->context_label().get_text(), "salva na hora");
  EXPECT_EQ(s->section(), 0);
  ASSERT_EQ(s->built().size(), 2u);
  // The stored default stays 0.33 while the label shows it on the slider's grid: 0.33 * 20 = 6.6,
  // rounded to 7, gives 0.35. The zero write count below proves that this rounding is not saved
  // back.
  ASSERT_NE(s->built()[1].percent, nullptr);
  EXPECT_EQ(s->built()[1].percent->get_text(), "35%") << "the default 0.33 on its step";
  EXPECT_EQ(writes, 0) << "showing saves nothing";

  // "Meu" stores "mine"; the size stores whole numbers.
  section(*s, 1);
  const auto* damage = row(*s, "damage_mode");
  ASSERT_TRUE(damage);
  auto* tabs = dynamic_cast<MTabs*>(damage->control);
  ASSERT_NE(tabs, nullptr);
  // Nothing is stored yet, so the first choice is lit; it stands for the default.
  EXPECT_EQ(tabs->active(), 0);
  tap(*tabs->buttons()[1]);
  EXPECT_EQ(SettingsStore::get_value("ui", "damage_mode"), engine::ConfigValue("mine"));
  auto* size = dynamic_cast<MTabs*>(row(*s, "ui_size")->control);
  tap(*size->buttons()[2]);
  // The row appears in section 1 but its value belongs to the "video" store section. The kind is
  // checked apart from the number, because a choice saved as text or as a float would change what
  // other readers of the key find.
  const auto ui_size = SettingsStore::get_value("video", "ui_size");
  ASSERT_TRUE(ui_size);
  EXPECT_TRUE(ui_size->is_int());
  EXPECT_EQ(ui_size->as_int(), 2);
  // Interface on a phone: no interface mode; in mobile mode the test HUD row.
  EXPECT_EQ(s->built().size(), 6u);
  for (const auto& b : s->built()) EXPECT_STRNE(b.row->key, "ui_mode");

  // A tap on a switch row's title flips and saves it.
  const auto* names = row(*s, "names");
  auto* sw = dynamic_cast<MSwitch*>(names->control);
  ASSERT_TRUE(sw && sw->is_pressed());
  // The finger lands on the title and not on the switch, which shows that the row passes the tap
  // on. The switch pointer is still good afterwards, as a flip does not rebuild the section.
  tap(names->view->title_label());
  EXPECT_FALSE(sw->is_pressed());
  EXPECT_EQ(SettingsStore::get_value("ui", "names"), engine::ConfigValue(false));
  compare("mobile_settings_phone_844x390");

  // A drag saves once, on release, rounded to 0.05.
  section(*s, 3);
  const auto* music = row(*s, "music");
  auto* slider = dynamic_cast<engine::HSlider*>(music->control);
  ASSERT_NE(slider, nullptr);
  // The choices and the switch above have already written, so the drag is measured against the
  // count at this point and not against zero.
  const int before = writes;
  const engine::Rect2i r = screen->rect_of(*slider);
  const Vector2i from = centre_px(*slider);
  engine::test::finger_at(*screen, from, true);
  screen->frames(2);
  // The finger moves in steps of 8 pixels from the centre to nine tenths of the width. For a
  // slider at x 100 and 210 wide it starts at 205, the limit is 289 and the last move is at 285;
  // the release below then covers the remaining 4.
  for (int x = from.x; x <= r.position.x + r.size.x * 9 / 10; x += 8) {
    engine::test::drag_to(*screen, {x, from.y});
    screen->frames(1);
  }
  EXPECT_EQ(writes, before) << "only the label follows a drag";
  // "50%" is what the default music volume shows, so another text means the label moved while the
  // store was still untouched.
  EXPECT_NE(music->percent->get_text(), "50%");
  engine::test::finger_at(*screen, {r.position.x + r.size.x * 9 / 10, from.y}, false);
  screen->frames(3);
  EXPECT_EQ(writes, before + 1);
  // The exact value depends on the slider's geometry, so the test asks for more than the starting
  // 0.5 and for a multiple of 0.05. For instance 0.9 * 20 = 18 is whole, while 0.87 * 20 = 17.4 is
  // not; the tolerance absorbs binary rounding.
  const double saved = SettingsStore::get_float("audio", "music");
  EXPECT_GT(saved, 0.5);
  EXPECT_NEAR(saved * 20, std::round(saved * 20), 1e-9) << "on a 0.05 step";
  EXPECT_EQ(music->percent->get_text(), SettingsRows::percent(saved));
}

TEST_F(ConfiguracoesScreenTest, ResetBringsEveryDefaultBackAndTheAccountSectionHasNone) {
  if (!open(TABLET, 3, {0, 0, 0, 0})) GTEST_SKIP() << why;
  // These go straight to the store before the screen exists, so it builds its rows from them and
  // the write counter stays at zero.
  SettingsStore::set_value("audio", "master", 0.1);
  SettingsStore::set_value("audio", "ambient", 1.0);
  SettingsStore::set_value("ui", "damage_mode", "none");
  ConfiguracoesScreen* s = open_settings();
  ASSERT_NE(s, nullptr);
  section(*s, 3);
  EXPECT_EQ(row(*s, "master")->percent->get_text(), "10%");
  compare("mobile_settings_tablet_2048x1536");
  ASSERT_NE(s->reset_button(), nullptr);
  tap(*s->reset_button());
  screen->frames(10);
  ASSERT_NE(s->confirm(), nullptr);
  EXPECT_EQ(s->confirm()->title_text, "Restaurar padrões?");
  EXPECT_EQ(s->confirm()->body_text, "Todas as configurações voltam ao padrão.");
  // Taken while the dialog is open, so that a higher count afterwards can come from nothing but
  // the confirmed reset.
  const int builds = s->builds();
  tap(*s->confirm()->action_button());
  screen->frames(5);
  EXPECT_GT(s->builds(), builds) << "the section was built again";
  // Rows without a percentage are passed over. The sound section ends with a switch, so its five
  // rows give four texts, in the order shown.
  std::vector<std::string> shown;
  for (const auto& b : s->built())
    if (b.percent) shown.push_back(b.percent->get_text());
  EXPECT_EQ(shown, (std::vector<std::string>{"80%", "50%", "70%", "40%"}));
  // This key is shown in another section, so its return to "all" proves that the reset reaches
  // beyond the rows on screen.
  EXPECT_EQ(SettingsStore::get_value("ui", "damage_mode"), engine::ConfigValue("all")) << "the whole store";
  section(*s, 4);
  EXPECT_EQ(s->reset_button(), nullptr);
}

TEST_F(ConfiguracoesScreenTest, TheAccountActionsAskTheMenuAndCancellingKeepsTheScreen) {
  if (!open(PHONE, 1, {0, 0, 0, 0})) GTEST_SKIP() << why;
  ConfiguracoesScreen* s = open_settings();
  ASSERT_NE(s, nullptr);
  section(*s, 4);
  tap(*row(*s, "logout")->control);
  screen->frames(10);
  ASSERT_NE(s->confirm(), nullptr);
  EXPECT_EQ(s->confirm()->title_text, "Sair da conta?");
  EXPECT_TRUE(s->confirm()->destructive);
  // Cancelling must neither ask the menu nor start closing the screen. The same row is then tapped
  // a second time to show that it still works after a refusal.
  tap(*s->confirm()->cancel_button());
  screen->frames(5);
  EXPECT_TRUE(systems.empty());
  EXPECT_FALSE(s->is_closing());
  tap(*row(*s, "logout")->control);
  screen->frames(10);
  ASSERT_NE(s->confirm(), nullptr);
  tap(*s->confirm()->action_button());
  screen->frames(3);
  // Comparing the whole list also proves that the cancelled attempt left no request behind and
  // that the confirmed one asked once.
  EXPECT_EQ(systems, std::vector<std::string>{"logout"});
  EXPECT_TRUE(s->is_closing());
}

TEST_F(ConfiguracoesScreenTest, SwitchingHeroAsksTheMenuAndCloses) {
  // The window keeps the phone size while the link denies both modes, so the rows seen below
  // follow the link's answers and not the window.
  mobile = false;
  phone = false;
  if (!open(PHONE, 1, {0, 0, 0, 0})) GTEST_SKIP() << why;
  ConfiguracoesScreen* s = open_settings();
  ASSERT_NE(s, nullptr);
  section(*s, 1);
  bool hud_row = false, mode_row = false;
  for (const auto& b : s->built()) {
    hud_row |= std::string(b.row->key) == "mobile_hud";
    mode_row |= std::string(b.row->key) == "ui_mode";
  }
  EXPECT_FALSE(hud_row) << "outside mobile mode";
  EXPECT_TRUE(mode_row);
  section(*s, 4);
  // Unlike logging out, this action has no question in between: the request and the closing follow
  // from the tap itself.
  tap(*row(*s, "switch_char")->control);
  EXPECT_EQ(systems, std::vector<std::string>{"switch_char"});
  EXPECT_TRUE(s->is_closing());
}

}  // namespace
}  // namespace client::test
