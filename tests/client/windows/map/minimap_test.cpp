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
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "support/scoped_temp_dir.h"
#include "support/window_test.h"

namespace client {
namespace {

// Each test gets one map in a fixed scene: a 160 px square panel with 12 px to its right (1280 −
// 1108 − 160) and 12 px above, and a hero at tile (1000, 1000). Taps go straight to the map's
// input handler, and its notices are read through the base fixture's lines.
class MinimapTest : public test::WindowTest {
 protected:
  MinimapTest() : WindowTest({.clock_usec = 100'000'000, .network = false, .session = false}) {}
  Minimap* map = nullptr;
  engine::Node2D* hero = nullptr;
  std::vector<std::string>& notices = lines;

  void SetUp() override {
    // The cache is emptied before the new tree is built and again after it is torn down, so a test
    // cannot pick up nodes cached under another tree.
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
    // The map follows this node, so a test moves the middle of the map by moving the hero.
    map->set_inputs({}, engine::Ref<engine::Node>(hero));
    map->set_size({160, 160});
    for (int i = 0; i < 3; ++i) tree.step(0.016);
  }
  void TearDown() override {
    WindowTest::TearDown();
    // Member positions and names are reached through static accessors and outlive the tree. Left
    // in place, one test's party would show up in the next.
    WorldOverview::member_pos() = engine::Dict::object();
    WorldOverview::member_names().clear();
    NodeCache::clear();
  }
  // Sends a touch press, with no release, at a point given in the map's own coordinates. The event
  // carries global ones, so the map's global position is added first.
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
  // The steps build on each other: one press gives 1.25, three more stand at 2.0, and ten presses
  // of the other button stop at the lower limit of 0.5. Reordering them changes the expected
  // zooms.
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
  // Hiding the zoom column is what stands for touch play here: with it hidden, a tap changes the
  // zoom.
  map->zoom_column()->set_visible(false);
  // The order is the cycle itself, starting from the zoom of 1 that a new map has: 2, then 0.5,
  // then 1 again. The notice writes the fraction with a decimal comma.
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
  // This member would be drawn at (80, 105), ten tiles below the hero, but is on another map, so
  // that point must name nothing.
  WorldOverview::member_pos()["rui"] = engine::Dict{{"x", 1000 * 32.0}, {"y", 1010 * 32.0}, {"map", "gruta"}};
  WorldOverview::member_names()["bia"] = "Bia Guerreira";
  EXPECT_EQ(map->tile_to_local({1010, 1000}), engine::Vector2(105, 80));
  auto hit = map->item_at({105, 80});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->first, "Bia Guerreira");
  EXPECT_EQ(hit->second, "Grupo");
  // The point is 1 px right of and 2 px below the member's own, so a near miss still names it.
  EXPECT_EQ(map->get_tooltip({106, 82}), "Bia Guerreira\nGrupo");
  EXPECT_FALSE(map->item_at({80, 105}).has_value());
  // The hero's own point names nothing.
  EXPECT_FALSE(map->item_at({80, 80}).has_value());
  // The zoom buttons are visible here, so this tap cannot step the zoom, yet it still announces
  // the member under it.
  tap({105, 80});
  EXPECT_EQ(notices.back(), "Bia Guerreira \u2014 Grupo");
}

// The overview picture is the size of the world; the minimap keeps only a
// window of it around the hero, the same for a short walk and cut again
// when the hero leaves it, and shows the picture's pixel at the hero's tile.
TEST_F(MinimapTest, ShowsAWindowOfTheOverviewAroundTheHero) {
  // A world of 1200 tiles whose every 16-tile square has a colour of its own.
  engine::test::ScopedTempDir art;
  engine::Image picture = engine::Image::made(1200, 1200);
  // The top byte holds the square's column and the next its row, each times 3. There are 75
  // squares a side, so the largest value is 74 × 3 = 222 and fits a byte. Tile (300, 300) lies in
  // square 18 and gets 54 in both.
  for (int y = 0; y < 1200; y += 16)
    for (int x = 0; x < 1200; x += 16)
      picture.fill_rect(x, y, 16, 16, 0x000000ffu | uint32_t((x / 16) * 3) << 24 | uint32_t((y / 16) * 3) << 16);
  ASSERT_TRUE(art.put("data/world/overview/world.json", R"({"full":"world_full.png","size_tiles":[1200,1200]})"));
  ASSERT_TRUE(picture.save_png(art.file("data/world/overview/world_full.png")));
  ASSERT_TRUE(engine::vfs::mount_pack(art.path()));
  // Unmounts the pack even when an ASSERT leaves the test early. It is declared after the
  // temporary directory and so is destroyed first, while the directory still exists.
  struct Unmount {
    std::string path;
    ~Unmount() { engine::vfs::unmount_pack(path); }
  } unmount{art.path()};
  const auto images = WorldOverview::map_images();
  ASSERT_TRUE(images.full_tex);
  const engine::Image framed = *images.full_tex->image();
  // The loaded picture has a border of PAD pixels on each side, so tile (x, y) is found at pixel
  // (x + pad, y + pad).
  const int pad = WorldOverview::PAD;
  // Redraws the map and returns the first textured quad's texture with the pixel at the middle of
  // its UV range. The hero is in the middle of the map, so that pixel should be the one of the
  // hero's tile.
  auto shown = [&]() -> std::pair<std::shared_ptr<engine::Texture>, uint32_t> {
    map->queue_redraw();
    map->update_draw_list();
    const engine::DrawList& list = map->draw_list();
    for (const engine::DrawCommand& c : list.commands()) {
      if (c.type != engine::DrawCommandType::Texture || !c.texture || c.vertex_count < 4) continue;
      // The bounds start inverted and shrink onto the vertices, so the order of the corners does
      // not matter.
      engine::Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
      for (uint32_t i = 0; i < c.vertex_count; ++i) {
        const engine::Vector2 uv = list.vertices()[c.first_vertex + i].uv;
        lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
        hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
      }
      const engine::Image* pixels = c.texture->image();
      const int x = int(std::floor((lo.x + hi.x) / 2 * float(c.texture->width())));
      const int y = int(std::floor((lo.y + hi.y) / 2 * float(c.texture->height())));
      // Zero marks a texture without pixels. The painted squares all have 255 in their lowest
      // byte, so it cannot pass for one of them.
      return {c.texture, pixels ? pixels->get_pixel(x, y) : 0};
    }
    return {nullptr, 0};
  };
  struct Case {
    const char* what;
    engine::Vector2i tile;
    bool same_window;
  };
  // Each row is compared with the row before it, so the order matters. The first has no
  // predecessor and its flag goes unchecked; "back near the start" is compared with the window cut
  // around tile 700.
  const Case cases[] = {
      {"where it stands", {300, 300}, true},
      {"a short walk", {360, 330}, true},
      {"far enough to leave the window", {700, 300}, false},
      {"back near the start", {310, 300}, false},
      {"by the world's corner", {1198, 1198}, false},
      {"zoomed out there", {1198, 1198}, true},
  };
  std::shared_ptr<engine::Texture> before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string_view(c.what).starts_with("zoomed")) map->zoom_by(0.5f);
    // The extra 16 px put the hero in the middle of its tile: 300 × 32 + 16 is tile 300.5, which
    // rounds down to 300 and not to a neighbour.
    hero->set_position({c.tile.x * 32.0f + 16, c.tile.y * 32.0f + 16});
    const auto [tex, pixel] = shown();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), MINIMAP_CUT) << "a window, not the whole picture";
    EXPECT_EQ(tex->height(), MINIMAP_CUT);
    EXPECT_EQ(pixel, framed.get_pixel(c.tile.x + pad, c.tile.y + pad));
    // Holding the previous texture in a shared pointer keeps it alive, so a new window cannot
    // reuse its address and look like the same one.
    if (before) EXPECT_EQ(tex == before, c.same_window);
    before = tex;
  }
}

}  // namespace
}  // namespace client
