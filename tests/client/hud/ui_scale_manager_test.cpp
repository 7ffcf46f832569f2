/*
 * Runs the scaling service inside a real scene tree with a fake platform, a fake UI mode and a
 * temporary user directory, and checks what it does to the canvas, the buttons and the rotate
 * notice. Tests call start() first, then change the mode flags or window size and read the result
 * back from the service or the GUI. Flag changes reach the scale at the next set_ui_size or
 * set_window_size call. The second half places windows and panels in a bare tree to check when UI
 * counts as open or as lying under the pointer.
 */
#include "client/hud/ui_scale_manager.h"
#include "client/hud/scaling_fixture.h"
#include "engine/core/services.h"

#include <gtest/gtest.h>

#include "client/ui_kit/draggable_window.h"
#include "client/hud/ui_blocker.h"
#include "client/hud/ui_layers.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/recorded_window_settings.h"
#include "client/util/settings_store.h"
#include "client/util/touch_font.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/input/input_router.h"
#include "engine/os/command_line.h"
#include "engine/os/fake_platform.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::InputEvent;
using engine::InputType;

// Holds everything the service reads from outside. The service itself enters the tree in start(),
// so a test can prepare files or flags before that.
class UIScaleManagerTest : public ::testing::Test {
 protected:
  test::UiModeFake ui_mode;
  void SetUp() override {
    // Installed before start(), because the service applies the stored settings as it enters the
    // tree.
    engine::services::install<WindowSettings>(&window);
    ui_mode.reset();
  }
  void TearDown() override {
    // The nodes go first, while the window settings they may use are still installed. The service
    // is owned by the tree and dies here, so clear_scaling() must follow to drop the pointers to
    // it from the registry.
    tree.get_root()->free_children();
    ui_mode.reset();
    engine::services::install<WindowSettings>(nullptr);
    test::clear_scaling();
  }
  // The returned pointer is borrowed: the tree owns the service. One short frame runs before the
  // test goes on.
  UIScaleManager* start() {
    manager = test::add_scaling(*tree.get_root());
    tree.step(0.016);
    return manager;
  }
  // Sends the event through the real input router, so hover follows from hit testing and not from
  // a direct call on the control.
  void pointer_to(engine::Vector2 p) {
    InputEvent e;
    e.type = InputType::MouseMotion;
    e.x = p.x;
    e.y = p.y;
    engine::input_router().dispatch(tree, e);
  }
  void mouse_button(engine::Vector2 p, bool down) {
    InputEvent e;
    e.type = InputType::MouseButton;
    e.button = engine::MOUSE_LEFT;
    e.pressed = down;
    e.x = p.x;
    e.y = p.y;
    engine::input_router().dispatch(tree, e);
  }

  // The declaration order matters. The directory must exist before the override that takes its
  // path, and the fake platform before the override that refers to it. Members are destroyed in
  // reverse, so the tree goes before all of these.
  engine::test::ScopedTempDir tmp;
  engine::user_dir::ScopedOverride user{tmp.path()};
  RecordedWindowSettings window;
  engine::FakePlatform fake;
  engine::ScopedPlatformOverride platform{fake};
  engine::SceneTree tree;
  UIScaleManager* manager = nullptr;
};

// The scale is a whole number of half steps, and the factor is that scale divided by how often
// 1280x720 fits into the window. For 1366x768 the tighter side gives 768 / 720 = 1.0667, which
// rounds to a scale of 1.0, and 1 / 1.0667 = 0.9375. Touch adds a half step just as step +1 does:
// 1920x1080 goes from 1.5 to 2.0, a factor of 4/3.
TEST_F(UIScaleManagerTest, FitsTheBaseCanvasInHalfSteps) {
  struct Case {
    int w, h, step;
    bool touch;
    const char* mode;
    double scale_px, factor;
  };
  // scale_px: screen pixels per canvas unit (k / 2)
  const Case cases[] = {
      {1280, 720, 0, false, "compact", 1.0, 1.0},     {1366, 768, 0, false, "compact", 1.0, 0.9375},
      {1920, 1080, 0, false, "full", 1.5, 1.0},       {2560, 1440, 0, false, "full", 2.0, 1.0},
      {1920, 1080, 1, false, "full", 2.0, 4.0 / 3.0}, {1920, 1080, -1, false, "full", 1.0, 2.0 / 3.0},
      {1920, 1080, 0, true, "full", 2.0, 4.0 / 3.0},  {200, 120, -1, false, "compact", 0.5, 0.5 / (200.0 / 1280)},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " step " << c.step << (c.touch ? " touch" : ""));
    ui_mode.is_mobile = c.touch;
    manager->set_ui_size(c.step);
    manager->set_window_size(c.w, c.h);
    EXPECT_EQ(manager->current_mode(), c.mode);
    EXPECT_NEAR(manager->content_factor(), c.factor, 1e-6);
    // The GUI lays out over the visible area in canvas units.
    const engine::Vector2 visible = engine::Gui::of(tree).viewport_rect().size;
    // The visible area is the window divided by the scale. 1920 at 1.5 gives 1280 units, and 200
    // at the smallest scale of 0.5 gives 400.
    EXPECT_NEAR(visible.x, c.w / c.scale_px, 0.01);
    EXPECT_NEAR(visible.y, c.h / c.scale_px, 0.01);
  }
}

TEST_F(UIScaleManagerTest, ModeChangesAreSignalledAndLoggedOnlyWhenTheyFlip) {
  start();
  // Settles the service in compact mode before the signal and the log are watched, so start-up is
  // not counted.
  manager->set_window_size(1280, 720);
  std::vector<std::string> modes;
  manager->scale_changed.connect([&](double, const std::string& m) { modes.push_back(m); });
  engine::LogCapture logs;
  manager->set_window_size(1399, 800);
  manager->set_window_size(1400, 800);
  manager->set_window_size(1600, 900);
  manager->set_window_size(1399, 900);
  // Of the four sizes only 1400 and the return to 1399 cross the breakpoint. 1600 stays in full
  // mode and reports nothing.
  EXPECT_EQ(modes, (std::vector<std::string>{"full", "compact"}));
  EXPECT_EQ(logs.count("[UIScaleManager] Modo:"), 2u) << logs.joined();
  EXPECT_TRUE(logs.contains("[UIScaleManager] Modo: full (window=1400x800)"));
  EXPECT_TRUE(manager->is_compact());
}

TEST_F(UIScaleManagerTest, UiSizeIsClampedAndTheStoredStepIsAppliedAtStart) {
  ASSERT_TRUE(tmp.put(SettingsStore::FILE_NAME, "[video]\nui_size=2\n"));  // read at start
  start();
  EXPECT_EQ(manager->ui_size(), 1);  // stored 2 = step +1, applied by load_and_apply
  std::vector<int> sizes;
  manager->ui_size_changed.connect([&](int v) { sizes.push_back(v); });
  // The size is already 1 and 5 is clamped to 1, yet the signal is expected: it goes out on each
  // of these calls, not only when the value changes, and it carries the clamped value.
  manager->set_ui_size(5);
  manager->set_ui_size(-7);
  EXPECT_EQ(sizes, (std::vector<int>{1, -1}));
  // The touch font rule asks the service.
  ASSERT_EQ(engine::services::get<TouchMode>(), static_cast<TouchMode*>(manager));
  ui_mode.is_mobile = true;
  EXPECT_TRUE(engine::services::get<TouchMode>()->touch_compact());
}

TEST_F(UIScaleManagerTest, NewMobileHudIgnoresTheStepAndAnOwnedWindowIsLeftAlone) {
  start();
  manager->set_window_size(1920, 1080);
  ui_mode.is_mobile = true;
  ui_mode.new_mobile_hud = true;
  // This call also makes the service fit again with the two flags set just before. 1920x1080 has
  // three half steps and touch makes four, so 2.0 / 1.5 = 4/3. Had the step counted too, it would
  // be 5/3.
  manager->set_ui_size(1);
  EXPECT_NEAR(manager->content_factor(), 4.0 / 3.0, 1e-6);  // touch boost only
  ui_mode.owns_window = true;
  // When something else owns the window, the new size is ignored. Otherwise 1280x720 with touch
  // would give a factor of 1.5 and compact mode.
  manager->set_window_size(1280, 720);
  EXPECT_NEAR(manager->content_factor(), 4.0 / 3.0, 1e-6);
  EXPECT_EQ(manager->current_mode(), "full");
}

TEST_F(UIScaleManagerTest, RotateNoticeShowsExactlyWhileAPhoneIsUpright) {
  start();
  // The notice is created on first need. Afterwards it is only shown and hidden, so the pointer
  // stays valid for the rest of the test.
  EXPECT_EQ(manager->rotate_notice(), nullptr);
  manager->set_window_size(500, 800);
  engine::CanvasLayer* notice = manager->rotate_notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->is_visible());
  EXPECT_EQ(notice->get_layer(), 200);
  std::vector<std::string> lines;
  for (auto* l : notice->find_children_of<engine::Label>()) lines.push_back(l->get_text());
  EXPECT_EQ(lines, (std::vector<std::string>{"Gire o aparelho", "O jogo é na horizontal"}));
  // Drawn in a real face: the engine's bare test font draws every letter as a box.
  for (auto* l : notice->find_children_of<engine::Label>()) {
    SCOPED_TRACE(l->get_text());
    const auto& font = l->get_font();
    ASSERT_TRUE(font);
    EXPECT_NE(font->name(), "test");
    // Decoding first makes the accented letter in "é" one code point; checking byte by byte would
    // look up glyphs that are not in the text.
    for (char32_t cp : engine::utf8_decode(l->get_text())) EXPECT_TRUE(font->has_glyph(cp)) << uint32_t(cp);
  }
  manager->set_window_size(800, 500);
  EXPECT_FALSE(notice->is_visible());
  EXPECT_EQ(manager->rotate_notice(), notice);  // made once
}

// The tint goes to self_modulate, which colours the button but not its children. The expected
// values are 1.15 on hover, 0.8 while pressed and 1.0 at rest. Each 0.2 s step gives the change
// time to finish before the colour is read.
TEST_F(UIScaleManagerTest, EveryButtonBrightensOnHoverAndDarkensOnPress) {
  start();
  auto* box = tree.get_root()->add_child<engine::Control>("Free");
  auto* b = box->add_child<engine::Button>("Play", "Jogar");
  auto* check = box->add_child<engine::CheckBox>("Check", "Som");
  b->set_position({100, 100});
  b->set_size({120, 44});
  check->set_position({100, 200});
  check->set_size({120, 44});
  tree.step(0.016);
  // The buttons were added after the service had started and nobody registered them, so the mark
  // shows that the service finds new ones by itself. A check box counts as a button too.
  EXPECT_TRUE(b->has_meta(UIScaleManager::TINT_MARK));
  EXPECT_TRUE(check->has_meta(UIScaleManager::TINT_MARK));

  const engine::Vector2 at = b->get_global_rect().center();
  pointer_to(at);
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 1.15f, 1e-3);
  EXPECT_NEAR(b->get_modulate().r, 1.0f, 1e-3);  // its children keep their colour
  mouse_button(at, true);
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 0.8f, 1e-3);
  mouse_button(at, false);
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 1.15f, 1e-3);  // still over it
  pointer_to({5, 5});
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 1.0f, 1e-3);

  // Disabled: no brightening, but press and leave still act.
  b->set_disabled(true);
  pointer_to(at);
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 1.0f, 1e-3);
  // Emits the signal directly, so the press handler is tested apart from how the router treats a
  // disabled button.
  b->button_down.emit();
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 0.8f, 1e-3);
  pointer_to({5, 5});
  tree.step(0.2);
  EXPECT_NEAR(b->get_self_modulate().r, 1.0f, 1e-3);
  // Only the brightness may change; the alpha has to come through all the tints untouched.
  EXPECT_NEAR(b->get_self_modulate().a, 1.0f, 1e-3);
}

// Either source is enough by itself: a focused text field with no keyboard up, or the on-screen
// keyboard with no field in focus.
TEST_F(UIScaleManagerTest, TypingFollowsTextFocusAndTheOnScreenKeyboard) {
  start();
  EXPECT_FALSE(manager->typing());
  auto* edit = tree.get_root()->add_child<engine::LineEdit>("Name");
  tree.step(0.016);
  edit->grab_focus();
  EXPECT_TRUE(manager->typing());
  edit->release_focus();
  EXPECT_FALSE(manager->typing());
  fake.keyboard_height = 300;
  engine::platform().show_virtual_keyboard(engine::KeyboardKind::Default);
  EXPECT_TRUE(manager->typing());
  engine::platform().hide_virtual_keyboard();
  EXPECT_FALSE(manager->typing());
}

TEST_F(UIScaleManagerTest, DebugKeysNeedTheDevSwitchOrAnEditorRunAndNeverTouch) {
  start();
  EXPECT_FALSE(manager->debug_keys());
  {
    // The override lasts until the end of this block, so the editor run below is tested without
    // the switch. The mobile flag is put back for the same reason.
    engine::CommandLineOverride line(std::vector<std::string>{"--dev=1"});
    EXPECT_TRUE(manager->debug_keys());
    ui_mode.is_mobile = true;
    EXPECT_FALSE(manager->debug_keys());
    ui_mode.is_mobile = false;
  }
  fake.dev_run = true;
  EXPECT_TRUE(manager->debug_keys());
}

TEST_F(UIScaleManagerTest, SizesFollowTheMode) {
  start();
  manager->set_window_size(1280, 720);
  EXPECT_EQ(manager->panel_margin(), 12);
  EXPECT_EQ(manager->separation(), 4);
  EXPECT_EQ(manager->slot_size(), 44);
  EXPECT_EQ(manager->ability_slot_size(), 46);
  manager->set_window_size(1920, 1080);
  EXPECT_EQ(manager->panel_margin(), 16);
  EXPECT_EQ(manager->separation(), 8);
  EXPECT_EQ(manager->slot_size(), 56);
  EXPECT_EQ(manager->ability_slot_size(), 52);
}

// ---- ui_layers and ui_blocker

class UiLayersTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Gui::of(tree).set_viewport_size({1280, 720}); }
  DraggableWindow* window(const std::string& name, engine::Rect2 r) {
    auto* w = tree.get_root()->add_child<DraggableWindow>(name);
    w->can_resize = false;
    tree.step(0.016);
    // Set after the frame in which the window entered the tree, so that the test's rectangle is
    // the last one written.
    w->set_position(r.position);
    w->set_size(r.size);
    return w;
  }
  void pointer_to(engine::Vector2 p) {
    InputEvent e;
    e.type = InputType::MouseMotion;
    e.x = p.x;
    e.y = p.y;
    engine::input_router().dispatch(tree, e);
  }
  engine::SceneTree tree;
};

// The chat is shown first and by itself, to prove that it does not count. The bag then turns the
// answer to true and back while the chat stays open.
TEST_F(UiLayersTest, TheChatAloneIsNoOpenWindow) {
  auto* chat = window("ChatWindow", {0, 400, 300, 200});
  chat->show();
  EXPECT_FALSE(UiLayers::window_open(tree));
  auto* bag = window("Bag", {500, 100, 300, 300});
  bag->show();
  EXPECT_TRUE(UiLayers::window_open(tree));
  bag->hide();
  EXPECT_FALSE(UiLayers::window_open(tree));
}

TEST_F(UiLayersTest, PointerOverAWindowOrPanelBlocksButNotOverAPassingRow) {
  auto* bag = window("Bag", {500, 100, 300, 300});
  bag->show();
  auto* row = tree.get_root()->add_child<engine::HBoxContainer>("HudRow");
  // Pass is what makes the row transparent for this check. The panel below keeps its own filter
  // and therefore blocks.
  row->set_mouse_filter(engine::MouseFilter::Pass);
  row->set_position({0, 600});
  row->set_size({400, 100});
  auto* panel = tree.get_root()->add_child<engine::PanelContainer>("Profile");
  panel->set_position({900, 600});
  panel->set_size({200, 100});
  tree.step(0.016);

  struct Case {
    engine::Vector2 at;
    bool over_ui, over_window;
  };
  // In order, the points lie on the bag, on the passing row, on the panel and on empty ground. The
  // panel blocks as UI but is not a window, so the two answers differ there.
  const Case cases[] = {{{600, 200}, true, true}, {{100, 650}, false, false}, {{1000, 650}, true, false},
                        {{50, 50}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    // over_ui takes no point and depends on where the pointer last went, so the motion has to be
    // sent first; over_window is given its point.
    pointer_to(c.at);
    EXPECT_EQ(UiBlocker::over_ui(tree), c.over_ui);
    EXPECT_EQ(UiBlocker::over_window(tree, c.at), c.over_window);
  }
  bag->hide();
  // A hidden window keeps its rectangle but no longer covers anything.
  EXPECT_FALSE(UiBlocker::over_window(tree, {600, 200}));
}

}  // namespace
}  // namespace client
