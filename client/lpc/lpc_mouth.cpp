/*
 * Makes a mouth sheet to match each eye sheet by finding the eyes in every frame and setting a few
 * pixels below them. build_textures wraps draw_sheet in a turn, which looks in the shared store of
 * made sheets before drawing and keeps the result there. Drawing may happen long after the call,
 * when a sheet is first asked for or made again.
 */
#include "client/lpc/lpc_mouth.h"

#include <algorithm>
#include <string>
#include <vector>

namespace client {

namespace {

// Returns a reference into the constant table; an unknown style falls back to its first row, so
// the row order matters.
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
        // In profile the shape's own offsets are not used: the mouth is one pixel moved toward the
        // facing side, plus one at the eyes' middle for the broader styles.
        out.set_pixel(fx + ax + shift, fy + line, lip);
        if (second_side_pixel) out.set_pixel(fx + ax, fy + line, lip);
      }
    }
  }
  return out;
}

ImageSet LPCMouth::build_textures(const ImageSet& eyes, std::span<const AnimDef> table, std::string_view style_in,
                                  std::string_view color_in) {
  // Copies of the table and names: the turn is kept as each sheet's recipe and can run after the
  // caller's span and views are gone.
  const std::vector<AnimDef> defs(table.begin(), table.end());
  const std::string style(style_in), color(color_in);
  const std::string suffix = "|" + style + "|" + color;
  const auto name = [suffix](const std::string& identity) { return identity + suffix; };
  return turned(eyes, [defs, style, color, name](const std::string& anim, const Sheet& source) -> SheetImage {
    // Asking by identity first lets a mouth made earlier be found without decoding the eye sheet.
    if (const std::string known = source.identity(); !known.empty())
      if (SheetImage hit = made_sheets().find(name(known))) return hit;
    const SheetImage image = source.get();
    if (!image || image->empty()) return nullptr;
    // An identity that was unknown beforehand can be read once the image exists, so the store gets
    // a second look.
    const std::string key = image->identity().empty() ? std::string() : name(image->identity());
    if (!key.empty())
      if (SheetImage hit = made_sheets().find(key)) return hit;
    // The sheet's size gives the grid for animations outside the table; a table row overrides it,
    // as "hurt" does with 6 × 1.
    int cols = image->width() / FRAME, rows = image->height() / FRAME;
    for (const AnimDef& d : defs)
      if (d.name == anim) cols = d.columns, rows = d.rows;
    engine::Image drawn = draw_sheet(*image, cols, rows, style, color);
    // Must come before keep, which files the image under its own identity, and must match what
    // `name` gives, or later lookups would miss it.
    if (!key.empty()) drawn.set_identity(key);
    auto made = std::make_shared<const engine::Image>(std::move(drawn));
    made_sheets().keep(made);
    return made;
  }, Imageless::LeftOut, name);
}

}  // namespace client
