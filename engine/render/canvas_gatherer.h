#pragma once
#include <cstdint>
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
// `draw` signal, as a write nothing marked is seen only by a walk. Keeps its
// scratch buffers, so warm frames do not allocate.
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
    Transform2D xf;
    Color modulate = Color::white();
    int z = 0;
    bool has_clip = false;
    Rect2 clip;
    float clip_radius = 0;
    Rect2 clip_shape;
    TextureFilter filter = TextureFilter::Inherit;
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
  void add_child_clip(CanvasItem& item, Context& ctx) const;

  // A CanvasLayer's records as last walked, and what they were walked at.
  struct SavedLayer {
    uint64_t revision = 0;  // 0: walk it again
    Transform2D screen, transform;
    Vector2 visible;
    uint64_t seen = 0;
    std::vector<CanvasItemRecord> items;
  };
  bool take_saved(CanvasLayer& layer, size_t index);
  void save(CanvasLayer& layer, size_t index, uint64_t revision, size_t layers_before, size_t lights_before,
            uint64_t hooks_before);

  std::unordered_map<const Node*, SavedLayer> _saved;
  uint64_t _gathers = 0;
  CanvasFrame* _frame = nullptr;
  Transform2D _screen;
  Vector2 _visible;
  uint32_t _order = 0;
  // One per depth: a y-sorted item's members (its children and those of its
  // y-sorted children), and the contexts they draw in.
  std::vector<std::vector<SortEntry>> _ysort;
  std::vector<std::vector<Context>> _ysort_ctx;
};

}  // namespace engine
