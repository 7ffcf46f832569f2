#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/render/shader_registry.h"

namespace engine {

// One draw call: a run of triangles with the same texture, material, blend,
// filter and clip.
struct Batch {
  Texture* texture = nullptr;          // root sheet; the white texture when untextured
  const Material* material = nullptr;  // null: the plain program
  BlendMode blend = BlendMode::Mix;    // never Inherit
  TextureFilter filter = TextureFilter::Linear;  // never Inherit
  bool has_clip = false;
  Rect2i clip;  // target pixels, top-left origin
  uint32_t first_index = 0, index_count = 0;
  // Added to every index of the batch as it is drawn: each layer's indices
  // count from its own first vertex, so a kept layer is never renumbered.
  uint32_t base_vertex = 0;
  bool untextured = false;  // every command in it was untextured
  // Every vertex of it is opaque white (1, 1, 1, 1): the colour changes no
  // pixel, so the program that only samples draws it alike.
  bool white = false;
  // Rounded clips: a mask batch writes its triangles into the stencil buffer
  // (no colour); batches with `stencil` draw only where the last mask did.
  bool mask = false;
  bool stencil = false;
  uint32_t mask_id = 0;  // which mask a stencilled batch needs
};

struct RenderStats {
  uint32_t draw_calls = 0;
  uint32_t items = 0;      // items whose commands were drawn
  uint32_t culled_items = 0;
  uint32_t commands = 0;
  uint32_t skipped_commands = 0;  // material fallback "draw nothing", bad fonts
  uint32_t vertices = 0;
  uint32_t indices = 0;
  uint32_t layers = 0;
  uint32_t screen_copies = 0;  // mid-frame reads of the screen (materials that read it)
};

// The CPU half of the renderer: orders a frame's layers and items, folds
// transforms and colours into one vertex stream and cuts it into batches.
// Needs no GL; the renderer submits what it built, tests read it directly.
// Buffers are kept between frames, so a warm frame allocates nothing.
class BatchBuilder {
 public:
  BatchBuilder() = default;
  // Lists point into its store of entries: one builder, one store.
  BatchBuilder(const BatchBuilder&) = delete;
  BatchBuilder& operator=(const BatchBuilder&) = delete;

  void set_shader_registry(const ShaderRegistry* registry) { _registry = registry; }
  void set_glyph_rasterizer(GlyphRasterizer* rasterizer) { _rasterizer = rasterizer; }
  // Items wholly outside [0, size) are skipped; a zero size draws everything.
  void set_cull_size(Vector2i size) { _cull = size; }
  // Programs the GL side could not build: treated as missing from now on.
  void mark_program_failed(const std::string& path) {
    _failed.insert(path);
    ++_failed_version;
  }
  void reset_failed_programs() {
    _failed.clear();
    ++_failed_version;
  }
  bool material_usable(const Material& m) const;

  // Orders, transforms and batches `frame`, layer by layer. A layer whose
  // owner and revision (and look) are those it was last built with keeps
  // its vertices, indices and batches as they are, and keeps its place in
  // the output when the layers before it kept theirs; in a layer built
  // again, an item whose list, transform, colour and state are unchanged
  // reuses its vertices from the last frame that built it. Within a layer,
  // runs of the same state join across items in between whose geometry
  // they do not overlap, so the picture is the same as in strict tree
  // order with far fewer draw calls.
  void build(const CanvasFrame& frame);
  // True when the last build() kept every layer in its place: the output
  // is the one before, untouched.
  bool last_build_reused() const { return _reused; }
  // Layers built again by the last build() (the rest were kept), and the
  // items those went through (the others' batches were kept).
  uint32_t last_layers_built() const { return _layers_built; }
  uint32_t last_items_built() const { return _items_built; }
  // Indices the last build() wrote into its output (the rest stood).
  uint32_t last_indices_written() const { return _indices_written; }

  // Ranges [first, end) of vertices() or indices().
  using Range = std::pair<uint32_t, uint32_t>;
  // Builds so far; the ranges of the output that the builds after build
  // `since` wrote (every other element is as it was then). False, with
  // nothing, when those builds are no longer all known: take it whole.
  uint64_t build_count() const { return _builds; }
  bool written_since(uint64_t since, std::vector<Range>& vertices, std::vector<Range>& indices) const;

  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<Batch>& batches() const { return _batches; }
  const RenderStats& stats() const { return _stats; }

 private:
  // One run of an item's triangles in one state (clip and stencil left
  // out: they come from the frame).
  struct Segment {
    Batch key;
    uint32_t first_index = 0, index_count = 0;  // into the entry's indices
    Rect2 bounds;                               // target pixels
  };
  // An item's drawing as last built, and what it was built from.
  struct ItemEntry {
    uint64_t revision = 0;
    Transform2D xf;
    Color modulate;
    BlendMode blend = BlendMode::Mix;
    TextureFilter filter = TextureFilter::Inherit;
    const Material* material = nullptr;
    uint64_t programs = 0;
    uint64_t rasterizer = 0;
    uint64_t seen = 0;
    uint32_t commands = 0, skipped = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // relative to `vertices`
    std::vector<Segment> segments;
  };
  // What a layer was built from, beside its items (which its revision stands for).
  struct LayerKey {
    uint64_t revision = 0;
    Transform2D transform;
    Color modulate;
    Vector2i cull;
    uint64_t programs = 0, rasterizer = 0, textures = 0, materials = 0;
    bool operator==(const LayerKey&) const = default;
  };
  // A run's place: each cell's list in drawing order of the items.
  struct Placed {
    Rect2 rect;
    uint32_t batch;
    uint32_t item;  // in the layer's drawing order
  };

  // What an item of a layer was built from, in the layer's drawing order.
  struct ItemInput {
    const DrawList* list = nullptr;
    uint64_t revision = 0;
    Transform2D transform;
    Color modulate;
    BlendMode blend = BlendMode::Mix;
    TextureFilter filter = TextureFilter::Inherit;
    const Material* material = nullptr;
    bool has_clip = false;
    Rect2 clip, clip_shape;
    float clip_radius = 0;
    bool operator==(const ItemInput&) const = default;
  };
  // The building state of a layer before one of its items, as the sizes
  // its arrays had then (they only grow while a layer is built).
  struct Checkpoint {
    size_t item = 0;
    uint32_t vertices = 0, batches = 0;
    size_t counts = 0;  // into LayerOut::saved_counts
    uint32_t mask_count = 0;
    Rect2 mask_shape;
    float mask_radius = 0;
    RenderStats stats;
  };
  // One layer as last built: indices from its first vertex, batches' first
  // index from its first index. A layer built again starts from the last
  // checkpoint before its first changed item.
  struct LayerOut {
    LayerKey key;
    bool valid = false;
    uint64_t built = 0;  // which build filled it
    uint64_t seen = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    RenderStats stats;
    std::vector<ItemInput> inputs;
    std::vector<Checkpoint> checkpoints;
    std::vector<uint32_t> saved_counts;  // per batch: indices, then untextured | white << 1
    std::vector<std::vector<uint32_t>> batch_indices;
    std::vector<std::vector<Placed>> grid;
    int grid_w = 0, grid_h = 0;
    // Per batch number: where its region of `indices` starts and how many
    // indices it holds (the batch may use fewer; the rest is room).
    std::vector<uint32_t> region_at, region_room;
    // How much of its vertices the last build left as the build before had
    // them, and which ranges of its indices it wrote: only those go to the
    // output again.
    size_t kept_vertices = 0;
    std::vector<std::pair<uint32_t, uint32_t>> written;
  };
  // Where a layer's vertices and indices sit in the output, to know they
  // are still there. Their order there need not be the drawing order (the
  // batches carry each layer's offsets): layers kept as they were come
  // first, so a layer built every frame does not move those after it.
  struct Placement {
    const LayerOut* layer = nullptr;
    uint64_t built = 0;
    size_t vertex = 0, index = 0;
    bool operator==(const Placement&) const = default;
  };
  // A layer's batches in the output, in drawing order.
  struct Slot {
    const LayerOut* layer = nullptr;
    uint64_t built = 0;
    size_t batch = 0, vertex = 0, index = 0;
    bool operator==(const Slot&) const = default;
  };
  // A layer of this build, in drawing order.
  struct Drawn {
    LayerOut* layer = nullptr;
    uint64_t built_before = 0;  // which build filled it before this one
    bool keepable = false;
    size_t vertex = 0, index = 0;  // its place in the output, once laid out
  };

  void build_layer(const CanvasLayerRecord& layer, LayerOut& out, bool resume);
  void place_indices(LayerOut& out, bool resumed);
  bool order_by_z(const CanvasLayerRecord& layer);
  void lay_out();
  static ItemInput input_of(const CanvasItemRecord& r);
  static bool built_from(const ItemInput& in, const CanvasItemRecord& r);
  void save_checkpoint(LayerOut& out, size_t item);
  void restore_checkpoint(LayerOut& out, const Checkpoint& c);
  // Items between checkpoints: a change costs at most this many items
  // built again before it, beside everything after it.
  static constexpr size_t CHECKPOINT_EVERY = 32;
  void add_item(const CanvasLayerRecord& layer, const CanvasItemRecord& item, uint32_t k);
  bool item_clip(const CanvasLayerRecord& layer, const CanvasItemRecord& item, Batch& clip_key, Rect2& clip_px);
  bool culled(const Transform2D& xf, const DrawList& list) const;
  bool refresh_entry(ItemEntry& e, const CanvasItemRecord& item, const Transform2D& xf, const Color& modulate);
  void fill_entry(ItemEntry& e, const CanvasItemRecord& item, const Transform2D& xf, const Color& modulate);
  void add_text(ItemEntry& e, GlyphRasterizer* r, const TextRun& run, const Transform2D& xf, const Color& modulate,
                const Batch& key);
  void push_segment(ItemEntry& e, const Batch& key, uint32_t first_vertex, uint32_t first_index);
  uint32_t place(const Batch& key, const Rect2& bounds);
  void note_placed(const Rect2& bounds, uint32_t batch, uint32_t item);
  void reset_grid();
  void grid_span(const Rect2& r, int& x0, int& y0, int& x1, int& y1) const;
  uint32_t ensure_mask(const Rect2& shape_px, float radius_px, const Batch& clip_key);
  uint64_t programs_version() const;

  const ShaderRegistry* _registry = nullptr;
  GlyphRasterizer* _rasterizer = nullptr;
  Vector2i _cull;
  std::unordered_set<std::string> _failed;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Batch> _batches;
  // The layer being built: its vertices and batches (indices per batch in
  // _batch_indices); swapped into its LayerOut when done.
  std::vector<Vertex> _lv;
  std::vector<Batch> _lb;
  std::unordered_map<const void*, LayerOut> _layers;
  // Layers with no owner or revision, by their rank among those of a
  // frame: built every time (a deque: a build's list of
  // layers points at them while more are added).
  std::deque<LayerOut> _unowned;
  std::vector<Placement> _placed;  // in the output's order
  std::vector<Slot> _slots;        // in drawing order
  std::vector<Drawn> _drawn;
  std::vector<uint32_t> _memory;  // into _drawn, in the output's order
  std::vector<uint8_t> _taken;
  uint64_t _builds = 0;
  // What the last few builds wrote into the output, oldest first.
  struct Writes {
    uint64_t build = 0;
    std::vector<Range> vertices, indices;
  };
  static constexpr size_t WRITES_KEPT = 8;
  std::vector<Writes> _writes;
  uint32_t _layers_built = 0;
  uint32_t _items_built = 0;
  uint32_t _indices_written = 0;
  // Per batch of the layer being built: its indices kept from the build
  // before (those it had at the checkpoint resumed from).
  std::vector<uint32_t> _heads;
  std::vector<uint32_t> _layer_order, _item_order;
  std::vector<int> _zs;
  std::vector<GlyphQuad> _glyphs;

  std::vector<std::vector<uint32_t>> _batch_indices;  // per batch while building
  std::unordered_map<const DrawList*, ItemEntry> _entries;
  // Names this builder's entries in the lists' caches: renewed whenever an
  // entry is dropped, so no list keeps a stale one.
  uint64_t _entries_tag = 0;
  ItemEntry& entry_of(const DrawList& list);
  uint64_t _frame_serial = 0;
  uint64_t _failed_version = 0;
  // Where earlier batches drew, by cells of the target, so a run joins an
  // older batch of its state only over nothing drawn since.
  std::vector<std::vector<Placed>> _grid;
  int _grid_w = 0, _grid_h = 0;
  bool _reused = false;
  std::vector<Vector2> _mask_points;
  uint32_t _mask_count = 0;
  Rect2 _mask_shape;
  float _mask_radius = 0;
  RenderStats _stats;
};

}  // namespace engine
