#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/canvas_frame.h"

namespace engine {

// What of a target changed since its picture was last drawn: nothing, a few
// rectangles (target pixels, top-left origin), or all of it.
struct FrameDamage {
  // Enough for the few small things that move while the rest stands (a
  // drift of leaves, walkers, flames) to stay apart: a rectangle that
  // reaches few batches costs little to draw.
  static constexpr size_t MAX_RECTS = 32;
  size_t limit = MAX_RECTS;
  bool full = false;
  std::vector<Rect2i> rects;

  bool empty() const { return !full && rects.empty(); }
  void clear() {
    full = false;
    rects.clear();
  }
  // Adds `r` clipped to `size`, merging so that at most MAX_RECTS remain,
  // and turning whole when the rectangles cover most of the target.
  void add(Rect2 r, Vector2i size);
  void add(const FrameDamage& other, Vector2i size);
};

// The pixels of `rects` in rectangles that do not overlap (into `out`):
// a pass that blends, drawn rectangle by rectangle, then draws each pixel
// once.
void disjoint_rects(const std::vector<Rect2i>& rects, std::vector<Rect2i>& out);

// What decides a frame's picture beside its items: each layer's owner,
// revision, number, transform, tint and view, the lights, the target size
// and the generations of texture content and materials. Layers stand for
// their items by revision, so two unchanged frames are compared in
// O(layers + lights), never item by item; a layer whose revision moved is
// compared item by item to learn where the picture changed.
class FrameKey {
 public:
  // True when `frame` drawn at `size` may look other than the frame given
  // last time (always the first time, and for a layer of unknown revision).
  // What changed is added to damage().
  bool changed(const CanvasFrame& frame, Vector2i size);

  // True when all the last call found changed was made inside
  // AnimationSteps (and by the items and lights alone).
  bool paced() const { return _paced; }
  // Off: new texture content or material uniforms elsewhere do not make
  // the frame whole; a key over a few known items watches theirs itself.
  void watch_all_textures_and_materials(bool on) { _watch_globals = on; }
  // Where the frames given since the last clear_damage() changed.
  const FrameDamage& damage() const { return _damage; }
  void clear_damage() { _damage.clear(); }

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
  // An item as drawn: what decides its pixels, and where they fall.
  struct Item {
    const DrawList* list = nullptr;
    uint64_t list_revision = 0;
    Transform2D transform;  // item space -> target pixels
    Color modulate;
    int z = 0;
    BlendMode blend = BlendMode::Mix;
    bool unshaded = false;
    const Material* material = nullptr;
    TextureFilter filter = TextureFilter::Inherit;
    bool has_clip = false;
    Rect2 clip, clip_shape;
    float clip_radius = 0;
    Rect2 pixels;  // what it may cover, target pixels
    // A wide item drawn in separate places (spots across the map): each
    // place, so that a change marks them and not the space between.
    std::vector<Rect2i> parts;
    // And each of its commands as drawn, in order: a redraw that changed a
    // few of them (a glow's pulse under names that stay) marks only those.
    struct Mark {
      uint64_t hash = 0;
      Rect2 pixels;
    };
    std::vector<Mark> marks;
    bool same_look(const Item& o) const;
    // The same but for what its list holds.
    bool same_place(const Item& o) const;
  };
  struct Light {
    const void* texture = nullptr;
    Transform2D transform;
    Vector2 size;
    Color color;
    int layer_min = 0, layer_max = 0;
    bool operator==(const Light&) const = default;
  };
  // What decides how it draws; then what it may cover and its marks.
  static Item head_of(const CanvasLayerRecord& layer, const CanvasItemRecord& rec);
  static void mark(Item& it, const CanvasLayerRecord& layer, const CanvasItemRecord& rec, Vector2i size);
  void damage_item(const Item& it, Vector2i size);
  // `was` became `now` in place, keeping its place in the drawing order.
  void damage_change(const Item& was, const Item& now, Vector2i size);
  // As damage_change, for lists of different lengths.
  void damage_marks_apart(const Item& was, const Item& now, Vector2i size);
  static void draw_order(const CanvasLayerRecord& rec, std::vector<uint32_t>& out);
  // `rec`'s drawn items into _new_items, in drawing order.
  // `old`: the layer's items as last kept, whose marks serve again for an
  // item unchanged at the same place in the order (null: measure all).
  void collect(const CanvasLayerRecord& rec, std::vector<Item>* old, Vector2i size);
  void compare_items(const std::vector<Item>& old, Vector2i size);

  bool _valid = false, _paced = false, _watch_globals = true;
  uint64_t _unpaced_seen = 0;
  Vector2i _size;
  uint64_t _textures = 0, _materials = 0;
  std::vector<Layer> _layers;
  std::vector<std::vector<Item>> _items;  // per layer, in drawing order
  std::vector<Light> _lights;
  FrameDamage _damage;
  // Scratch, kept for its buffers.
  std::vector<Item> _new_items;
  std::vector<uint32_t> _order, _old_rank, _lis, _lis_at;
  std::unordered_map<const DrawList*, uint32_t> _rank_of;
  std::unordered_map<uint64_t, uint32_t> _hashes_was, _hashes_now;
};

}  // namespace engine
