// "Mapa do mundo" over the shipped overview in a plain tree: each opening
// centres on the hero, the search lists its buttons and a button focuses its
// service, a category switched off is hidden and saved, and the canvas's
// clicks, drags, wheel and hover.
#include "client/windows/map/world_map_window.h"
#include "tests/support/bare_hero.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "client/windows/map/map_canvas.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/render/node_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"
#include "support/shipped_data.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Vector2;

// Runs the real window and its canvas on the shipped map data. Mouse events are handed to the
// canvas directly, so positions are in its own coordinates.
class WorldMapWindowTest : public test::WindowTest {
 protected:
  WorldMapWindowTest() : WindowTest({.clock_usec = 100'000'000, .network = false, .session = false}) {}
  // Settings saved by a test go into this directory. It must be declared before the override,
  // which needs its path and is then undone before the directory is destroyed.
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user_guard{user_tmp.path()};
  WorldMapWindow* window = nullptr;
  engine::Node2D* hero = nullptr;
  std::vector<std::string>& notices = lines;

  void SetUp() override {
    const std::string data = engine::test::shipped_data_dir();
    // Without the shipped data there is no map to check, so the tests are skipped, not failed.
    // GoogleTest still calls TearDown after a skip.
    if (data.empty()) GTEST_SKIP() << "no shipped data";
    // The data has to be mounted before the window is created, since the window shows the overview
    // stored there.
    engine::vfs::init(data);
    NodeCache::clear();
    WindowTest::SetUp();
    auto root = std::make_unique<engine::Control>("World");
    root->set_size({1280, 720});
    engine::Control* top = root.get();
    tree.change_scene_to_node(std::move(root));
    tree.step(0.016);
    hero = top->add_child<test::BareHero>();
    hero->set_position({1030 * 32, 1028 * 32});  // in the capital
    // The window is only added here. A test that needs the centring on the hero calls open()
    // itself.
    window = top->add_child<WorldMapWindow>();
    steps();
  }
  void TearDown() override {
    WindowTest::TearDown();
    NodeCache::clear();
  }
  // Runs n frames of 16 ms, for work that the tree does between frames.
  void steps(int n = 3) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  MapCanvas& canvas() { return *window->canvas(); }
  // Both the plain and the local coordinates are filled with the same point. A click needs two
  // calls, one down and one up, and the double-click flag goes on the press.
  void mouse(int button, bool down, Vector2 local, bool twice = false) {
    auto e = engine::InputEvent::mouse_button(button, down, local.x, local.y);
    e.local_x = local.x, e.local_y = local.y, e.double_click = twice;
    canvas()._gui_input(e);
  }
  // Position and relative movement are passed separately, so a test can repeat an event or send
  // one that does not move.
  void motion(Vector2 local, Vector2 rel) {
    engine::InputEvent e;
    e.type = engine::InputType::MouseMotion;
    e.local_x = local.x, e.local_y = local.y, e.rel_x = rel.x, e.rel_y = rel.y;
    canvas()._gui_input(e);
  }
};

TEST_F(WorldMapWindowTest, OpensCentredOnTheHeroAndSearches) {
  ASSERT_TRUE(canvas().has_data());
  EXPECT_EQ(window->get_name(), "WorldMapWindow");
  EXPECT_GE(canvas().get_size().x, 660);
  EXPECT_GE(canvas().get_size().y, 500);
  window->open();
  steps();
  EXPECT_EQ(canvas().view().centre, Vector2(1030, 1028));
  EXPECT_FLOAT_EQ(canvas().view().zoom, 1.0f);
  EXPECT_EQ(window->search_box()->get_placeholder(), "Buscar (ferreiro, taberna...)");

  // Every typed word has to match: "capital" finds five services and "cofre capital" only the
  // bank. A search of blanks counts as no search, so it shows neither buttons nor the "nothing
  // found" line, unlike a word without matches.
  struct Case {
    const char* typed;
    std::vector<std::string> buttons;
    bool none;
  } cases[] = {
      {"ferreiro", {"Forja da Capital"}, false},
      {"capital", {"Forja da Capital", "Mesa de Alquimia", "Correio", "Banco", "Salão da Guilda"}, false},
      {"cofre capital", {"Banco"}, false},
      {"taberna", {}, true},
      {"   ", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Text is inserted at the caret, so the box is emptied first or the cases would run together.
    window->search_box()->clear();
    window->search_box()->insert_text_at_caret(c.typed);
    steps(1);
    std::vector<std::string> got;
    for (auto* b : window->result_buttons()) got.push_back(b->get_text());
    EXPECT_EQ(got, c.buttons);
    auto* none = window->results()->get_node_or_null<engine::Label>("NoMatch");
    EXPECT_EQ(none != nullptr, c.none);
    if (none) {
      EXPECT_EQ(none->get_text(), "Nada encontrado.");
    }
  }
  window->search_box()->clear();
  window->search_box()->insert_text_at_caret("ferreiro");
  // No frame passes between typing and this press, so the button list has to be up to date as soon
  // as the text changes.
  window->result_buttons().at(0)->pressed.emit();
  // The button moves the view from the hero to the smithy's tile and raises the zoom from 1 to 3.
  EXPECT_EQ(canvas().view().centre, Vector2(1017, 1031));
  EXPECT_FLOAT_EQ(canvas().view().zoom, 3.0f);
  // Closing and opening again keeps the search and the zoom, and centres on the hero.
  window->_close();
  // Thirty frames give the closing about half a second (30 × 0.016 = 0.48 s) before the window is
  // opened again.
  steps(30);
  window->open();
  steps();
  EXPECT_EQ(canvas().view().centre, Vector2(1030, 1028));
  EXPECT_FLOAT_EQ(canvas().view().zoom, 3.0f);
  EXPECT_EQ(canvas().model().search(), "ferreiro");
}

TEST_F(WorldMapWindowTest, ACategorySwitchedOffIsHiddenAndSaved) {
  engine::CheckBox* forja = window->category_box("forja");
  ASSERT_NE(forja, nullptr);
  EXPECT_EQ(forja->get_text(), "Ferraria (1)");
  EXPECT_TRUE(forja->is_pressed());
  // Houses start switched off, which is why they are already in the saved list below.
  EXPECT_FALSE(window->category_box("house")->is_pressed());
  window->search_box()->insert_text_at_caret("ferreiro");
  ASSERT_EQ(window->result_buttons().size(), 1u);
  forja->set_pressed(false);
  steps(1);
  // The setting holds the ids of the hidden categories, separated by commas, with the new one
  // added at the end.
  EXPECT_EQ(SettingsStore::get_string("ui", WorldOverview::CATS_OFF_KEY), "house,tree,forja");
  // The search text is still there, but its one match is now hidden, so the list changes to the
  // "nothing found" line without new typing.
  EXPECT_TRUE(window->result_buttons().empty());
  EXPECT_NE(window->results()->get_node_or_null("NoMatch"), nullptr);
  // No hero is passed, so services close to one are not left out, and a missing smithy is due to
  // its category.
  for (const auto& e : canvas().model().service_entries(std::nullopt))
    EXPECT_NE(canvas().model().services()[e.service].kind, "forja");
}

TEST_F(WorldMapWindowTest, ClicksDragsWheelAndHover) {
  window->open();
  steps();
  std::string hover;
  canvas().hover_text.connect([&](const std::string& t) { hover = t; });
  canvas().focus_tile({1030, 1028});  // zoom 3: the capital's own services stand apart
  // Taken after focus_tile, because the screen point depends on the zoom and centre set there.
  const Vector2 capital = canvas().view().to_screen({1030, 1028});
  // A still click on the capital names it; the info line follows the pointer.
  mouse(engine::MOUSE_LEFT, true, capital);
  // A movement of zero updates the hover text while the button is down and does not turn the click
  // into a drag.
  motion(capital, {0, 0});
  mouse(engine::MOUSE_LEFT, false, capital);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Capital");
  EXPECT_EQ(hover, "Capital  (1030, 1028)");
  EXPECT_EQ(window->info_line()->get_text(), hover);
  // A drag of a few pixels pans and names nothing.
  notices.clear();
  mouse(engine::MOUSE_LEFT, true, capital);
  motion(capital + Vector2(3, 0), {3, 0});
  motion(capital + Vector2(3, 0), {3, 0});  // heard twice, moves once
  mouse(engine::MOUSE_LEFT, false, capital + Vector2(3, 0));
  EXPECT_TRUE(notices.empty());
  // At zoom 3 a pan of 3 px is one tile, so the centre goes from 1030 to 1029. Adding up both
  // relative movements would give 1028.
  EXPECT_NEAR(canvas().view().centre.x, 1029, 1e-3);
  // The wheel zooms about the cursor; a double click centres on the hero.
  const Vector2 at(100, 120);
  const Vector2 under = canvas().view().to_tile(at);
  mouse(engine::MOUSE_WHEEL_UP, true, at);
  // One notch multiplies the zoom by 1.25: 3 becomes 3.75.
  EXPECT_FLOAT_EQ(canvas().view().zoom, 3.75f);
  EXPECT_NEAR(canvas().view().to_tile(at).x, under.x, 1e-2);
  EXPECT_NEAR(canvas().view().to_tile(at).y, under.y, 1e-2);
  mouse(engine::MOUSE_LEFT, true, at, true);
  mouse(engine::MOUSE_LEFT, false, at);
  EXPECT_EQ(canvas().view().centre, Vector2(1030, 1028));
  // Without a hero the view only clamps.
  hero->queue_free();
  // queue_free takes effect when the tree steps, so the hero is still there until this frame has
  // run.
  steps(1);
  EXPECT_FALSE(canvas().player_tile().has_value());
  // With no hero to go to, the view keeps the centre it had.
  canvas().focus_player();
  EXPECT_EQ(canvas().view().centre, Vector2(1030, 1028));
}

}  // namespace
}  // namespace client
