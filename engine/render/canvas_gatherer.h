#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/canvas_frame.h"

namespace engine {

class CanvasItem;
class CanvasLayer;

// Walks a node tree into a CanvasFrame: one layer record for the default
// canvas (layer 0, under the world camera) and one per CanvasLayer, items in
// tree order with inherited transform, modulate, z, filter and clip folded
// in; queued redraws run here. Hidden items and layers are skipped with their
// subtrees. A CanvasLayer whose revision, place and view are those of its
// last walk takes that walk's records instead of being walked again (unless
// something in it adds to the frame as it is gathered, or holds a layer of
// its own); an item that writes into its list by hand does so from its
// `draw` signal, as a write nothing marked is seen only by a walk. The
// default canvas at an unchanged revision is not walked either: its records
// are those of its last walk, and only what that walk found must run each
// frame (the items that add to the frame as they are gathered, the
// CanvasLayers inside it) is reached again, in tree order. Records taken
// this way are lent to the frame, not copied, and come back at the next
// gather of the same frame. Keeps its scratch buffers, so warm frames do
// not allocate.
class CanvasGatherer {
 public:
  // screen: canvas units -> target pixels (content scale), for every layer.
  // canvas: the world camera's transform, for the default canvas only.
  // canvas_modulate: the default canvas's tint (day/night).
  // visible_size: canvas units the target shows; each layer record gets the
  // matching view rect (zero: no view, nothing culls).
  void gather(Node* root, CanvasFrame& frame, const Transform2D& screen = Transform2D(),
              const Transform2D& canvas = Transform2D(), Color canvas_modulate = Color::white(),
              Vector2 visible_size = Vector2());

 private:
  struct Context {
    size_t layer = 0;
    const std::shared_ptr<Transform2D>* to_target = nullptr;  // the layer's transform, shared with its items
    Transform2D xf;
    Color modulate = Color::white();
    int z = 0;
    bool has_clip = false;
    Rect2 clip;
    float clip_radius = 0;
    Rect2 clip_shape;
    TextureFilter filter = TextureFilter::Inherit;
    // The layer's walk now, and the records of its last one (an unchanged
    // subtree copies its stretch of them).
    uint64_t walk = 0, prev_walk = 0;
    const std::vector<CanvasItemRecord>* prev = nullptr;
  };
  struct SortEntry {
    float y = 0;
    Node* node = nullptr;
    size_t ctx = 0;          // its parent's context, in this depth's list
    bool self_only = false;  // a y-sorted item whose children joined this sort
  };
  void visit_children(Node* node, const Context& ctx, size_t depth);
  void visit(Node* node, const Context& parent, size_t depth, bool self_only = false);
  void collect_sorted(Node* node, const Transform2D& rel, size_t ctx_index, size_t depth);
  Context item_context(const CanvasItem& item, const Context& parent) const;
  bool copy_walked(CanvasItem& item, const Context& parent);
  // What the walk of a subtree must not have met for its records to stand
  // for it next time: something added to the frame or the layer marked new.
  struct Mark {
    size_t first = 0;
    uint32_t order = 0;
    uint64_t revision = 0, hooks = 0, layer_revision = 0;
    size_t layers = 0, lights = 0, layer_nodes = 0;
  };
  void note_walked(CanvasItem& item, const Context& parent, const Mark& before);
  void add_child_clip(CanvasItem& item, Context& ctx) const;

  // A CanvasLayer's records as last walked, and what they were walked at.
  struct SavedLayer {
    uint64_t revision = 0;  // 0: walk it again
    Transform2D screen, transform;
    Vector2 visible;
    uint64_t seen = 0;
    uint64_t walk = 0;  // the walk `items` holds (0: none)
    std::vector<CanvasItemRecord> items;
    std::shared_ptr<Transform2D> to_target = std::make_shared<Transform2D>();
  };
  bool take_saved(CanvasLayer& layer, SavedLayer& saved, size_t index);
  void save(CanvasLayer& layer, SavedLayer& saved, size_t index, uint64_t revision, size_t layers_before,
            size_t lights_before, uint64_t hooks_before);

  // What the default canvas's last walk found that runs every frame: an
  // item whose `_gathered` adds to the frame (with its transform into the
  // layer), or a CanvasLayer inside it (with its depth).
  struct Step {
    Node* node = nullptr;
    Transform2D to_layer;
    size_t depth = 0;
    bool layer = false;
  };
  struct SavedDefault {
    const Node* root = nullptr;
    uint64_t revision = 0;  // 0: walk it again
    uint64_t walk = 0;      // the walk `items` holds (0: none)
    std::vector<CanvasItemRecord> items;
    std::vector<Step> steps;
  };
  // Records lent to a frame's layer, and where they go back to.
  struct Lent {
    size_t index = 0;
    const void* owner = nullptr;
    size_t count = 0;
    std::vector<CanvasItemRecord>* home = nullptr;
    uint64_t* home_revision = nullptr;
    uint64_t* home_walk = nullptr;
  };
  void begin(Node* root, CanvasFrame& frame, const Transform2D& canvas, Color canvas_modulate);
  void walk_default(Node* root);
  bool replay_default(Node* root);
  void lend(size_t index, std::vector<CanvasItemRecord>& home, uint64_t& home_revision, uint64_t& home_walk);
  void reclaim(CanvasFrame& frame);
  Context root_context() const;

  std::unordered_map<const Node*, SavedLayer> _saved;
  SavedDefault _default;
  std::shared_ptr<Transform2D> _default_to_target = std::make_shared<Transform2D>();
  bool _recording = false;  // walking the default canvas: note its steps
  std::vector<Lent> _lent;
  const CanvasFrame* _lent_to = nullptr;
  uint64_t _gathers = 0;
  CanvasFrame* _frame = nullptr;
  Transform2D _screen;
  Vector2 _visible;
  uint32_t _order = 0;
  size_t _layer_nodes = 0;  // CanvasLayers reached this gather
  // One per depth: a y-sorted item's members (its children and those of its
  // y-sorted children), and the contexts they draw in.
  std::vector<std::vector<SortEntry>> _ysort;
  std::vector<std::vector<Context>> _ysort_ctx;
};

}  // namespace engine
