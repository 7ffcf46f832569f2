/*
 * Keeps one finite colour and, each time the item is gathered, writes it over the layer record's
 * modulate and flags that record as tinted for the frame.
 */
#include "engine/render/canvas_tint.h"

#include <cmath>

#include "engine/render/canvas_frame.h"
#include "engine/render/gather_hook.h"

namespace engine {

void CanvasTint::set_color(Color c) {
  if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
    _bad.warn(BadInput::Value, "CanvasTint", "colour with a non-finite channel refused");
    return;
  }
  _color = c;
}

void CanvasTint::_gathered(CanvasFrame&, CanvasLayerRecord& layer, const Transform2D&) {
  note_gather_hook();
  layer.modulate = _color;
  layer.tinted = true;
}

}  // namespace engine
