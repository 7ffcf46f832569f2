#include "client/lpc/packed_cells.h"

#include <algorithm>
#include <limits>

#include "engine/render/shelf_packer.h"

namespace client {

PackedCells PackedCells::lay_out(std::span<const engine::Rect2i> boxes, int width) {
  PackedCells out;
  int widest = 0;
  for (const engine::Rect2i& b : boxes) widest = std::max(widest, b.size.x);
  // A clear texel on every side: a sample that strays past a box's edge
  // finds nothing, as it found the clear texels around it in its frame.
  constexpr int PAD = 1;
  width = std::max(width, widest + 2 * PAD);
  engine::ShelfPacker packer(width, std::numeric_limits<int>::max() / 2, PAD);
  for (const engine::Rect2i& b : boxes) {
    if (b.size.x <= 0 || b.size.y <= 0) continue;
    const std::optional<engine::Rect2i> at = packer.insert(b.size.x, b.size.y);
    if (!at) continue;  // cannot happen: the page is as tall as needed
    out.places.push_back({b, at->position});
  }
  if (!out.places.empty()) {
    int right = 0;
    for (const Place& p : out.places) right = std::max(right, p.at.x + p.box.size.x + PAD);
    out.size = engine::Vector2i(right, packer.used_height());
  }
  return out;
}

engine::Image PackedCells::copy_from(const engine::Image& sheet) const {
  if (size.x <= 0 || size.y <= 0) return {};
  engine::Image out(size.x, size.y);
  for (const Place& p : places)
    out.blit(sheet, p.box.position.x, p.box.position.y, p.box.size.x, p.box.size.y, p.at.x, p.at.y);
  return out;
}

}  // namespace client
