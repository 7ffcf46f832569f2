#pragma once
// A figure's sheet is mostly clear: a 64-pixel frame holds a body a third
// as wide, an eye layer a few pixels. A plain layer draws only its frame's
// box of pixels, so it can draw from the boxes alone, copied side by side
// with a clear texel around each: the driver then keeps a tenth of the
// sheet instead of all of it.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/image.h"

namespace client {

struct PackedCells {
  struct Place {
    engine::Rect2i box;   // in the sheet
    engine::Vector2i at;  // its top-left in the packed image
  };
  std::vector<Place> places;  // the boxes that hold pixels, in the order given
  engine::Vector2i size;      // of the packed image; zero when no box holds pixels

  // Places `boxes` (rects in a sheet; empty ones are passed by) in rows
  // `width` wide. The same boxes always land in the same places, so a
  // packed image made again from the same sheet is the same, byte for byte.
  static PackedCells lay_out(std::span<const engine::Rect2i> boxes, int width);
  // Each place's box copied from `sheet`, clear everywhere else; empty when
  // nothing was placed.
  engine::Image copy_from(const engine::Image& sheet) const;
  size_t byte_size() const { return size_t(size.x) * size_t(size.y) * 4; }
};

}  // namespace client
