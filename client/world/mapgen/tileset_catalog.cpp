/*
 * Sorts the cells of tile sheets by the colour bands found in them and builds the engine's tile
 * set from the result. analyze reads the main sheet into the class, pure and transition lists and
 * also slices it; catalog_sheets slices further sheets. create_tileset then makes the sources from
 * what was gathered, so both come before it, and get_sheet_source_id answers for the sheets as
 * they stood at its last run. load serves all of them, and tile_size sets the grid throughout.
 */
#include "client/world/mapgen/tileset_catalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/world/mapgen/cell_grid.h"
#include "client/world/mapgen/mapgen_texts.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace client::mapgen {

using engine::Vector2i;

// Each row gives a sheet cell, the terrain (0 or 1) that fills it, and the peering bits that hold
// the other terrain. Cell (9, 8) is terrain 0 with terrain 1 along its top side and both top
// corners. The order of the bits within a row has no effect.
const std::array<ShorePiece, 12> SHORE_LAYOUT = {{
    {{9, 8}, 0, {engine::TILE_TOP_LEFT_CORNER, engine::TILE_TOP_SIDE, engine::TILE_TOP_RIGHT_CORNER}},
    {{9, 10}, 0, {engine::TILE_BOTTOM_RIGHT_CORNER, engine::TILE_BOTTOM_SIDE, engine::TILE_BOTTOM_LEFT_CORNER}},
    {{8, 9}, 0, {engine::TILE_BOTTOM_LEFT_CORNER, engine::TILE_LEFT_SIDE, engine::TILE_TOP_LEFT_CORNER}},
    {{10, 9}, 0, {engine::TILE_RIGHT_SIDE, engine::TILE_BOTTOM_RIGHT_CORNER, engine::TILE_TOP_RIGHT_CORNER}},
    {{8, 8}, 0, {engine::TILE_LEFT_SIDE, engine::TILE_TOP_LEFT_CORNER, engine::TILE_TOP_SIDE}},
    {{10, 8}, 0, {engine::TILE_RIGHT_SIDE, engine::TILE_TOP_SIDE, engine::TILE_TOP_RIGHT_CORNER}},
    {{8, 10}, 0, {engine::TILE_BOTTOM_SIDE, engine::TILE_BOTTOM_LEFT_CORNER, engine::TILE_LEFT_SIDE}},
    {{10, 10}, 0, {engine::TILE_RIGHT_SIDE, engine::TILE_BOTTOM_RIGHT_CORNER, engine::TILE_BOTTOM_SIDE}},
    {{9, 7}, 1, {engine::TILE_BOTTOM_RIGHT_CORNER, engine::TILE_BOTTOM_SIDE, engine::TILE_BOTTOM_LEFT_CORNER}},
    {{9, 11}, 1, {engine::TILE_TOP_LEFT_CORNER, engine::TILE_TOP_SIDE, engine::TILE_TOP_RIGHT_CORNER}},
    {{7, 9}, 1, {engine::TILE_RIGHT_SIDE, engine::TILE_BOTTOM_RIGHT_CORNER, engine::TILE_TOP_RIGHT_CORNER}},
    {{11, 9}, 1, {engine::TILE_BOTTOM_LEFT_CORNER, engine::TILE_LEFT_SIDE, engine::TILE_TOP_LEFT_CORNER}},
}};

namespace {

std::string file_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string peering_text(const std::map<int, Band>& peering) {
  std::string s = "{";
  for (const auto& [dir, band] : peering) {
    if (s.size() > 1) s += ", ";
    s += std::to_string(dir) + ": \"" + std::string(band_name(band)) + "\"";
  }
  return s + "}";
}

// tile_regions returns a reference, so its answer for a cell off the grid needs an object that
// outlives the call.
const std::array<Band, 9> NO_REGIONS{};

}  // namespace

TilesetCatalog::TilesetCatalog(engine::TextureCache* cache) : _cache(cache) {}

TilesetCatalog::Loaded TilesetCatalog::load(const std::string& path) const {
  Loaded out;
  // The cache is tried first, but a cached texture without pixels is passed over, because the band
  // analysis has to read the image. On return either the texture is set or the error says why not:
  // 1 when the file cannot be opened, 2 when it gives no usable image or texture.
  if (_cache) {
    auto t = _cache->get(path, engine::TextureFilter::Nearest);
    if (t && t->image() && !t->image()->empty()) {
      out.texture = std::move(t);
      return out;
    }
  }
  // The loose file under the data root's absolute location.
  const std::filesystem::path disk = std::filesystem::path(engine::vfs::base_dir()) / path;
  std::ifstream in(disk, std::ios::binary);
  if (!in) {
    out.error = 1;
    return out;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto img = engine::Image::decode(ss.str(), path);
  if (!img || img->empty()) {
    out.error = 2;
    return out;
  }
  img->set_identity(path);
  out.texture = engine::Texture::create_from_image(std::move(*img), engine::TextureFilter::Nearest);
  if (out.texture) out.texture->set_path(path);
  else out.error = 2;
  return out;
}

bool TilesetCatalog::analyze(const std::string& texture_path) {
  Loaded l = load(texture_path);
  if (!l.texture) {
    engine::log_error(engine::format(texts::CATALOG_LOAD_FAILED, {texture_path, l.error}));
    return false;
  }
  // Members change only from here on, so a sheet that fails to load leaves the earlier analysis as
  // it was.
  texture = l.texture;
  image = *texture->image();
  const int ts = std::max(1, tile_size);
  // Whole tiles only: a sheet 100 pixels wide with 16-pixel tiles has 6 columns, and the last 4
  // pixels are ignored. The lower bound of 1 on the tile size prevents a division by zero.
  cols = image.width() / ts;
  rows = image.height() / ts;
  _tile_types.clear();
  _pure.clear();
  _transitions.clear();
  for (auto& list : _by_class) list.clear();
  // Stored row by row, so cell (x, y) is at y * cols + x. tile_regions uses the same formula, and
  // the references it returned earlier do not survive this call.
  _regions.assign(size_t(cols) * size_t(rows), {});
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const auto bands = cell_bands(image, x * ts, y * ts);
      _regions[size_t(y) * size_t(cols) + size_t(x)] = bands;
      const Vector2i cell(x, y);
      const Band centre = bands[CENTER_BAND];
      _by_class[size_t(centre)].push_back(cell);
      // A cell with an empty centre is counted in its class and keeps its regions, but gets no
      // tile type, so create_tileset makes no tile for it in the terrain source.
      if (centre == Band::Empty) continue;
      _tile_types.emplace_back(cell, centre);
      TransitionTile t{cell, centre, {}};
      for (int i = 0; i < 9; ++i) {
        // Only a region with a different, non-empty band makes a transition. A grass cell with
        // some empty borders and no other band is therefore still pure.
        if (i == CENTER_BAND || bands[size_t(i)] == Band::Empty || bands[size_t(i)] == centre) continue;
        t.peering[BAND_DIRECTION[size_t(i)]] = bands[size_t(i)];
      }
      if (t.peering.empty()) _pure.emplace_back(cell, centre);
      else _transitions.push_back(std::move(t));
    }
  auto n = [&](Band b) { return int(_by_class[size_t(b)].size()); };
  engine::log_line(engine::format(texts::CATALOG_ANALYSED, {cols, rows, cols * rows}));
  engine::log_line(engine::format(texts::CATALOG_COUNTS, {n(Band::Grass), n(Band::DarkGrass), n(Band::Water),
                                                          n(Band::Cliff), n(Band::Dirt), n(Band::Sand),
                                                          n(Band::Empty)}));
  engine::log_line(engine::format(texts::CATALOG_PURE, {int(_pure.size()), int(_transitions.size())}));
  // Puts the main sheet among the sliced ones too. It thus gets a second source holding every
  // cell, and catalog_sheets will not slice it again.
  slice(texture_path);
  return true;
}

void TilesetCatalog::catalog_sheets(const std::vector<std::string>& paths) {
  for (const auto& p : paths) {
    if (p.empty()) continue;
    bool known = false;
    for (const auto& s : _sliced) known = known || s.first == p;
    // A sheet that failed to load was never recorded, so naming it again in a later call tries it
    // again.
    if (!known) slice(p);
  }
}

void TilesetCatalog::slice(const std::string& path) {
  Loaded l = load(path);
  if (!l.texture) {
    engine::log_error(engine::format(texts::CATALOG_SHEET_MISSING, {path}));
    return;
  }
  const engine::Image* px = l.texture->image();
  if (!px || px->empty()) return;
  const int ts = std::max(1, tile_size);
  std::vector<SlicedCell> cells;
  const int sc = px->width() / ts, sr = px->height() / ts;
  cells.reserve(size_t(sc) * size_t(sr));
  for (int y = 0; y < sr; ++y)
    for (int x = 0; x < sc; ++x) {
      SlicedCell c;
      c.coords = {x, y};
      c.region = {x * ts, y * ts, ts, ts};
      c.regions = cell_bands(*px, x * ts, y * ts);
      c.center = c.regions[CENTER_BAND];
      cells.push_back(c);
    }
  // Counted before the list is moved away below, since the log line still needs the number.
  const int count = int(cells.size());
  bool replaced = false;
  for (auto& s : _sliced)
    if (s.first == path) {
      // Replacing in place keeps the sheet's position, and with it the order in which
      // create_tileset numbers the sources.
      s.second = std::move(cells);
      replaced = true;
    }
  if (!replaced) _sliced.emplace_back(path, std::move(cells));
  engine::log_line(engine::format(texts::CATALOG_SLICED, {file_name(path), count}));
}

const std::array<Band, 9>& TilesetCatalog::tile_regions(Vector2i cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= cols || cell.y >= rows) return NO_REGIONS;
  return _regions[size_t(cell.y) * size_t(cols) + size_t(cell.x)];
}

engine::Color TilesetCatalog::water_color() const {
  const int ts = std::max(1, tile_size);
  // The reference is one fixed pixel, given as a cell plus a position inside it, so its place on
  // the sheet moves with tile_size.
  const int px = WATER_COLOR_CELL.x * ts + WATER_COLOR_LOCAL.x, py = WATER_COLOR_CELL.y * ts + WATER_COLOR_LOCAL.y;
  if (px < image.width() && py < image.height()) return engine::Color::hex(image.get_pixel(px, py));
  // A sheet smaller than the reference: the mean of its water cells.
  const auto& water = tiles_of(Band::Water);
  // With no water cell there is nothing to average, so a fixed blue is used. This also keeps the
  // divisor n above zero below.
  if (water.empty()) return engine::Color(0.2f, 0.4f, 0.8f, 1.0f);
  uint64_t s[4] = {0, 0, 0, 0}, n = 0;
  for (Vector2i c : water)
    for (int y = 0; y < ts; ++y)
      for (int x = 0; x < ts; ++x) {
        // Pixels are packed with red in the top byte and alpha in the lowest. The sums are 64-bit
        // so that many cells cannot overflow them.
        const uint32_t p = image.get_pixel(c.x * ts + x, c.y * ts + y);
        s[0] += p >> 24;
        s[1] += (p >> 16) & 0xff;
        s[2] += (p >> 8) & 0xff;
        s[3] += p & 0xff;
        ++n;
      }
  // Adding half the divisor rounds to the nearest whole number: a sum of 7 over 2 pixels gives (7
  // + 1) / 2 = 4, where plain division would give 3.
  auto q = [&](int i) { return int((s[i] + n / 2) / n); };
  return engine::Color::rgb8(q(0), q(1), q(2), q(3));
}

std::shared_ptr<engine::TileSet> TilesetCatalog::create_tileset() {
  const int ts = std::max(1, tile_size);
  auto set = std::make_shared<engine::TileSet>(Vector2i(ts, ts));
  set->add_physics_layer(1, 1);
  // The layer has to exist before the terrain tiles below store their band name in it.
  set->add_custom_data_layer("type", engine::TileValueKind::String);
  // Two terrain sets, the first matching sides and the second corners and sides, with two terrains
  // each. class_terrain's pairs refer to them by number, so their order matters.
  for (auto mode : {engine::TerrainMode::MatchSides, engine::TerrainMode::MatchCornersAndSides}) {
    const int id = set->add_terrain_set(mode);
    set->add_terrain(id);
    set->add_terrain(id);
  }
  // With every_cell false the source starts without tiles and the caller creates those it wants;
  // with true each cell of the grid becomes a tile.
  auto atlas_over = [&](std::shared_ptr<engine::Texture> tex, bool every_cell) {
    auto src = std::make_shared<engine::TileAtlasSource>(std::move(tex), Vector2i(ts, ts));
    if (every_cell) {
      const Vector2i g = src->grid_size();
      for (int y = 0; y < g.y; ++y)
        for (int x = 0; x < g.x; ++x) src->create_tile({x, y});
    }
    return src;
  };
  if (texture) {
    set->add_source(atlas_over(texture, false), SOURCE_TERRAIN);
    engine::TileAtlasSource* src = set->get_source(SOURCE_TERRAIN);
    for (const auto& [cell, band] : _tile_types) {
      // The tile has to be created before its data and collision can be set. Water and cliff cells
      // are made solid, the other bands are not.
      src->create_tile(cell);
      set->set_custom_data(SOURCE_TERRAIN, cell, 0, "type", std::string(band_name(band)));
      if (band == Band::Water || band == Band::Cliff) set->set_tile_solid(SOURCE_TERRAIN, cell, 0, 0, true);
    }
  }
  // A source with a single tile in one flat colour. It does not depend on the terrain texture, so
  // the set has it even when no sheet was analysed.
  engine::Image solid(ts, ts);
  const engine::Color wc = water_color();
  for (int y = 0; y < ts; ++y)
    for (int x = 0; x < ts; ++x) solid.set_color(x, y, wc);
  auto solid_src = atlas_over(engine::Texture::create_from_image(std::move(solid), engine::TextureFilter::Nearest), false);
  solid_src->create_tile({0, 0});
  set->add_source(solid_src, SOURCE_SOLID_WATER);
  // A shore sheet that does not load only leaves SOURCE_SHORE out of the set; the rest is still
  // built.
  if (Loaded shore = load(shore_texture_path); shore.texture) {
    auto src = atlas_over(shore.texture, true);
    // Mirrored and transposed forms of the one piece at (1, 2). The numbers 1, 4 and 6 are the ids
    // of the alternatives, so they need not follow on from each other.
    src->create_alternative_tile({1, 2}, 1, engine::TILE_FLIP_H);
    src->create_alternative_tile({1, 2}, 4, engine::TILE_TRANSPOSE);
    src->create_alternative_tile({1, 2}, 6, engine::TILE_TRANSPOSE | engine::TILE_FLIP_V);
    set->add_source(src, SOURCE_SHORE);
  }
  // Ids are handed out afresh on each call, so those from an earlier set should not be used with a
  // new one.
  _source_ids.clear();
  int next = FIRST_SLICED_SOURCE;
  for (const auto& [path, cells] : _sliced) {
    Loaded l = load(path);
    // A sheet that no longer loads takes no number, so the ids stay consecutive and
    // get_sheet_source_id answers -1 for it.
    if (!l.texture) continue;
    set->add_source(atlas_over(l.texture, true), next);
    _source_ids[path] = next++;
  }
  return set;
}

int TilesetCatalog::get_sheet_source_id(const std::string& sheet_path) const {
  auto it = _source_ids.find(sheet_path);
  return it == _source_ids.end() ? -1 : it->second;
}

Vector2i TilesetCatalog::get_random_tile(std::string_view type, engine::Rng& rng) const {
  static const std::vector<Vector2i> none;
  const Band b = band_from_name(type);
  const std::vector<Vector2i>* list = b == Band::Empty ? &none : &tiles_of(b);
  // A name that maps to Band::Empty, or a band with no cells, falls back to grass. If there is no
  // grass either, the answer is (0, 0) and the random generator is not advanced.
  if (list->empty()) list = &tiles_of(Band::Grass);
  if (list->empty()) return {0, 0};
  // The remainder keeps the index within the list: a draw of 12 over 5 tiles picks index 2.
  return (*list)[rng.randi() % uint32_t(list->size())];
}

std::vector<Vector2i> TilesetCatalog::get_pure_tiles(std::string_view type) const {
  std::vector<Vector2i> out;
  // Cells come in sheet order, row by row. Unlike get_random_tile there is no fallback, so a name
  // without pure cells gives an empty list.
  for (const auto& [cell, band] : _pure)
    if (band_name(band) == type) out.push_back(cell);
  return out;
}

void TilesetCatalog::log_classification() const {
  auto n = [&](Band b) { return int(tiles_of(b).size()); };
  engine::log_line(texts::CLASSIFICATION_HEAD);
  engine::log_line(engine::format(texts::CLASSIFICATION_GRID, {cols, rows, tile_size}));
  engine::log_line(engine::format(texts::CLASSIFICATION_COUNTS, {n(Band::Grass), n(Band::DarkGrass), n(Band::Water),
                                                                 n(Band::Cliff), n(Band::Dirt), n(Band::Sand),
                                                                 n(Band::Empty)}));
  engine::log_line(engine::format(texts::CLASSIFICATION_PURE, {int(_pure.size()), int(_transitions.size())}));
  // Prints at most the first five transitions, which keeps the log short on a large sheet.
  for (size_t i = 0; i < _transitions.size() && i < 5; ++i) {
    const auto& t = _transitions[i];
    engine::log_line(engine::format(texts::CLASSIFICATION_TRANSITION,
                                    {cell_text(t.cell), band_name(t.primary), peering_text(t.peering)}));
  }
}

// The pair is terrain set, then terrain. Bands without a case of their own, grass, dirt and sand
// among them, share terrain 0 of set 0.
std::pair<int, int> TilesetCatalog::class_terrain(Band b) {
  switch (b) {
    case Band::Water: return {0, 1};
    case Band::Cliff: return {1, 1};
    default: return {0, 0};
  }
}

void TilesetCatalog::apply_class_terrain(engine::TileData& tile, Band b) {
  // Band::Empty would otherwise fall into class_terrain's default and be marked like grass. The
  // peering bits are not touched here.
  if (b == Band::Empty) return;
  const auto [set, terrain] = class_terrain(b);
  tile.terrain.terrain_set = set;
  tile.terrain.terrain = terrain;
}

void TilesetCatalog::set_uniform_terrain(engine::TileData& tile, int terrain) {
  tile.terrain.terrain_set = 0;
  tile.terrain.terrain = terrain;
  // Filling the bits with the tile's own terrain gives a plain tile, the starting point from which
  // apply_shore_layout changes single bits.
  for (auto bit : SQUARE_PEERING_BITS) tile.terrain.peering[size_t(bit)] = int8_t(terrain);
}

void TilesetCatalog::apply_shore_layout(engine::TileAtlasSource& source, Vector2i offset) {
  // Water-side pieces first, then the land-side ones, as the table lists them.
  for (const auto& piece : SHORE_LAYOUT) {
    // The offset moves the whole layout to an equal block elsewhere on the sheet: with (0, 5), the
    // piece at (9, 8) is written to (9, 13). Cells that are no tile of the source are skipped.
    engine::TileData* d = source.tile_data(piece.cell + offset);
    if (!d) continue;
    // Has to come before the loop over the bits, because it overwrites all of them.
    set_uniform_terrain(*d, piece.uniform);
    // 1 - uniform swaps the two terrains, 0 to 1 and 1 to 0, so the listed bits face the other
    // terrain.
    for (auto bit : piece.bits) d->terrain.peering[size_t(bit)] = int8_t(1 - piece.uniform);
  }
}

}  // namespace client::mapgen
