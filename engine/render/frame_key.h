#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/canvas_frame.h"

namespace engine {

// What decides a frame's picture beside its items: each layer's owner,
// revision, number, transform, tint and view, the lights, the target size
// and the generations of texture content and materials. Layers stand for
// their items by revision, so two frames are compared in O(layers +
// lights), never item by item.
class FrameKey {
 public:
  // True when `frame` drawn at `size` may look other than the frame given
  // last time (always the first time, and for a layer of unknown revision).
  bool changed(const CanvasFrame& frame, Vector2i size);

 private:
  struct Layer {
    const void* owner = nullptr;
    uint64_t revision = 0;
    int layer = 0;
    bool visible = true, tinted = false;
    Transform2D transform;
    Color modulate;
    Rect2 view;
    bool operator==(const Layer&) const = default;
  };
  struct Light {
    const void* texture = nullptr;
    Transform2D transform;
    Vector2 size;
    Color color;
    int layer_min = 0, layer_max = 0;
    bool operator==(const Light&) const = default;
  };
  bool _valid = false;
  Vector2i _size;
  uint64_t _textures = 0, _materials = 0;
  std::vector<Layer> _layers;
  std::vector<Light> _lights;
};

}  // namespace engine
