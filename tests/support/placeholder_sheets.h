#pragma once
// Placeholder hero sheets for tests and shots: plain boxes in the sheet
// layout (64-pixel cells, rows up, left, down, right), drawn in the source
// colours the recolouring looks for, so a built hero shows its skin, cloth
// and gear at work without any real art.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/io/image.h"
#include "support/scoped_temp_dir.h"

namespace engine::test {

struct SheetBox {
  int x, y, w, h;
  uint32_t rgba;
};

// walk, idle and slash sheets in assets/lpc/{folder}/; the side rows are
// nudged two pixels so the facing shows.
inline void draw_placeholder_sheets(const ScopedTempDir& tmp, const std::string& folder,
                                    std::initializer_list<SheetBox> boxes) {
  ASSERT_TRUE(tmp.put("assets/lpc/" + folder + "/.d", ""));
  for (const auto& [anim, cols] : {std::pair{"walk", 9}, std::pair{"idle", 2}, std::pair{"slash", 6}}) {
    Image img(cols * 64, 256);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < cols; ++c)
        for (const SheetBox& b : boxes) img.fill_rect(c * 64 + b.x + (r == 1 ? -2 : r == 3 ? 2 : 0), r * 64 + b.y, b.w, b.h, b.rgba);
    ASSERT_TRUE(img.save_png(tmp.file("assets/lpc/" + folder + "/" + anim + ".png")));
  }
}

// A human body, head and eyes, and a warrior's torso, legs and sword.
inline void draw_placeholder_human_warrior(const ScopedTempDir& tmp) {
  draw_placeholder_sheets(tmp, "races/human/body", {{27, 22, 10, 36, 0xc08a6aff}});
  draw_placeholder_sheets(tmp, "races/human/head", {{26, 8, 12, 14, 0xd09a7aff}});
  draw_placeholder_sheets(tmp, "races/human/eyes", {{29, 15, 2, 1, 0x202020ff}, {33, 15, 2, 1, 0x202020ff}});
  draw_placeholder_sheets(tmp, "classes/warrior/torso", {{24, 24, 16, 9, 0xe5e6c7ff}, {24, 33, 16, 9, 0xc4b59fff}});
  draw_placeholder_sheets(tmp, "classes/shared/legs", {{27, 42, 10, 14, 0x958080ff}});
  draw_placeholder_sheets(tmp, "classes/warrior/weapon", {{42, 16, 3, 28, 0xe5e6c7ff}, {41, 40, 5, 3, 0x723e2aff}});
}

}  // namespace engine::test
