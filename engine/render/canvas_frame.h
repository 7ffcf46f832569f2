#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// One canvas item as the renderer sees it, resolved by the tree walker:
// everything inherited is already folded in.
struct CanvasItemRecord {
  const DrawList* list = nullptr;
  // The list's revision when gathered (0: read it from the list), so an
  // unchanged item is known without touching its list.
  uint64_t list_revision = 0;
  Transform2D transform;            // item space -> layer space
  Color modulate = Color::white();  // inherited modulate x self-modulate
  int z = 0;                        // absolute z, relative chains resolved
  uint32_t order = 0;               // tree order (pre-order index); breaks z ties
  BlendMode blend = BlendMode::Mix;
  bool unshaded = false;  // skips the light pass (keeps the layer's tint)
  const Material* material = nullptr;             // the item's own; commands may override
  TextureFilter filter = TextureFilter::Inherit;  // Inherit: each texture's own
  bool has_clip = false;
  Rect2 clip;  // layer space; already intersected with the ancestors' clips
  // > 0: the clip is a rounded rect (radius in layer units; half the short
  // side or more is a circle), drawn through the stencil buffer.
  float clip_radius = 0;
  Rect2 clip_shape;  // layer space: the rounded rect itself (before intersections)
};

struct CanvasLayerRecord {
  int layer = 0;
  bool visible = true;
  Transform2D transform;            // layer space -> target pixels
  Color modulate = Color::white();  // canvas-wide tint (day/night) of this layer
  bool tinted = false;              // a CanvasTint in this layer set `modulate`
  // The part of the layer the target shows, in layer space (bounding box);
  // an empty size when the gatherer was given no visible size.
  Rect2 view;
  // Who filled it (the CanvasLayer, or the root for the default canvas) and
  // at which revision of its items (next_canvas_revision): the same owner at
  // the same revision holds the same items. 0: unknown, never taken as kept.
  const void* owner = nullptr;
  uint64_t revision = 0;
  std::vector<CanvasItemRecord> items;
};

// A point light as gathered: its texture quad in target pixels and the
// range of layer numbers it brightens.
struct LightRecord {
  std::shared_ptr<Texture> texture;
  Transform2D transform;  // light space (texture centred on the origin) -> target pixels
  Vector2 size;           // texture size x texture scale, light space
  Color color;            // colour x energy (may exceed 1)
  int layer_min = 0, layer_max = 0;
};

// Everything one frame draws. Reused frame to frame: `clear` keeps every
// buffer, `add_layer` hands back old records.
class CanvasFrame {
 public:
  void clear() {
    _count = 0;
    lights.clear();
  }
  CanvasLayerRecord& add_layer(int layer) {
    if (_count == _layers.size()) _layers.emplace_back();
    CanvasLayerRecord& l = _layers[_count++];
    l.layer = layer;
    l.visible = true;
    l.transform = Transform2D();
    l.modulate = Color::white();
    l.tinted = false;
    l.view = Rect2();
    l.owner = nullptr;
    l.revision = 0;
    l.items.clear();
    return l;
  }
  size_t layer_count() const { return _count; }
  CanvasLayerRecord& layer(size_t i) { return _layers[i]; }
  const CanvasLayerRecord& layer(size_t i) const { return _layers[i]; }
  // The record of layer number `n` if present.
  CanvasLayerRecord* find_layer(int n) {
    for (size_t i = 0; i < _count; ++i)
      if (_layers[i].layer == n) return &_layers[i];
    return nullptr;
  }

  // Every enabled light with a texture, in tree order.
  std::vector<LightRecord> lights;

 private:
  std::vector<CanvasLayerRecord> _layers;
  size_t _count = 0;
};

}  // namespace engine
