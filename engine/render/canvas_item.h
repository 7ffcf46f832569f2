#pragma once
#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class CanvasLayer;
class CanvasFrame;
struct CanvasLayerRecord;

// Revisions of what the canvases draw, from one counter, so that a value
// never comes back: a layer drawn at revision R draws the same while R holds.
uint64_t next_canvas_revision();
// The default canvas's revision: every item under no CanvasLayer, in any tree.
uint64_t default_canvas_revision();

// Changes made while one is alive are an animation's steps (a flame's next
// frame, a badge's pulse, a light's flicker): the app draws them at the
// animation pace rather than at every frame the loop runs. Every other
// change is drawn the frame it is made.
//
// An animation that would change every frame (a pulse, a bob, a glow) keeps
// its clock running and sets its look only when `due()`: its steps then fall
// on the pace's frames, and a frame drawn in between for something else
// draws only that.
class AnimationStep {
 public:
  AnimationStep() { ++s_depth; }
  ~AnimationStep() { --s_depth; }
  AnimationStep(const AnimationStep&) = delete;
  AnimationStep& operator=(const AnimationStep&) = delete;
  static bool active() { return s_depth > 0; }
  // Whether this frame takes animation steps: every frame unless an app
  // paces them (a tree stepped by hand sees each frame's step).
  static bool due() { return s_due; }
  static void set_due(bool due) { s_due = due; }

 private:
  static inline int s_depth = 0;
  static inline bool s_due = true;
};
// Counts the changes to what is drawn made outside an AnimationStep.
uint64_t unpaced_changes();
// A change outside the canvases' revisions (a light's colour) tells it here.
void note_drawn_change();

// A node that draws. It never calls GL: it records into its own DrawList,
// rebuilt through `_draw` when `queue_redraw` was asked for (at the next
// gathering), or written directly through `draw_list()`.
//
// Inherited down the canvas-item chain: transform (unless top-level),
// modulate (self-modulate is not), z (when relative), texture filter
// (when Inherit), clip of an ancestor that clips its children. A plain Node
// in between starts a fresh chain, as a CanvasLayer does.
class CanvasItem : public Node {
 public:
  explicit CanvasItem(std::string name = {});
  ~CanvasItem() override;
  std::string_view get_class() const override { return "CanvasItem"; }

  static constexpr int Z_MIN = -4096;
  static constexpr int Z_MAX = 4096;

  void set_visible(bool v);
  bool is_visible() const { return _visible; }
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible itself and every canvas-item ancestor up to its layer, and the layer.
  bool is_visible_in_tree() const;

  void set_modulate(Color c) {
    if (c == _modulate) return;
    _modulate = c;
    _mark_canvas_changed();
  }
  Color get_modulate() const { return _modulate; }
  void set_self_modulate(Color c) {
    if (c == _self_modulate) return;
    _self_modulate = c;
    _mark_canvas_changed();
  }
  Color get_self_modulate() const { return _self_modulate; }
  void set_z_index(int z);
  int get_z_index() const { return _z_index; }
  void set_z_as_relative(bool r) {
    if (r == _z_relative) return;
    _z_relative = r;
    _mark_canvas_changed();
  }
  bool is_z_relative() const { return _z_relative; }
  // Ignores the parent's transform, modulate and clip.
  void set_as_top_level(bool t) {
    if (t == _top_level) return;
    _top_level = t;
    _mark_canvas_changed();
    _top_level_changed();
  }
  bool is_set_as_top_level() const { return _top_level; }
  void set_texture_filter(TextureFilter f) {
    if (f == _filter) return;
    _filter = f;
    _mark_canvas_changed();
  }
  TextureFilter get_texture_filter() const { return _filter; }
  // This item's filter after inheritance (Linear when nobody sets one).
  TextureFilter get_effective_texture_filter() const;
  void set_blend_mode(BlendMode b) {
    if (b == _blend) return;
    _blend = b;
    _mark_canvas_changed();
  }
  BlendMode get_blend_mode() const { return _blend; }
  void set_material(std::shared_ptr<Material> m) {
    if (m == _material) return;
    _material = std::move(m);
    _mark_canvas_changed();
  }
  const std::shared_ptr<Material>& get_material() const { return _material; }
  // Left out of the light pass: in a lit layer it still takes the layer's
  // tint but no light (halos and glows that are light themselves).
  void set_unshaded(bool on) {
    if (on == _unshaded) return;
    _unshaded = on;
    _mark_canvas_changed();
  }
  bool is_unshaded() const { return _unshaded; }
  // Children drawn in order of their y position (stable for equal y).
  void set_y_sort_enabled(bool on) {
    if (on == _y_sort) return;
    _y_sort = on;
    _mark_canvas_changed();
  }
  bool is_y_sort_enabled() const { return _y_sort; }

  void queue_redraw() {
    // Still queued: its layer was marked then and has not been drawn since.
    if (_redraw) return;
    _redraw = true;
    _mark_canvas_changed();
  }
  bool is_redraw_queued() const { return _redraw; }
  DrawList& draw_list() { return _list; }
  const DrawList& draw_list() const { return _list; }
  // Raised by every change to how this item draws (its list, transform,
  // colours, visibility, z, state, place in the tree); each raise marks its
  // layer too, so an unmarked layer is known to draw as it did.
  uint64_t revision() const { return _revision; }
  // Runs a queued redraw now (the gatherer calls this).
  void update_draw_list();

  // Local transform relative to the parent item (identity here).
  virtual Transform2D get_transform() const { return Transform2D(); }
  // Item space -> its canvas layer's space.
  Transform2D get_global_transform() const;
  // The canvas layer this item draws into (null: the default canvas).
  CanvasLayer* get_canvas_layer_node() const;
  // Layer space -> target pixels, as last gathered (for screen positions).
  const Transform2D& get_last_canvas_transform() const;
  // The item's own rect that clips its children (controls with clip
  // contents); false when it does not clip.
  virtual bool get_children_clip_rect(Rect2& local_rect) const { return false; }
  // With a clip rect: > 0 rounds its corners by this radius (local units;
  // half the short side or more gives a circle or pill). Drawn by stencil.
  virtual float get_children_clip_radius() const { return 0; }

  Signal<> visibility_changed;
  Signal<> draw;  // after _draw, while the list is open: extra drawing goes in draw_list()

 protected:
  // Copies how this item looks (duplicate_visual): modulates, visibility,
  // z, blend, material, filter, y-sort, top level.
  void _copy_look(CanvasItem& to) const;
  // set_as_top_level changed the flag.
  virtual void _top_level_changed() {}
  // Anything that alters this item's drawing calls it (subclasses for
  // their transforms and clips).
  void _mark_canvas_changed();
  // Nodes that mirror their place elsewhere (physics bodies) watch it:
  // while watched (from entering a tree to leaving it), every change that
  // may move this item, or a canvas-item ancestor up to the first plain
  // node, calls `_watched_place_changed`. Costs nothing to items with no
  // watcher below them.
  void _watch_place(bool on);
  virtual void _watched_place_changed() {}
  void _internal_place_changed() override { _mark_canvas_changed(); }

  // Called at every gathering of a visible item, before its list is read:
  // `to_layer` is its transform into the layer being filled. Items that add
  // to the frame (lights, tints) or cull to the view (tile layers) use it.
  virtual void _gathered(CanvasFrame& frame, CanvasLayerRecord& layer, const Transform2D& to_layer) {}

  // Records this item's drawing; the list arrives cleared. A new item is
  // drawn once at its first gathering, later only after queue_redraw().
  virtual void _draw(DrawList& list) {}

 private:
  friend class CanvasGatherer;
  friend class CanvasLayer;
  // Marks the canvas that a node below `parent` draws in: the nearest
  // CanvasLayer above, or the default canvas.
  static void _mark_canvas_below(const Node* parent, uint64_t revision);
  // Its list written outside a redraw: marked once until it is gathered.
  static void _list_changed(void* item);
  void _tell_watchers();

  DrawList _list;
  Color _modulate = Color::white(), _self_modulate = Color::white();
  int _z_index = 0;
  bool _z_relative = true;
  bool _unshaded = false;
  bool _visible = true;
  bool _top_level = false;
  bool _y_sort = false;
  bool _redraw = true;
  bool _drawing = false;      // in update_draw_list: the redraw was marked already
  bool _list_marked = false;  // marked by a write since it was last gathered
  bool _watching = false;
  uint32_t _watched_below = 0;  // watchers in this subtree, itself included
  TextureFilter _filter = TextureFilter::Inherit;
  BlendMode _blend = BlendMode::Mix;
  std::shared_ptr<Material> _material;
  // Its layer's transform, kept by the gatherer that last reached it: it
  // stays current on frames that take the layer without walking it.
  std::shared_ptr<const Transform2D> _canvas_transform;
  uint64_t _revision = 0;
  // Raised with every change to this item or anything below it: a subtree
  // at the same value, gathered in the same place, yields the same records.
  uint64_t _subtree_revision = 0;
  uint64_t _gathered_list = 0;  // the list's revision when last gathered
  uint64_t _list_hash = 0;      // content_hash of the list as last redrawn
  uint64_t _hashed_revision = 0;  // its revision then (another means a write since)
  // Where the gatherer's last walk of this subtree put its records, and
  // what it was walked at, so an unchanged subtree is copied, not walked.
  struct WalkedSubtree {
    uint64_t walk = 0;  // which walk of its layer; 0: none to copy
    uint64_t revision = 0;
    uint32_t first = 0, count = 0;  // records in that walk's list
    uint32_t order_first = 0, order_span = 0;
    const void* to_target = nullptr;
    Transform2D xf;
    Color modulate;
    int z = 0;
    TextureFilter filter = TextureFilter::Inherit;
    bool has_clip = false;
    float clip_radius = 0;
    Rect2 clip, clip_shape;
  };
  WalkedSubtree _walked;
};

}  // namespace engine
