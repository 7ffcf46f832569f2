/*
 * Draws two kinds of ground dressing. FlatBatch paints its stored items in the order they were
 * added, so later ones lie on top, while GatesNode works out its rectangles afresh at every draw
 * from data and a flag it only points to.
 */
#include "client/world/ground/world_dressing_nodes.h"

#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client::world {

void FlatBatch::_draw(engine::DrawList& list) {
  for (const auto& it : _items) list.draw_texture_rect_region(it.texture, it.dest, it.src);
}

std::vector<engine::Rect2> GatesNode::outlines() const {
  std::vector<engine::Rect2> out;
  if (!_show || !*_show || !_gates || !_gates->is_array()) return out;
  for (const auto& g : *_gates) {
    const engine::Dict* b = g.is_object() ? engine::find(g, "bbox") : nullptr;
    if (!b || !b->is_array() || b->size() != 4) continue;
    bool ok = true;
    // One entry that is not a number drops this gate alone. A bbox of [10, 20, 3, 2] becomes
    // Rect2(320, 640, 96, 64).
    for (const auto& v : *b) ok &= v.is_number();
    if (!ok) continue;
    out.emplace_back(float(engine::as_float((*b)[0])) * 32, float(engine::as_float((*b)[1])) * 32,
                     float(engine::as_float((*b)[2])) * 32, float(engine::as_float((*b)[3])) * 32);
  }
  return out;
}

void GatesNode::_draw(engine::DrawList& list) {
  for (const auto& r : outlines()) list.draw_rect(r, engine::Color(1, 0.9f, 0, 0.9f), false, 4);
}

}  // namespace client::world
