#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"

namespace engine {

// The CPU half of lighting: which layers of a frame any light reaches and
// what each one's light target holds. The target starts as the layer's tint
// (opaque) and every light reaching the layer adds its texture quad
// (additive, target pixels); the renderer then draws the layer's own items
// untinted into a layer target and multiplies the two onto the screen:
// colour x (tint + light). Layers no light reaches keep the plain road
// (colour x tint). Needs no GL: tests read the plan.
class LightPass {
 public:
  struct LitLayer {
    size_t layer_index = 0;  // into the frame's layers
    int layer = 0;           // its layer number
    Color tint = Color::white();
    size_t light_count = 0;
    DrawList lights;  // additive quads, target pixels
  };

  void plan(const CanvasFrame& frame);
  size_t lit_count() const { return _count; }
  const LitLayer& lit(size_t i) const { return _lit[i]; }
  // The plan of layer number `layer`, null when no light reaches it.
  const LitLayer* find(int layer) const;

  static constexpr const char* COMPOSITE_SHADER = "shaders/engine/lit_layer";

 private:
  std::vector<LitLayer> _lit;  // reused frame to frame
  size_t _count = 0;
};

}  // namespace engine
