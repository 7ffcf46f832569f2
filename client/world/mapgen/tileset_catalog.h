#pragma once
// Turns PNG tile sheets into what the generator paints with: classifies the
// cells of one terrain sheet by colour bands, slices further sheets into cell
// records, and assembles one tile set with fixed source ids (0 the analysed
// sheet, 1 the shore sheet, 2 a solid water tile, 10 onward every sliced
// sheet in slicing order).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/world/mapgen/band_classifier.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tile_set.h"

namespace client::mapgen {

inline constexpr const char* DEFAULT_SHORE_PATH = "assets/tilesets/pixel16woods/spring/waterfall_watertiles.png";
inline constexpr int SOURCE_TERRAIN = 0, SOURCE_SHORE = 1, SOURCE_SOLID_WATER = 2, FIRST_SLICED_SOURCE = 10;
// The reference pixel of the solid-water colour: cell (9, 17), local (8, 2).
inline constexpr engine::Vector2i WATER_COLOR_CELL{9, 17}, WATER_COLOR_LOCAL{8, 2};

// The tile set's neighbour numbers for square cells.
inline constexpr std::array<engine::TileNeighbor, 8> SQUARE_PEERING_BITS = engine::SQUARE_NEIGHBORS;

struct SlicedCell {
  engine::Vector2i coords;
  engine::Rect2i region;
  Band center = Band::Empty;
  std::array<Band, 9> regions{};
};

struct TransitionTile {
  engine::Vector2i cell;
  Band primary = Band::Empty;
  std::map<int, Band> peering;  // direction number → class
};

// One piece of the shore layout: its cell, the uniform terrain it gets and
// the bits then set to the other terrain.
struct ShorePiece {
  engine::Vector2i cell;
  int uniform;
  std::array<engine::TileNeighbor, 3> bits;
};
extern const std::array<ShorePiece, 12> SHORE_LAYOUT;

class TilesetCatalog {
 public:
  // Sheets load through `cache` first (the program's by default), then as a
  // loose PNG under the file system's base folder.
  explicit TilesetCatalog(engine::TextureCache* cache = &engine::texture_cache());

  int tile_size = 16;
  std::shared_ptr<engine::Texture> texture;  // set by a successful analysis
  std::string shore_texture_path = DEFAULT_SHORE_PATH;
  engine::Image image;
  int cols = 0, rows = 0;

  bool analyze(const std::string& texture_path);
  void catalog_sheets(const std::vector<std::string>& paths);
  std::shared_ptr<engine::TileSet> create_tileset();
  // -1 when the path was not sliced or its texture did not load.
  int get_sheet_source_id(const std::string& sheet_path) const;
  // A cell of that class (grass, then (0, 0) when there is none).
  engine::Vector2i get_random_tile(std::string_view type, engine::Rng& rng) const;
  std::vector<engine::Vector2i> get_pure_tiles(std::string_view type) const;
  void log_classification() const;

  // ---- results of the analysis (row-major orders)
  const std::vector<std::pair<engine::Vector2i, Band>>& tile_types() const { return _tile_types; }
  // The nine band classes of a cell of the analysed sheet.
  const std::array<Band, 9>& tile_regions(engine::Vector2i cell) const;
  const std::vector<engine::Vector2i>& tiles_of(Band b) const { return _by_class[size_t(b)]; }
  const std::vector<engine::Vector2i>& empty_tiles() const { return tiles_of(Band::Empty); }
  const std::vector<TransitionTile>& transition_tiles() const { return _transitions; }
  const std::vector<std::pair<engine::Vector2i, Band>>& pure_tiles() const { return _pure; }
  const std::vector<std::pair<std::string, std::vector<SlicedCell>>>& sliced_sheets() const { return _sliced; }
  const std::map<std::string, int>& sheet_source_ids() const { return _source_ids; }

  // ---- terrain data (no operation here applies it by itself)
  // Terrain set and terrain of a class; "cliff" is set 1, "water" terrain 1.
  static std::pair<int, int> class_terrain(Band b);
  // Gives the tile its class's set and terrain; other classes change nothing.
  static void apply_class_terrain(engine::TileData& tile, Band b);
  // Set 0, the terrain, and every side and corner bit set to it.
  static void set_uniform_terrain(engine::TileData& tile, int terrain);
  // The shore layout on a source, every cell shifted by `offset`; missing
  // tiles are skipped.
  static void apply_shore_layout(engine::TileAtlasSource& source, engine::Vector2i offset = {0, 0});

 private:
  struct Loaded {
    std::shared_ptr<engine::Texture> texture;
    int error = 0;  // 1 missing, 2 undecodable
  };
  Loaded load(const std::string& path) const;
  void slice(const std::string& path);
  engine::Color water_color() const;

  engine::TextureCache* _cache;
  std::vector<std::pair<engine::Vector2i, Band>> _tile_types, _pure;
  std::vector<std::array<Band, 9>> _regions;  // cols × rows
  std::array<std::vector<engine::Vector2i>, BAND_COUNT> _by_class;
  std::vector<TransitionTile> _transitions;
  std::vector<std::pair<std::string, std::vector<SlicedCell>>> _sliced;
  std::map<std::string, int> _source_ids;
};

}  // namespace client::mapgen
