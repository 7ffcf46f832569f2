/*
 * Makes the box sheets and passes the request for the whole figure set on to draw_figures.
 * draw_sheets writes one folder of three animations from a list of boxes, and draw_human_warrior
 * calls it once per layer. Failures come back as false with the path in the caller's optional
 * error string.
 */
#include "tools/sheetgen/placeholder_art.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/io/image.h"
#include "tools/sheetgen/figure_art.h"

namespace sheetgen {

namespace fs = std::filesystem;

namespace {

// Returning false lets a caller record the error and leave in one statement; a null error is
// allowed.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

bool draw_sheets(const std::string& lpc_root, const std::string& folder, const std::vector<Box>& boxes,
                 std::string* error) {
  const fs::path dir = fs::path(lpc_root) / folder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail(error, dir.string() + ": " + ec.message());
  for (const auto& [anim, cols] : {std::pair{"walk", 9}, std::pair{"idle", 2}, std::pair{"slash", 6}}) {
    engine::Image img(cols * 64, 256);
    // Boxes are painted in list order in each cell, so a later box covers an earlier one. With r
    // == 1 a box at x 27 lands at 25, with r == 3 at 29.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < cols; ++c)
        for (const Box& b : boxes)
          img.fill_rect(c * 64 + b.x + (r == 1 ? -2 : r == 3 ? 2 : 0), r * 64 + b.y, b.w, b.h, b.rgba);
    const fs::path file = dir / (std::string(anim) + ".png");
    if (!img.save_png(file.string())) return fail(error, file.string());
  }
  return true;
}

bool draw_human_warrior(const std::string& root, std::string* error) {
  // The && chain stops at the first folder that fails; files written before it stay on disk.
  return draw_sheets(root, "races/human/body", {{27, 22, 10, 36, SKIN_BODY}}, error) &&
         draw_sheets(root, "races/human/head", {{26, 8, 12, 14, SKIN_HEAD}}, error) &&
         draw_sheets(root, "races/human/eyes", {{29, 15, 2, 1, EYE}, {33, 15, 2, 1, EYE}}, error) &&
         draw_sheets(root, "classes/warrior/torso", {{24, 24, 16, 9, CLOTH_1}, {24, 33, 16, 9, CLOTH_2}}, error) &&
         draw_sheets(root, "classes/shared/legs", {{27, 42, 10, 14, CLOTH_3}}, error) &&
         draw_sheets(root, "classes/warrior/weapon", {{42, 16, 3, 28, BLADE}, {41, 40, 5, 3, GRIP}}, error);
}

bool draw_all(const std::string& root, const std::vector<std::string>& classes,
              const std::vector<std::string>& hair_styles, const std::vector<std::string>& beard_styles,
              std::string* error, const std::string& palettes) {
  return draw_figures(root, classes, hair_styles, beard_styles, error, palettes);
}

}  // namespace sheetgen
