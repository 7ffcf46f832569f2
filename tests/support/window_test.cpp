/*
 * Sets up and takes down the surroundings of window tests: clock, network, services, theme and
 * mounted data, each put in place only where the test's setup asks for it. WindowTest steps a
 * scene tree directly, WindowShots adds settling time before pictures, and WindowScreenTest works
 * in a ScreenTest window. Much of what they touch is global (the sound player, the mounted files,
 * the theme), so each teardown undoes it, and frees the nodes before the things those nodes may
 * use.
 */
#include "support/window_test.h"

#include <iostream>

#include "client/hud/hud_manager.h"
#include "client/hud/scaling_fixture.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/deferred.h"
#include "engine/io/vfs.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"

namespace client::test {

// The clock reads its start from window_setup, which is moved into first because it is declared
// first. The two guards exist only when asked for: a start of 0 installs no fake clock.
WindowTest::WindowTest(WindowSetup setup) : window_setup(std::move(setup)), clock(window_setup.clock_usec) {
  if (window_setup.clock_usec) _clock_guard.emplace(clock);
  if (window_setup.network) _net_guard.emplace(&net);
}

WindowTest::~WindowTest() = default;

void WindowTest::SetUp() {
  if (window_setup.viewport.x > 0) engine::Gui::of(tree).set_viewport_size(window_setup.viewport);
  // The player is global and holds this fixture's address, so TearDown must clear it before the
  // fixture goes.
  UiSounds::player() = [this](std::string_view name, double) { sounds.emplace_back(name); };
  if (window_setup.shipped_data) {
    const std::string data = engine::test::shipped_data_dir();
    // Drops whatever an earlier test mounted before the shipped data goes in; without a data
    // folder nothing is mounted.
    engine::vfs::deinit();
    if (!data.empty()) {
      ASSERT_TRUE(engine::vfs::init(data));
    }
    HudTheme::reset();
  }
  if (window_setup.session) auth = engine::services::add(tree, std::make_unique<AuthManager>(&net));
  if (window_setup.hud) {
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    hub->log_line.connect(hub, [this](const std::string& channel, const std::string& text, const engine::Color&) {
      lines.push_back(text);
      logged.push_back(channel + ": " + text);
    });
  }
}

void WindowTest::TearDown() {
  UiSounds::player() = nullptr;
  tree.get_root()->free_children();
  // The node itself went with the root's children, so the pointer is only tested here, never
  // followed.
  if (scaler) clear_scaling();
  if (window_setup.shipped_data) {
    engine::vfs::deinit();
    HudTheme::reset();
  }
}

// The Ref tells whether the scaling node still lives. A test may free the root's children in
// between, which would leave the raw pointer dangling, so it is followed only while the Ref holds.
UIScaleManager* WindowTest::scale_to(int w, int h) {
  if (!_scaler_alive) {
    scaler = add_scaling(*tree.get_root());
    _scaler_alive = engine::Ref<engine::Node>(scaler);
  }
  scaler->set_window_size(w, h);
  return scaler;
}

WindowCatalogue& WindowTest::catalogue() { return WindowCatalogue::current(); }

// The clock moves before the tree, so code in this frame reads the new time. Microseconds are cut,
// not rounded: a step of 1/60 moves the clock by 16666.
void WindowTest::step(double dt, uint64_t extra_usec) {
  clock.advance_usec(static_cast<uint64_t>(dt * 1e6) + extra_usec);
  tree.step(dt);
}

void WindowTest::run(double seconds, double dt) {
  // The small margin absorbs rounding in the sum. With seconds 1 and dt 0.1, ten additions give
  // just under 1, and without it an eleventh frame would run.
  for (double t = 0; t < seconds - 1e-9; t += dt) {
    clock.advance_sec(dt);
    tree.step(dt);
  }
}

void WindowTest::feed(std::string_view json) {
  const std::optional<engine::Dict> msg = engine::parse_json(json);
  // A failed assertion returns from this helper only; the test body goes on with the failure
  // recorded.
  ASSERT_TRUE(msg && msg->is_object()) << "not a message: " << json;
  feed_record(*msg);
}

void WindowTest::feed_record(const engine::Dict& msg) { net.dispatch(engine::get_str(msg, "type"), msg); }

void WindowTest::press(engine::Button* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(b->is_disabled()) << b->get_name() << " «" << b->get_text() << "»";
  // Emits the signal directly, so no pointer position or hit test is involved; that is why the
  // disabled state is checked by hand above.
  b->pressed.emit();
  tree.step(0.016);
}

void WindowTest::shot(const std::string& file, int w, int h) {
  std::string why;
  const std::string png = std::string(SHOT_DIR) + file;
  const float factor = _scaler_alive ? float(scaler->content_factor()) : 1.0f;
  const ShotResult r = save_ui_screenshot(tree, w, h, factor, png, &why);
  // Leaves this helper and marks the test skipped, but the caller's next statements still run.
  if (r == ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  ASSERT_EQ(r, ShotResult::Saved) << why;
  expect_matches_reference(png, window_setup.references + file);
}

WindowShots::WindowShots(std::string references)
    : WindowTest({.clock_usec = 0,
                  .network = false,
                  .session = false,
                  .hud = false,
                  .viewport = {},
                  .shipped_data = true,
                  .references = std::move(references)}) {}

// Frees the nodes and runs one more frame while the shipped data is still mounted; the base
// teardown unmounts it.
void WindowShots::TearDown() {
  tree.get_root()->free_children();
  tree.step(0.016);
  WindowTest::TearDown();
}

// The default 20 steps of 50 ms make one second of tree time.
void WindowShots::settle(int steps) {
  for (int i = 0; i < steps; ++i) tree.step(0.05);
}

void WindowShots::shot(int w, int h, const char* file) {
  settle();
  WindowTest::shot(file, w, h);
}

WindowScreenTest::WindowScreenTest(std::string references_dir, std::string_view scratch_prefix)
    : references(std::move(references_dir)), tmp(scratch_prefix) {}

WindowScreenTest::~WindowScreenTest() = default;

void WindowScreenTest::SetUp() {
  engine::clear_deferred();
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  ASSERT_TRUE(engine::vfs::init(""));
  HudTheme::reset();
}

// The nodes go first, while the window and services still stand. Deferred calls are dropped before
// the screen, as they might refer to its tree.
void WindowScreenTest::TearDown() {
  if (screen) screen->tree().get_root()->free_children();
  engine::clear_deferred();
  screen.reset();
  HudTheme::reset();
  engine::vfs::deinit();
  user_dir.reset();
}

bool WindowScreenTest::open_screen(engine::Vector2i size) {
  screen = std::make_unique<engine::test::ScreenTest>();
  if (!screen->open(size, &why)) return false;
  engine::SceneTree& tree = screen->tree();
  // The network is in place before the HUD manager and add_services, so services made there can
  // find it.
  net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(&net);
  hub = engine::services::add(tree, std::make_unique<HUDManager>());
  add_services(tree);
  ui = tree.get_root()->add_child<engine::Control>("UI");
  ui->set_theme(HudTheme::get());
  ui->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  ui->add_child<engine::ColorRect>("Field", engine::Color::hex(0x1d2b22ffu))
      ->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  return true;
}

engine::Image WindowScreenTest::shot_and_compare(const std::string& name) {
  engine::Image img = screen->shot(name);
  std::string message;
  // An expectation, not an assertion, so the picture is still returned after a mismatch. The
  // message is printed even when the match passes with a remark.
  EXPECT_TRUE(engine::test::matches_reference(img, references + name + ".png", &message)) << message;
  if (!message.empty()) std::cout << message << "\n";
  return img;
}

engine::Vector2i WindowScreenTest::centre(const engine::Control& c) const {
  const engine::Rect2i r = screen->rect_of(c);
  // Whole-pixel division: a control at x 10 and 5 wide gives 12.
  return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
}

// Searches depth first, the root before its children, so the first match in tree order wins; null
// when none is visible.
engine::Button* visible_button(engine::Node* root, const std::string& name) {
  if (auto* b = dynamic_cast<engine::Button*>(root); b && b->get_name() == name && b->is_visible_in_tree()) return b;
  for (engine::Node* c : root->get_children())
    if (engine::Button* f = visible_button(c, name)) return f;
  return nullptr;
}

}  // namespace client::test
