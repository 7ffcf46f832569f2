// The tracker's own header badge when no picture is shipped: a gold "!" on
// a dark disc inside a gold ring, symmetric, its corners clear, made once.
#include "client/hud/notices/quest_icon.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/render/texture.h"

namespace client {
namespace {

// Probes one pixel for each part of the drawing, then the mirror symmetry, then the texture made
// from it. A colour of 0 means all four channels are zero, so a corner must be fully transparent
// and not merely dark.
TEST(QuestIcon, DrawnBadgeWhenNoPictureIsShipped) {
  const engine::Image img = quest_icon_image();
  ASSERT_EQ(img.width(), QUEST_ICON_PX);
  ASSERT_EQ(img.height(), QUEST_ICON_PX);
  struct Case {
    const char* what;
    int x, y;
    uint32_t colour;
  } cases[] = {
      {"corner clear", 0, 0, 0},
      {"far corner clear", 15, 15, 0},
      {"ring on the left", 0, 8, Palette::GOLD.to_rgba32()},
      {"ring at the top", 8, 0, Palette::GOLD.to_rgba32()},
      {"dark body", 4, 8, Palette::BG_DEEPEST.to_rgba32()},
      {"gap between stroke and dot", 7, 10, Palette::BG_DEEPEST.to_rgba32()},
      {"the stroke", 8, 5, Palette::GOLD_BRIGHT.to_rgba32()},
      {"the dot", 7, 12, Palette::GOLD_BRIGHT.to_rgba32()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(img.get_pixel(c.x, c.y), c.colour);
  }
  // Checks left against right only; top and bottom differ because of the stroke and dot. On a 16
  // px side, column 7 pairs with column 8, so the mark must be an even number of pixels wide.
  for (int y = 0; y < QUEST_ICON_PX; ++y)
    for (int x = 0; x < QUEST_ICON_PX; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(img.get_pixel(x, y), img.get_pixel(QUEST_ICON_PX - 1 - x, y));
    }
  engine::SceneTree tree;
  auto a = quest_header_icon("assets/ui/kit/no_such_badge.png");
  ASSERT_NE(a, nullptr);
  // Compares the pointers, not the pixels: asking again for the same path must return the very
  // same texture.
  EXPECT_EQ(a, quest_header_icon("assets/ui/kit/no_such_badge.png"));
  EXPECT_EQ(a->width(), QUEST_ICON_PX);
}

}  // namespace
}  // namespace client
