// The minimap in a HUD-like panel: its zoom column beside the panel, the
// buttons' steps, the tap cycle on touch play with its notices, and what a
// point names (a party member here, one on another map never).
#include "client/windows/map/minimap.h"
#include "tests/support/bare_hero.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/util/node_cache.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "support/window_test.h"

namespace client {
namespace {

class MinimapTest : public test::WindowTest {
 protected:
  MinimapTest() : WindowTest({.clock_usec = 100'000'000, .network = false, .session = false}) {}
  Minimap* map = nullptr;
  engine::Node2D* hero = nullptr;
  std::vector<std::string>& notices = lines;

  void SetUp() override {
    NodeCache::clear();
    WindowTest::SetUp();
    auto root = std::make_unique<engine::Control>("TopRight");
    root->set_size({1280, 720});
    engine::Control* top = root.get();
    tree.change_scene_to_node(std::move(root));
    tree.step(0.016);
    auto* panel = top->add_child<engine::Control>("MinimapPanel");
    panel->set_position({1108, 12});
    panel->set_size({160, 160});
    auto* bg = panel->add_child<engine::Control>("MinimapBG");
    bg->set_size({160, 160});
    hero = top->add_child<test::BareHero>();
    hero->set_position({1000 * 32, 1000 * 32});
    map = bg->add_child<Minimap>();
    map->set_inputs({}, engine::Ref<engine::Node>(hero));
    map->set_size({160, 160});
    for (int i = 0; i < 3; ++i) tree.step(0.016);
  }
  void TearDown() override {
    WindowTest::TearDown();
    WorldOverview::member_pos() = engine::Dict::object();
    WorldOverview::member_names().clear();
    NodeCache::clear();
  }
  void tap(engine::Vector2 local) {
    engine::InputEvent e;
    e.type = engine::InputType::Touch;
    e.pressed = true;
    e.x = map->get_global_position().x + local.x;
    e.y = map->get_global_position().y + local.y;
    map->_gui_input(e);
  }
};

TEST_F(MinimapTest, ZoomColumnBesideThePanel) {
  engine::Control* col = map->zoom_column();
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->get_name(), "MinimapZoom");
  auto* plus = col->get_node_or_null<engine::Button>("ZoomIn");
  auto* minus = col->get_node_or_null<engine::Button>("ZoomOut");
  ASSERT_TRUE(plus && minus);
  EXPECT_EQ(plus->get_tooltip_text(), "Aproximar o minimapa");
  EXPECT_EQ(minus->get_text(), "\u2212");
  struct Step {
    engine::Button* button;
    int times;
    float zoom;
  } steps[] = {{plus, 1, 1.25f}, {plus, 3, 2.0f}, {minus, 10, 0.5f}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.zoom);
    for (int i = 0; i < s.times; ++i) s.button->pressed.emit();
    EXPECT_NEAR(map->zoom(), s.zoom, 1e-5);
  }
  // A tap with the buttons shown changes nothing.
  tap({10, 10});
  EXPECT_NEAR(map->zoom(), 0.5f, 1e-5);
}

TEST_F(MinimapTest, TapCyclesTheZoomOnTouchPlay) {
  map->zoom_column()->set_visible(false);
  struct Case {
    float zoom;
    const char* notice;
  } cases[] = {{2.0f, "Minimapa 2x"}, {0.5f, "Minimapa 0,5x"}, {1.0f, "Minimapa 1x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    tap({10, 10});
    EXPECT_NEAR(map->zoom(), c.zoom, 1e-5);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), c.notice);
    clock.advance_sec(1.0);  // past the notices' repeat gap
  }
}

TEST_F(MinimapTest, PointsNameOnlyMembersOfThisMap) {
  // 160 px across 64 tiles: 2.5 px a tile; the hero at the middle (80, 80).
  WorldOverview::member_pos()["bia"] = engine::Dict{{"x", 1010 * 32.0}, {"y", 1000 * 32.0}, {"map", "world"}};
  WorldOverview::member_pos()["rui"] = engine::Dict{{"x", 1000 * 32.0}, {"y", 1010 * 32.0}, {"map", "gruta"}};
  WorldOverview::member_names()["bia"] = "Bia Guerreira";
  EXPECT_EQ(map->tile_to_local({1010, 1000}), engine::Vector2(105, 80));
  auto hit = map->item_at({105, 80});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->first, "Bia Guerreira");
  EXPECT_EQ(hit->second, "Grupo");
  EXPECT_EQ(map->get_tooltip({106, 82}), "Bia Guerreira\nGrupo");
  EXPECT_FALSE(map->item_at({80, 105}).has_value());
  EXPECT_FALSE(map->item_at({80, 80}).has_value());
  tap({105, 80});
  EXPECT_EQ(notices.back(), "Bia Guerreira \u2014 Grupo");
}

}  // namespace
}  // namespace client
