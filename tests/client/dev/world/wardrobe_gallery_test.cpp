// The wardrobe gallery: every outfit in its own cell, labelled, the rows
// inside the content, and on screen the figures and labels drawn and the
// whole fitted to a smaller window.
#include <gtest/gtest.h>

#include <set>

#include "client/dev/register_dev_scenes.h"
#include "client/debug/dev_tools.h"
#include "client/dev/world/wardrobe_gallery.h"
#include "client/dev/world/wardrobe_presets.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/viewport.h"
#include "engine/app/app.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"

namespace client::dev::test {
namespace {

// The two totals follow from the tables: 35 class outfits in seven rows of five, then 16
// townsfolk. The indexes checked further down depend on that order, so a new outfit changes them
// as well as the counts.
TEST(WardrobeGalleryLayout, EveryOutfitHasItsOwnCellInsideTheContent) {
  const GalleryLayout l = wardrobe_gallery_layout();
  ASSERT_EQ(l.spots.size(), 35u + 16u);
  ASSERT_EQ(l.row_heads.size(), 7u);
  // Cells are compared by their exact corner. Two spots with the same corner make the insert
  // report a duplicate.
  std::set<std::pair<float, float>> cells;
  for (const GallerySpot& s : l.spots) {
    SCOPED_TRACE(s.label);
    EXPECT_TRUE(cells.insert({s.cell.x, s.cell.y}).second) << "no two in one cell";
    EXPECT_GE(s.cell.x, 0);
    // The cell position is its top left corner, so the far edge is the corner plus the cell size.
    // A cell may touch the edge of the content but not pass it.
    EXPECT_LE(s.cell.x + GALLERY_CELL.x, l.size.x);
    EXPECT_LE(s.cell.y + GALLERY_CELL.y, l.size.y);
  }
  // A class's five outfits share its row; the next class starts the next.
  EXPECT_EQ(l.spots[0].cell.y, l.spots[4].cell.y);
  EXPECT_EQ(l.spots[5].cell.y, l.spots[0].cell.y + GALLERY_CELL.y);
  EXPECT_EQ(l.spots[5].cls, "Archer");
  // Index 35 is the first spot after the 7 x 5 class outfits, where the townsfolk begin.
  EXPECT_EQ(l.spots[35].label, "Aldeão");
  EXPECT_EQ(l.spots[36].sex, "female");
  struct Case {
    engine::Vector2 content, view;
    float zoom;
  };
  // The smaller of the two ratios wins, capped at 1 so that small content isn't enlarged. 1000x700
  // in 1280x720 gives 1.28 and 1.03, hence 1; in 1024x600 the height decides with 600/700;
  // 2000x100 in 1000x600 is held to 0.5 by its width. Empty content gives 1 instead of a division
  // by zero.
  const Case cases[] = {{{1000, 700}, {1280, 720}, 1.0f}, {{1000, 700}, {1024, 600}, 600.0f / 700}, {{2000, 100}, {1000, 600}, 0.5f}, {{0, 0}, {10, 10}, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(fit_zoom(c.content, c.view), c.zoom);
}

class WardrobeGalleryScreen : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  // The nodes go while their tree still exists, then the screen. The definitions, the mounted
  // files and the registry are global, so they are reset for the next test; the registry reloads
  // last, when the placeholder files are no longer mounted.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    LPCEquipmentVisuals::set_definitions(engine::Dict::array());
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
};

TEST_F(WardrobeGalleryScreen, ShowsEveryFigureLabelledAndFitsTheWindow) {
  ASSERT_TRUE(client::test::mount_placeholder_heroes(tmp));
  engine::SceneRegistry registry;
  debug::DevTools tools;
  register_dev_scenes(registry, tools);
  ASSERT_TRUE(registry.has(WARDROBE_GALLERY_SCENE));
  for (engine::Vector2i size : {engine::Vector2i{1280, 720}, engine::Vector2i{1024, 600}}) {
    SCOPED_TRACE(size.x);
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    // A machine that can't open a screen skips the test, with the reason given, and doesn't fail
    // it.
    if (!screen->open(size, &why)) GTEST_SKIP() << why;
    auto scene = registry.create(WARDROBE_GALLERY_SCENE);
    // The typed pointer is taken before the scene is moved into the tree. It stays usable until
    // the root's children are freed at the end of the pass.
    auto* gallery = dynamic_cast<WardrobeGallery*>(scene.get());
    ASSERT_NE(gallery, nullptr);
    screen->tree().change_scene_to_node(std::move(scene));
    screen->frames(3);
    EXPECT_EQ(gallery->figure_count(), 51);
    const engine::Image img =
        screen->shot("wardrobe_gallery_" + std::to_string(size.x) + "x" + std::to_string(size.y));
    const GalleryLayout l = wardrobe_gallery_layout();
    // World to window: the camera's zoom on the canvas, the canvas stretched to the window.
    const engine::Vector2 visible = screen->app().viewport().get_visible_size();
    // Two scales are multiplied: content to visible canvas, then canvas to window pixels. A
    // visible width of 1280 in a 1024 window, for example, would stretch by 0.8.
    const float z = fit_zoom(l.size, visible) * float(size.x) / visible.x;
    // This is the window position of the world's origin when the middle of the content lies in the
    // middle of the window.
    const engine::Vector2 off = engine::Vector2{float(size.x), float(size.y)} * 0.5f - l.size * 0.5f * z;
    int drawn = 0, labelled = 0;
    for (const GallerySpot& s : l.spots) {
      // Turns a rectangle in world units into window pixels. Width and height are kept to at least
      // 1, so a small zoom can't yield an empty area.
      auto at = [&](float x, float y, float w, float h) {
        return engine::Rect2i{int(off.x + x * z), int(off.y + y * z), std::max(1, int(w * z)), std::max(1, int(h * z))};
      };
      // The figure area ends at 62 units down the cell and the label band begins at 64, so label
      // pixels can't count as part of a figure.
      const engine::Rect2i fig = at(s.cell.x + 18, s.cell.y + 8, 64, 54);
      const engine::Rect2i text = at(s.cell.x, s.cell.y + 64, GALLERY_CELL.x, 18);
      const int body = engine::test::count_unlike(img, fig, 0x2a3140ff, 40);
      drawn += body > 40;
      const bool has_text = engine::test::shows_text(img, text, 8);
      labelled += has_text;
      // These failures don't stop the loop, so one run names each outfit that lacks its label or
      // figure.
      if (!has_text) ADD_FAILURE() << s.label << " label missing at " << text.position.x << "," << text.position.y;
      if (body <= 40) ADD_FAILURE() << s.label << " figure pixels " << body;
    }
    EXPECT_EQ(drawn, 51) << "a figure in every cell";
    EXPECT_EQ(labelled, 51) << "a label under every figure";
    // The next size opens a screen of its own, so this one is emptied and closed first. After the
    // last pass TearDown finds no screen and skips that step.
    screen->tree().get_root()->free_children();
    screen.reset();
  }
}

}  // namespace
}  // namespace client::dev::test
