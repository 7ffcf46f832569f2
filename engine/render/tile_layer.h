#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/bad_input.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/render/tile_set.h"

namespace engine {

class TileLayer;

// A full-cell collision rectangle of a tile layer, with the physics layer's
// bits. Runs of solid cells along a row come merged into one rectangle.
struct TileCollisionRect {
  Rect2 rect;
  uint32_t collision_layer = 1, collision_mask = 1;
};

// What a tile layer needs of the physics world: told when the layer's
// rectangles changed (read them with TileLayer::collision_rects, in world
// space with `global`), or when the layer leaves the tree. At most one call
// per frame, from the layer's process step, never while drawing.
class TileCollisionSink {
 public:
  virtual ~TileCollisionSink() = default;
  virtual void tile_collision_changed(TileLayer& layer) = 0;
  virtual void tile_layer_removed(TileLayer& layer) = 0;
};

// A grid of cells drawn from a TileSet: cell (x, y) covers
// (x, y) x tile size in the layer's space (scale the node for bigger art).
// Cells live in 16 x 16 quadrants whose quads are cached; drawing takes only
// the quadrants the current view shows (the layer record's view), and only
// quadrants touched since the last build are rebuilt. z, scale, filter and
// material are the node's own (CanvasItem).
class TileLayer : public Node2D {
 public:
  static constexpr int QUADRANT = 16;

  explicit TileLayer(std::string name = {}) : Node2D(std::move(name)) {}
  ~TileLayer() override;
  std::string_view get_class() const override { return "TileLayer"; }

  void set_tile_set(std::shared_ptr<TileSet> set);
  const std::shared_ptr<TileSet>& get_tile_set() const { return _set; }

  // Refused (false, one warning per kind) when the source, tile or
  // alternative does not exist; a source of -1 erases the cell.
  bool set_cell(Vector2i cell, int source, Vector2i atlas_coords, int alternative = 0);
  void erase_cell(Vector2i cell);
  int get_cell_source_id(Vector2i cell) const;             // -1 when empty
  Vector2i get_cell_atlas_coords(Vector2i cell) const;     // (-1, -1) when empty
  int get_cell_alternative_tile(Vector2i cell) const;      // -1 when empty
  const TileData* get_cell_tile_data(Vector2i cell) const;  // null when empty
  // Row-major (y, then x).
  std::vector<Vector2i> get_used_cells() const;
  Rect2i get_used_rect() const;
  size_t cell_count() const { return _cell_count; }
  void clear();

  // Cell under a point of the layer's space, and a cell's centre.
  Vector2i local_to_map(Vector2 local) const;
  Vector2 map_to_local(Vector2i cell) const;

  // The layer's own clock for animated tiles (seconds), advanced by its
  // process step; every animated tile of the layer reads it.
  void set_animation_time(double t);
  double get_animation_time() const { return _anim_time; }

  // Collision: while on, the physics layers' full-cell tiles are static
  // rectangles, reported to the sink.
  void set_collision_enabled(bool on);
  bool is_collision_enabled() const { return _collision; }
  // The sink must outlive the layer or be cleared (null) first.
  void set_collision_sink(TileCollisionSink* sink) { _sink = sink; }
  // Empty while collision is off. `global`: through the node's global
  // transform (axis-aligned transforms; a rotation gives bounding boxes).
  void collision_rects(std::vector<TileCollisionRect>& out, bool global = false) const;

  // Tiles that `uses` picks draw with `material`, the others plainly (the
  // node's own material left unset): a program that changes only some
  // tiles' pixels (water rippling) then runs over those alone, and a frame
  // where it moves changes the screen only there. `uses` is asked once per
  // tile frame and kept until the next call.
  using TileTest = std::function<bool(const TileAtlasSource& source, Vector2i atlas, int frame)>;
  void set_tile_material(std::shared_ptr<Material> material, TileTest uses);
  const std::shared_ptr<Material>& get_tile_material() const { return _tile_material; }

  // Rebuilds quadrants touched since their last build until `budget_us`
  // microseconds have passed (at least one per call); true when none is left.
  // Drawing builds what it shows anyway: slices move that work to where a
  // caller's frame budget allows it.
  bool build_slice(int64_t budget_us);
  size_t pending_quadrants() const { return _dirty.size(); }
  // Cells drawn at the last redraw (tests, diagnostics).
  size_t last_drawn_cells() const { return _drawn_cells; }

 protected:
  void _draw(DrawList& list) override;
  void _gathered(CanvasFrame& frame, CanvasLayerRecord& layer, const Transform2D& to_layer) override;
  void _process(double delta) override;
  void _exit_tree() override;

 private:
  struct Cell {
    int32_t source = -1;
    Vector2i atlas{-1, -1};
    int32_t alternative = -1;
  };
  struct Piece {
    std::shared_ptr<Texture> texture;
    bool tile_material = false;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  struct Quadrant {
    std::array<Cell, QUADRANT * QUADRANT> cells;
    int count = 0;
    bool dirty = false;  // set (and listed in _dirty) by the first cell
    std::vector<Piece> pieces;      // still tiles
    std::vector<uint16_t> animated;  // indices of animated cells
    size_t still_cells = 0;
  };
  static int64_t qkey(int qx, int qy) { return (int64_t(qy) << 32) | int64_t(uint32_t(qx)); }
  static int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
  Quadrant* quadrant_of(Vector2i cell, bool create);
  const Cell* cell_at(Vector2i cell) const;
  void mark_dirty(int64_t key, Quadrant& q);
  void rebuild(int64_t key, Quadrant& q);
  void add_quad(std::vector<Piece>& pieces, const TileAtlasSource& src, Vector2i atlas, int frame,
                uint8_t transform, Vector2i cell, bool tile_material = false);
  void mark_all_dirty();
  void check_tile_set();
  bool visible_range(int& qx0, int& qy0, int& qx1, int& qy1) const;

  std::shared_ptr<TileSet> _set;
  uint64_t _set_version = 0;
  std::unordered_map<int64_t, std::unique_ptr<Quadrant>> _quadrants;
  std::vector<int64_t> _dirty;
  size_t _cell_count = 0;
  double _anim_time = 0;
  double _next_anim_change = -1;  // < 0: nothing animated on screen
  bool _collision = false;
  bool _collision_dirty = false;
  TileCollisionSink* _sink = nullptr;
  bool _has_view = false;
  Rect2 _view;  // layer-local
  int _view_q[4] = {0, 0, -1, -1};
  size_t _drawn_cells = 0;
  std::vector<Piece> _anim_pieces;  // scratch
  std::shared_ptr<Material> _tile_material;
  TileTest _tile_uses;
  std::unordered_map<uint64_t, bool> _tile_uses_seen;  // by source, tile and frame
  bool uses_tile_material(int source, const TileAtlasSource& src, Vector2i atlas, int frame);
  BadInputLog _bad;
};

}  // namespace engine
