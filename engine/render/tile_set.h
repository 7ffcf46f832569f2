#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/bad_input.h"
#include "engine/render/texture.h"

namespace engine {

// A value of a custom data layer ("type" of a tile: "water", "grass", ...).
using TileValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
// A custom data layer's kind: the index of its values' type in TileValue.
enum class TileValueKind : uint8_t { Bool = 1, Int = 2, Float = 3, String = 4 };
static_assert(std::is_same_v<std::variant_alternative_t<size_t(TileValueKind::Bool), TileValue>, bool> &&
              std::is_same_v<std::variant_alternative_t<size_t(TileValueKind::Int), TileValue>, int64_t> &&
              std::is_same_v<std::variant_alternative_t<size_t(TileValueKind::Float), TileValue>, double> &&
              std::is_same_v<std::variant_alternative_t<size_t(TileValueKind::String), TileValue>, std::string>);

// How an alternative tile turns its art. Flips apply first, then the
// transpose swaps the axes: transpose + flip h turns the art a quarter
// clockwise, transpose + flip v a quarter anticlockwise.
enum TileTransform : uint8_t {
  TILE_FLIP_H = 1,
  TILE_FLIP_V = 2,
  TILE_TRANSPOSE = 4,
};

// Neighbour numbers of a square cell, as the terrain peering bits use them.
enum TileNeighbor : uint8_t {
  TILE_RIGHT_SIDE = 0,
  TILE_BOTTOM_RIGHT_CORNER = 3,
  TILE_BOTTOM_SIDE = 4,
  TILE_BOTTOM_LEFT_CORNER = 7,
  TILE_LEFT_SIDE = 8,
  TILE_TOP_LEFT_CORNER = 11,
  TILE_TOP_SIDE = 12,
  TILE_TOP_RIGHT_CORNER = 15,
};
inline constexpr std::array<TileNeighbor, 8> SQUARE_NEIGHBORS = {
    TILE_RIGHT_SIDE, TILE_BOTTOM_RIGHT_CORNER, TILE_BOTTOM_SIDE, TILE_BOTTOM_LEFT_CORNER,
    TILE_LEFT_SIDE,  TILE_TOP_LEFT_CORNER,     TILE_TOP_SIDE,    TILE_TOP_RIGHT_CORNER};

enum class TerrainMode : uint8_t { MatchCornersAndSides, MatchCorners, MatchSides };

// Plain terrain data of one tile: the set and terrain it belongs to and the
// terrain expected across each neighbour (-1: none). Nothing paints with it
// here; map generators read and write it.
struct TileTerrain {
  int terrain_set = -1;
  int terrain = -1;
  std::array<int8_t, 16> peering{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// What one tile (or one alternative of it) carries besides its art.
struct TileData {
  uint8_t transform = 0;          // TileTransform bits (alternatives)
  std::vector<TileValue> custom;  // by custom data layer index
  uint32_t solid_layers = 0;      // bit i: a full-cell rectangle on physics layer i
  TileTerrain terrain;
  const TileValue& custom_value(int layer) const;
};

enum class TileAnimationAxis : uint8_t { Row, Column };

// Tiles cut from one texture on a grid: cell (x, y) covers the pixels from
// (x, y) x (region + separation), region-sized. Several sources may share
// one texture (their draws batch together).
class TileAtlasSource {
 public:
  explicit TileAtlasSource(std::shared_ptr<Texture> texture = nullptr, Vector2i region = {16, 16});

  void set_texture(std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }
  // Sides below 1 are refused (one warning), the old size stays.
  void set_region_size(Vector2i size);
  Vector2i get_region_size() const { return _region; }
  // Negative parts are clamped to 0.
  void set_separation(Vector2i s);
  Vector2i get_separation() const { return _separation; }
  // Draws from a copy of the texture in which every cell has a one-pixel
  // border of its own edge pixels, so filtering or scaling never samples a
  // neighbour's pixels.
  void set_bleed_guard(bool on);
  bool has_bleed_guard() const { return _bleed_guard; }
  // Cells whose region lies wholly inside the texture.
  Vector2i grid_size() const;

  // False when the cell is not on the texture or already a tile.
  bool create_tile(Vector2i coords);
  bool has_tile(Vector2i coords) const { return _tiles.count(key(coords)) != 0; }
  void remove_tile(Vector2i coords);
  size_t tile_count() const { return _tiles.size(); }
  std::vector<Vector2i> tile_ids() const;  // row-major

  // Adds alternative `id` (the next free one when -1) of a tile with its own
  // transform and a copy of the base tile's data; -1 when refused.
  int create_alternative_tile(Vector2i coords, int id = -1, uint8_t transform = 0);
  bool has_alternative_tile(Vector2i coords, int id) const;
  void remove_alternative_tile(Vector2i coords, int id);  // 0 is the tile itself
  std::vector<int> alternative_ids(Vector2i coords) const;

  // Animated tile: `frames` cells from `coords` along `axis`, `stride` cells
  // apart, looping at `fps`. Refused (one warning; the tile stays still) when
  // a frame would leave the texture or the numbers make no sense.
  bool set_tile_animation(Vector2i coords, int frames, float fps, TileAnimationAxis axis = TileAnimationAxis::Row,
                          int stride = 1);
  int get_tile_animation_frames(Vector2i coords) const;
  struct Animation {
    int frames = 1;
    float fps = 0;
    TileAnimationAxis axis = TileAnimationAxis::Row;
    int stride = 1;
  };
  // As set (a still tile, or a missing one, gives the defaults).
  Animation get_tile_animation(Vector2i coords) const;
  // Frame index shown at `time` seconds of a layer's animation clock.
  int frame_at(Vector2i coords, double time) const;
  // Clock time at which the tile shows its next frame (infinity when still).
  double next_frame_time(Vector2i coords, double time) const;

  // Data of a tile or alternative; null when absent. `frames`, when given,
  // receives the tile's animation frame count in the same lookup.
  TileData* tile_data(Vector2i coords, int alternative = 0, int* frames = nullptr);
  const TileData* tile_data(Vector2i coords, int alternative = 0, int* frames = nullptr) const;

  // Pixel rect of a frame of a tile in get_texture().
  Rect2 region_of(Vector2i coords, int frame = 0) const;
  // The texture draws use and the rect to sample in it (the guarded copy
  // when the bleed guard is on).
  const std::shared_ptr<Texture>& draw_texture() const;
  Rect2 draw_region(Vector2i coords, int frame = 0) const;

  // Bumped by every change that alters drawing (layers redraw on it).
  uint64_t version() const { return _version; }
  // Filled by the owning tile set: the custom data layer count new tiles get.
  void set_custom_layer_count(size_t n);

 private:
  struct Tile {
    int frames = 1;
    float fps = 0;
    TileAnimationAxis axis = TileAnimationAxis::Row;
    int stride = 1;
    std::map<int, TileData> alternatives;  // 0 = the base tile
  };
  static int64_t key(Vector2i c) { return (int64_t(c.y) << 32) | int64_t(uint32_t(c.x)); }
  Vector2i frame_cell(const Tile& t, Vector2i coords, int frame) const;
  bool cell_on_texture(Vector2i c) const;
  void touch() { ++_version; }
  // The guarded copy depends on the texture and the grid only.
  void regrid() {
    ++_version;
    _guarded.reset();
  }

  std::shared_ptr<Texture> _texture;
  Vector2i _region{16, 16}, _separation;
  bool _bleed_guard = false;
  std::unordered_map<int64_t, Tile> _tiles;
  size_t _custom_layers = 0;
  uint64_t _version = 1;
  mutable std::shared_ptr<Texture> _guarded;
  BadInputLog _bad;
};

// Tile size, atlas sources by id, and the layers of data every tile has.
class TileSet {
 public:
  struct CustomDataLayer {
    std::string name;
    TileValueKind kind = TileValueKind::String;
  };
  struct PhysicsLayer {
    uint32_t collision_layer = 1, collision_mask = 1;
  };
  struct TerrainSet {
    TerrainMode mode = TerrainMode::MatchCornersAndSides;
    std::vector<std::pair<std::string, Color>> terrains;
  };

  explicit TileSet(Vector2i tile_size = {16, 16});

  // Sides below 1 are refused (one warning), the old size stays.
  void set_tile_size(Vector2i size);
  Vector2i get_tile_size() const { return _tile_size; }

  // Adds under `id` (the next free id from 0 when -1); -1 when the id is
  // taken or the source is null.
  int add_source(std::shared_ptr<TileAtlasSource> source, int id = -1);
  bool has_source(int id) const { return _sources.count(id) != 0; }
  void remove_source(int id);
  TileAtlasSource* get_source(int id) const;
  std::vector<int> source_ids() const;
  size_t source_count() const { return _sources.size(); }
  // Whether (source, cell, alternative) names a tile of this set.
  bool has_tile(int source, Vector2i coords, int alternative = 0) const;

  int add_custom_data_layer(std::string name, TileValueKind kind);
  int custom_data_layer_by_name(std::string_view name) const;  // -1 when absent
  size_t custom_data_layer_count() const { return _custom.size(); }
  const CustomDataLayer& custom_data_layer(int i) const { return _custom[size_t(i)]; }
  // Sets a tile's value; false when the tile or layer is missing or the
  // value's kind differs from the layer's.
  bool set_custom_data(int source, Vector2i coords, int alternative, std::string_view layer, TileValue value);
  const TileValue& get_custom_data(int source, Vector2i coords, int alternative, std::string_view layer) const;

  int add_physics_layer(uint32_t collision_layer = 1, uint32_t collision_mask = 1);
  size_t physics_layer_count() const { return _physics.size(); }
  const PhysicsLayer& physics_layer(int i) const { return _physics[size_t(i)]; }
  // Gives a tile a full-cell rectangle on a physics layer (or takes it away).
  bool set_tile_solid(int source, Vector2i coords, int alternative, int physics_layer, bool solid);

  int add_terrain_set(TerrainMode mode);
  int add_terrain(int terrain_set, std::string name = {}, Color color = Color::white());
  size_t terrain_set_count() const { return _terrain_sets.size(); }
  const TerrainSet& terrain_set(int i) const { return _terrain_sets[size_t(i)]; }

  // Bumped when sources, tiles or the tile size change.
  uint64_t version() const;

 private:
  Vector2i _tile_size;
  std::map<int, std::shared_ptr<TileAtlasSource>> _sources;
  std::vector<CustomDataLayer> _custom;
  std::vector<PhysicsLayer> _physics;
  std::vector<TerrainSet> _terrain_sets;
  uint64_t _version = 1;
  BadInputLog _bad;
};

}  // namespace engine
