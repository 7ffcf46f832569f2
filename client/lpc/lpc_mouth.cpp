#include "client/lpc/lpc_mouth.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "engine/core/services.h"
#include "engine/render/texture_cache.h"

namespace client {

namespace {

// State of the tree: made on first use, gone with the tree.
struct MouthSheets {
  std::map<std::string, SheetImage> by_key;
};
std::map<std::string, SheetImage>& cache() { return engine::services::state<MouthSheets>().by_key; }

const LPCMouth::Shape& shape_of(std::string_view style) {
  for (const auto& s : LPCMouth::SHAPES)
    if (s.style == style) return s;
  return LPCMouth::SHAPES[0];  // neutral
}

uint32_t lip_of(std::string_view name) {
  for (const auto& l : LPCMouth::COLORS)
    if (l.name == name) return l.color.to_rgba32();
  return LPCMouth::COLORS[0].color.to_rgba32();  // natural
}

}  // namespace

int LPCMouth::dir_shift(int row) { return row == 1 ? -1 : row == 3 ? 1 : 0; }

engine::Image LPCMouth::draw_sheet(const engine::Image& eyes, int cols, int rows, std::string_view style,
                                   std::string_view color) {
  engine::Image out = engine::Image::made(eyes.width(), eyes.height());
  const Shape& shape = shape_of(style);
  const uint32_t lip = lip_of(color);
  const uint32_t inner = INNER_COLOR.to_rgba32();
  const bool second_side_pixel = style == "wide" || style == "smile" || style == "frown" || style == "open";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int fx = c * FRAME, fy = r * FRAME;
      // The eyes' rectangle within this frame.
      int left = FRAME, right = -1, bottom = -1;
      for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x)
          if ((eyes.get_pixel(fx + x, fy + y) & 0xff) > 0) {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
          }
      if (right < 0) continue;  // no eyes: a back view
      const int ax = (left + right) / 2;
      const int line = bottom + Y_BELOW_EYES;
      const int shift = rows > 1 ? dir_shift(r) : 0;
      if (shift == 0) {
        for (int i = 0; i < shape.count; ++i) {
          const Px p = shape.pixels[i];
          const bool in = shape.style == "open" && p.dy == 1;
          out.set_pixel(fx + ax + p.dx, fy + line + p.dy, in ? inner : lip);
        }
      } else {
        out.set_pixel(fx + ax + shift, fy + line, lip);
        if (second_side_pixel) out.set_pixel(fx + ax, fy + line, lip);
      }
    }
  }
  return out;
}

ImageSet LPCMouth::build_textures(const ImageSet& eyes, std::span<const AnimDef> table, std::string_view style_in,
                                  std::string_view color_in) {
  const std::vector<AnimDef> defs(table.begin(), table.end());
  const std::string style(style_in), color(color_in);
  return turned(eyes, [defs, style, color](const std::string& anim, const Sheet& source) -> SheetImage {
    const std::string suffix = "|" + style + "|" + color;
    if (const std::string known = source.identity(); !known.empty())
      if (auto it = cache().find(known + suffix); it != cache().end()) return it->second;
    const SheetImage image = source.get();
    if (!image || image->empty()) return nullptr;
    const std::string key = image->identity().empty() ? std::string() : image->identity() + suffix;
    if (!key.empty())
      if (auto it = cache().find(key); it != cache().end()) return it->second;
    int cols = image->width() / FRAME, rows = image->height() / FRAME;
    for (const AnimDef& d : defs)
      if (d.name == anim) cols = d.columns, rows = d.rows;
    auto made = std::make_shared<const engine::Image>(draw_sheet(*image, cols, rows, style, color));
    if (!key.empty()) cache()[key] = made;
    return made;
  });
}

size_t LPCMouth::release_unheld() { return engine::erase_unheld(cache()); }

}  // namespace client
