/*
 * Runs the real settings window in a scene tree and works it as a player would, with mouse and key
 * events sent through the input router. Results are read in three places: the widgets, the
 * settings store in memory and the file in a temporary user folder, since some changes reach the
 * store long before they reach the disk. A test opens the window first, because the helpers for
 * tabs and buttons use the pointer that opening sets. The tab of a control must be showing before
 * it can be clicked. Later tests vary the device context, restore the defaults and take pictures.
 */
#include "client/windows/settings/settings_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/hud/ui_scale_manager.h"
#include "client/hud/scaling_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "client/util/recorded_window_settings.h"
#include "client/util/settings_store.h"
#include "engine/core/services.h"
#include "client/windows/settings/settings_fixture.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/check_box.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/tab_container.h"
#include "support/shipped_data.h"
#include "support/scoped_temp_dir.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::InputEvent;
using engine::InputType;

using test::KEY_F;
using test::KEY_I;

// A settings window open in a tree with the scaling service, over a fresh
// user folder; the inventory is bound to I and a mouse button.
class SettingsWindowTest : public test::WindowTest {
 protected:
  // Asks the base for a bare setting: clock at zero and no network, session or HUD. The folder is
  // where this window's reference pictures are kept.
  SettingsWindowTest()
      : WindowTest({.clock_usec = 0, .network = false, .session = false, .hud = false, .viewport = {},
                    .references = "tests/client/windows/settings/references/"}) {}
  // The base is set up first; the recorder and the key bindings are then added to what it
  // prepared.
  void SetUp() override {
    WindowTest::SetUp();
    engine::services::install<WindowSettings>(&recorded);
    engine::input_map().add_ui_defaults();
    test::bind_inventory();
  }
  // The reverse order: the recorder stays installed until the base has torn down, so closing nodes
  // can still reach it.
  void TearDown() override {
    WindowTest::TearDown();
    engine::services::install<WindowSettings>(nullptr);
    test::unbind_inventory();
  }
  // Scales the view before the window is added, and lets one frame pass before opening it.
  // Overwrites the window pointer, so a test that opens a second window frees the first one
  // beforehand.
  SettingsWindow* open_window(int w = 1280, int h = 720, SettingsContext ctx = {}) {
    scale_to(w, h);
    window = tree.get_root()->add_child<SettingsWindow>(ctx);
    tree.step(0.016);
    window->open();
    tree.step(0.3);  // past the opening animation
    return window;
  }
  // Sends a press and a release at the centre of the control, through the same routing as real
  // input. The assertion returns from this helper only, so after a failure the calling test goes
  // on.
  void click(engine::Control* c) {
    ASSERT_TRUE(c->is_visible_in_tree()) << c->get_name();
    // Taken once, so press and release land on the same point even if the press moves the control.
    const engine::Vector2 at = c->get_global_rect().center();
    for (bool down : {true, false}) {
      InputEvent e;
      e.type = InputType::MouseButton;
      e.button = engine::MOUSE_LEFT;
      e.pressed = down;
      e.x = at.x;
      e.y = at.y;
      engine::input_router().dispatch(tree, e);
    }
    tree.step(0.016);
  }
  // Sends the press without a release, then one frame so that the window can react.
  void key(int code) {
    InputEvent e;
    e.type = InputType::Key;
    e.pressed = true;
    e.keycode = code;
    engine::input_router().dispatch(tree, e);
    tree.step(0.016);
  }
  // An unknown title leaves the current tab as it is. The frame afterwards lets the new tab be
  // laid out before anything in it is clicked.
  void show_tab(const std::string& title) {
    auto* tabs = window->tabs();
    for (int i = 0; i < tabs->get_tab_count(); ++i)
      if (tabs->get_tab_title(i) == title) tabs->set_current_tab(i);
    tree.step(0.016);
  }
  // Loads the file afresh, so it shows what was saved and not what the store holds in memory.
  engine::ConfigFile on_disk() const {
    engine::ConfigFile f;
    f.load(engine::user_dir::path(SettingsStore::FILE_NAME));
    return f;
  }

  // The folder comes before the override that points at it, and so outlives it.
  engine::test::ScopedTempDir tmp;
  engine::user_dir::ScopedOverride user{tmp.path()};
  RecordedWindowSettings recorded;
  SettingsWindow* window = nullptr;
};

TEST_F(SettingsWindowTest, OpensWithFourTabsAndTheButtonRow) {
  open_window();
  EXPECT_TRUE(window->is_open());
  EXPECT_EQ(window->get_size(), engine::Vector2(640, 560));
  auto* tabs = window->tabs();
  ASSERT_EQ(tabs->get_tab_count(), 4);
  EXPECT_EQ(tabs->get_tab_title(0), "Vídeo");
  EXPECT_EQ(tabs->get_tab_title(1), "Áudio");
  EXPECT_EQ(tabs->get_tab_title(2), "Controles");
  EXPECT_EQ(tabs->get_tab_title(3), "Interface");
  // Tries the label by its path first; if it is not there, any label found under the title bar
  // serves.
  auto* title = window->get_node_or_null<engine::Label>("Margin/VBox/TitleBar/TitleLabel");
  if (!title)
    for (auto* l : window->get_node("Margin/VBox/TitleBar")->find_children_of<engine::Label>()) title = l;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "Configurações");
  EXPECT_EQ(window->default_button()->get_text(), "Padrão");
  EXPECT_EQ(window->apply_button()->get_text(), "Aplicar");
  EXPECT_GE(window->apply_button()->get_size().x, 120);
  // Neither minimisable nor resizable; an action the map lacks has no row.
  EXPECT_EQ(window->find_child("MinimizeButton"), nullptr);
  // The star stands for any ending, so one search covers every handle.
  EXPECT_EQ(window->find_child("ResizeHandle_*"), nullptr);
  EXPECT_NE(window->key_button("toggle_inventory"), nullptr);
  EXPECT_EQ(window->key_button("skill_1"), nullptr);
  // The buttons sit inside the window, below the tabs.
  const engine::Rect2 win = window->get_global_rect();
  // Compared in global coordinates, as button and window have different parents.
  EXPECT_TRUE(win.encloses(window->apply_button()->get_global_rect()));
  EXPECT_GT(window->apply_button()->get_global_rect().position.y, tabs->get_global_rect().position.y);
}

TEST_F(SettingsWindowTest, SlidersAndChecksWaitForApply) {
  open_window();
  show_tab("Áudio");
  engine::HSlider* music = window->slider("audio", "music");
  ASSERT_NE(music, nullptr);
  const double before = SettingsStore::get_float("audio", "music");
  // The number beside the slider follows at once, while the store must not.
  music->set_value(0.35);
  EXPECT_EQ(window->slider_value("audio", "music")->get_text(), "35");
  click(window->check("audio", "mute_unfocused"));
  // Read after the click, yet still the old setting, because a ticked box is not written before
  // "Aplicar".
  const bool mute_before = SettingsStore::get_bool("audio", "mute_unfocused");
  // Closing without "Aplicar" leaves the store alone.
  key(27);
  EXPECT_FALSE(window->is_open());
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("audio", "music"), before);

  // Nothing is entered again after reopening: the slider value and the tick survived the closing,
  // and the button now writes both.
  window->open();
  tree.step(0.3);
  click(window->apply_button());
  EXPECT_NEAR(SettingsStore::get_float("audio", "music"), 0.35, 1e-9);
  // The fallback 0.0 is far from 0.35, so a missing entry would fail.
  EXPECT_NEAR(on_disk().get("audio", "music", 0.0), 0.35, 1e-9);
  EXPECT_NE(SettingsStore::get_bool("audio", "mute_unfocused"), mute_before);
}

TEST_F(SettingsWindowTest, ChoicesAndSizeButtonsTakeEffectAtOnce) {
  open_window();
  show_tab("Interface");
  const auto& damage = window->choice_buttons("ui", "damage_mode");
  ASSERT_EQ(damage.size(), 4u);
  EXPECT_EQ(damage[0]->get_text(), "Nenhum");
  EXPECT_TRUE(damage[3]->is_pressed());  // "De todos", the default
  // The four buttons act as one choice: pressing the first releases the last.
  click(damage[0]);
  EXPECT_TRUE(damage[0]->is_pressed());
  EXPECT_FALSE(damage[3]->is_pressed());
  EXPECT_EQ(SettingsStore::get_string("ui", "damage_mode"), "none");
  EXPECT_EQ(on_disk().get("ui", "damage_mode", std::string()), "none");

  show_tab("Vídeo");
  const auto& sizes = window->size_buttons();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[2]->get_text(), "Grande");
  EXPECT_TRUE(sizes[1]->is_pressed());
  click(sizes[2]);
  EXPECT_EQ(SettingsStore::get_int("video", "ui_size"), 2);
  // The stored index is 2 while the scaling service reports 1 for the same step, so the two scales
  // must not be mixed.
  EXPECT_EQ(scaler->ui_size(), 1);  // applied through the scaling service
  // The damage choice above did save the file, but that was before the size changed, so the video
  // section is still missing.
  EXPECT_FALSE(on_disk().has_section("video"));  // written by the next save
}

TEST_F(SettingsWindowTest, RebindingTakesTheNextKeyAndEscapeCancelsWithoutClosing) {
  open_window();
  show_tab("Controles");
  engine::Button* inv = window->key_button("toggle_inventory");
  ASSERT_NE(inv, nullptr);
  EXPECT_EQ(inv->get_text(), "I");
  EXPECT_EQ(window->key_button("attack")->get_text(), "-");

  click(inv);
  // The button itself shows the prompt while its action waits for a key.
  EXPECT_EQ(inv->get_text(), "Pressione uma tecla...");
  // The waiting rebind takes this key before the window's own close handling can.
  key(27);
  EXPECT_TRUE(window->is_open());
  EXPECT_EQ(inv->get_text(), "I");
  EXPECT_EQ(engine::input_map().action_get_events("toggle_inventory").size(), 2u);

  click(inv);
  // The click on the other button moves the wait there and restores the first button's text, with
  // no key bound in between.
  click(window->key_button("attack"));  // a second action takes over
  EXPECT_EQ(inv->get_text(), "I");
  EXPECT_EQ(window->key_button("attack")->get_text(), "Pressione uma tecla...");
  click(inv);
  key(KEY_F);
  EXPECT_EQ(inv->get_text(), "F");
  // The mouse button went together with the old key.
  ASSERT_EQ(engine::input_map().action_get_events("toggle_inventory").size(), 1u);
  EXPECT_TRUE(window->is_open());
  key(27);  // no rebinding now: the cancel key closes the window
  EXPECT_FALSE(window->is_open());
}

TEST_F(SettingsWindowTest, RowsAndSizesFollowTheContext) {
  struct Case {
    SettingsContext ctx;
    bool fullscreen, mobile_hud, ui_mode;
    float slider_h;
  };
  // The columns after the context are the rows for fullscreen, mobile HUD and interface mode, then
  // the slider height: 32 without touch, 44 with it.
  const Case cases[] = {{{false, false, false}, true, false, true, 32},
                        {{true, false, false}, false, false, true, 44},
                        {{true, true, true}, false, true, false, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "touch " << c.ctx.touch << " mobile " << c.ctx.mobile << " phone "
                                    << c.ctx.phone);
    // Removes the window of the last case, so that the new one is the only one in the tree.
    tree.get_root()->free_children();
    open_window(1280, 720, c.ctx);
    EXPECT_EQ(window->check("video", "fullscreen") != nullptr, c.fullscreen);
    // A missing row shows as an empty list of buttons, not as a null pointer.
    EXPECT_EQ(!window->choice_buttons("ui", "mobile_hud").empty(), c.mobile_hud);
    EXPECT_EQ(!window->choice_buttons("ui", "ui_mode").empty(), c.ui_mode);
    EXPECT_EQ(window->slider("audio", "master")->get_custom_minimum_size().y, c.slider_h);
    // The size buttons keep at least 44 in each case, also without touch, where the slider is
    // lower.
    for (auto* b : window->size_buttons()) EXPECT_GE(b->get_size().y, 44);
  }
}

TEST_F(SettingsWindowTest, DefaultBringsEveryWidgetBack) {
  open_window();
  show_tab("Áudio");
  // Moved and applied first, so that the store really holds 0.1 and the default button has
  // something to undo.
  window->slider("audio", "master")->set_value(0.1);
  click(window->apply_button());
  EXPECT_NEAR(SettingsStore::get_float("audio", "master"), 0.1, 1e-9);
  click(window->default_button());
  EXPECT_NEAR(window->slider("audio", "master")->get_value(), 0.8, 1e-9);
  EXPECT_EQ(window->slider_value("audio", "master")->get_text(), "80");
  // The store is back at its default without another press of "Aplicar".
  EXPECT_NEAR(SettingsStore::get_float("audio", "master"), 0.8, 1e-9);
}

// Pictures of the window to look at: the longest tab at the base size and
// on a compact window, the key list, and the flat look without any art.
TEST_F(SettingsWindowTest, Screenshots) {
  struct Shot {
    int w, h;
    const char* tab;
    bool art;
    const char* file;
  };
  const Shot shots[] = {{1280, 720, "Interface", true, "settings_1280x720.png"},
                        {960, 540, "Interface", true, "settings_960x540.png"},
                        {1280, 720, "Controles", true, "settings_controls_1280x720.png"},
                        {960, 540, "Vídeo", false, "settings_no_art_960x540.png"}};
  const std::string data = engine::test::shipped_data_dir();
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    // The old window goes before the data files are swapped, so that no node from the last picture
    // is left using them.
    tree.get_root()->free_children();
    tree.step(0.016);
    // Closed for every picture and opened again only for those with art, so the last one is drawn
    // without data files. The same happens to the others where no shipped data is found.
    engine::vfs::deinit();
    if (s.art && !data.empty()) {
      ASSERT_TRUE(engine::vfs::init(data));
    }
    // Comes after the swap and before the window is built, so the theme does not carry over from
    // the previous picture.
    HudTheme::reset();
    open_window(s.w, s.h);
    show_tab(s.tab);
    tree.step(0.1);
    // The window stays inside the visible area and holds its buttons.
    const engine::Rect2 visible = engine::Gui::of(tree).viewport_rect();
    // Matters most at 960 by 540, where the window's usual height of 560 would not fit.
    EXPECT_TRUE(visible.encloses(window->get_global_rect()));
    EXPECT_TRUE(window->get_global_rect().encloses(window->apply_button()->get_global_rect()));
    EXPECT_TRUE(window->get_global_rect().encloses(window->tabs()->get_global_rect()));
    // Catches a lost colour, border or the rows' padding.
    WindowTest::shot(s.file, s.w, s.h);
    // A skip raised inside the helper does not leave this loop by itself. Breaking, rather than
    // returning, still runs the clean-up below.
    if (IsSkipped()) break;
  }
  tree.get_root()->free_children();
  // Leaves neither open data files nor a theme made from them to the next test.
  engine::vfs::deinit();
  HudTheme::reset();
}

}  // namespace
}  // namespace client
