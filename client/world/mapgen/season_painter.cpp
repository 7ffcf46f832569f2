/*
 * Turns an already painted map seasonal by swapping tile sources in place. reskin_layers maps the
 * base sheets to their season sheets and replaces a tile only where ShapeCache finds the two
 * outlines close enough, so atlas coordinates can stay as they are. freeze_winter_water then goes
 * over the water layer and overwrites winter cells with ice and snow banks. Both ask the generator
 * for the season cell by cell and need layers that are already filled.
 */
#include "client/world/mapgen/season_painter.h"

#include "client/world/mapgen/cell_roles.h"
#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/tile_animation.h"

namespace client::mapgen {

using engine::Vector2i;

engine::SimplexNoise::Settings season_noise_settings(int64_t seed) {
  return {.seed = seed + SEASON_NOISE_OFFSET, .frequency = SEASON_NOISE_FREQUENCY, .octaves = 5, .lacunarity = 2.0,
          .gain = 0.5};
}

// The upper bounds are exclusive: 0.34 is already autumn and 0.67 already winter.
std::string_view season_band(double t) {
  if (t < SPRING_BELOW) return "spring";
  if (t < AUTUMN_BELOW) return "autumn";
  return "winter";
}

int shape_difference(const engine::TileAtlasSource& a, const engine::TileAtlasSource& b, Vector2i cell) {
  const engine::Image* ia = a.get_texture() ? a.get_texture()->image() : nullptr;
  const engine::Image* ib = b.get_texture() ? b.get_texture()->image() : nullptr;
  if (!ia || !ib || ia->empty() || ib->empty()) return -1;
  const Vector2i ra = a.get_region_size(), rb = b.get_region_size();
  const int w = std::min(ra.x, rb.x), h = std::min(ra.y, rb.y);
  const int ax = cell.x * ra.x, ay = cell.y * ra.y, bx = cell.x * rb.x, by = cell.y * rb.y;
  // Both tiles must lie wholly inside their images before any pixel is read; if the region sizes
  // differ, only the shared top-left part is compared.
  if (cell.x < 0 || cell.y < 0 || ax + ra.x > ia->width() || ay + ra.y > ia->height() || bx + rb.x > ib->width() ||
      by + rb.y > ib->height())
    return -1;
  // 0.1 * 255 is 25.5, cut to 25, so a pixel counts as covered from alpha 26 up; the low byte of a
  // pixel is its alpha.
  const uint32_t limit = uint32_t(SHAPE_ALPHA * 255.0);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool ca = (ia->get_pixel(ax + x, ay + y) & 0xffu) > limit;
      const bool cb = (ib->get_pixel(bx + x, by + y) & 0xffu) > limit;
      differ += ca != cb;
    }
  return differ;
}

bool ShapeCache::same(const engine::TileAtlasSource* a, int a_id, const engine::TileAtlasSource* b, int b_id,
                      Vector2i cell) {
  // The key holds ids and not pointers, so the cache must be cleared if an id comes to mean
  // another source.
  const auto key = std::make_tuple(a_id, b_id, cell.x, cell.y);
  if (auto it = _known.find(key); it != _known.end()) return it->second;
  // A missing source or a tile that can't be compared gives -1 and is remembered as a mismatch.
  const int d = a && b ? shape_difference(*a, *b, cell) : -1;
  return _known[key] = d >= 0 && d <= SHAPE_MAX_DIFFERENT;
}

namespace {

// Base source → season → season source.
using SwapTable = std::map<int, std::map<std::string, int, std::less<>>>;

SwapTable swap_table(const MapGenerator& g) {
  SwapTable table;
  for (const char* key : {"terrain", "water"}) {
    const int base = g.source_of_sheet(key);
    if (base < 0) continue;
    for (const auto& s : SEASON_SHEETS) {
      const std::string_view path = std::string_view(key) == "terrain" ? s.terrain : s.water;
      if (path.empty()) continue;
      const int season = g.catalog->get_sheet_source_id(std::string(path));
      if (season >= 0) table[base][s.season] = season;
    }
  }
  return table;
}

}  // namespace

int reskin_layers(MapGenerator& g, ShapeCache& shapes) {
  if (!g.catalog || !g.tile_set()) return 0;
  const SwapTable table = swap_table(g);
  if (table.empty()) return 0;
  const engine::TileSet& set = *g.tile_set();
  const MapLayers& l = g.layers();
  engine::TileLayer* const order[] = {l.ground,         l.water,         l.decor,     l.bridge,
                                      l.elevation_wall, l.elevation_top, l.waterfall, l.road};
  int changed = 0;
  for (engine::TileLayer* layer : order) {
    if (!layer) continue;
    const bool road = layer == l.road;
    for (const Vector2i c : layer->get_used_cells()) {
      const int src = layer->get_cell_source_id(c);
      auto it = table.find(src);
      if (it == table.end()) continue;
      const std::string season = g._season_at(c);
      auto to = it->second.find(season);
      if (to == it->second.end()) continue;
      const Vector2i atlas = layer->get_cell_atlas_coords(c);
      const int alt = layer->get_cell_alternative_tile(c);
      const engine::TileAtlasSource* base = set.get_source(src);
      const engine::TileAtlasSource* other = set.get_source(to->second);
      if (other && other->has_tile(atlas) && shapes.same(base, src, other, to->second, atlas)) {
        // The atlas cell carries over unchanged; an alternative the season sheet lacks falls back
        // to 0, the plain tile.
        layer->set_cell(c, to->second, atlas, other->has_alternative_tile(atlas, alt) ? alt : 0);
        ++changed;
      } else if (road) {
        // Other layers keep their base tile when the season art doesn't match, but a road cell is
        // dropped.
        layer->erase_cell(c);
      }
    }
  }
  return changed;
}

void freeze_winter_water(MapGenerator& g) {
  engine::TileLayer* water = g.layers().water;
  if (!water || !g.catalog) return;
  int winter = -1;
  for (const auto& s : SEASON_SHEETS)
    if (std::string_view(s.season) == "winter") winter = g.catalog->get_sheet_source_id(s.terrain);
  if (winter < 0) return;
  const CellGrid& grid = g.grid();
  std::vector<uint8_t> mask(size_t(grid.width()) * size_t(grid.height()), 0);
  const auto used = water->get_used_cells();
  for (Vector2i c : used)
    if (grid.biome.get(c) == Biome::Water) mask[size_t(c.y) * size_t(grid.width()) + size_t(c.x)] = 1;
  // Counts water of any season, so ice beside unfrozen water gets no bank there; the bounds check
  // comes first because neighbours may lie off the map.
  auto wet = [&](Vector2i c) {
    return grid.biome.contains(c) && mask[size_t(c.y) * size_t(grid.width()) + size_t(c.x)] != 0;
  };
  for (Vector2i c : used) {
    if (!wet(c) || g._season_at(c) != "winter") continue;
    const std::string_view role = role_for_cell(wet, c);
    // Stays when the role is fill or has no entry in GRASS_BANK_ROLES.
    Vector2i atlas = ICE_FILL;
    if (role != "fill")
      for (const auto& r : GRASS_BANK_ROLES)
        if (r.role == role) atlas = SNOW_BANK_ORIGIN + r.offset;
    water->set_cell(c, winter, atlas);
    if (g.layers().decor) g.layers().decor->erase_cell(c);
    if (g.layers().road) g.layers().road->erase_cell(c);
  }
}

void paint_seasons(MapGenerator& g) {
  ShapeCache shapes;
  reskin_layers(g, shapes);
  // Comes after the re-skin because it replaces whatever that left on winter water, and clears
  // decor and road there.
  freeze_winter_water(g);
}

}  // namespace client::mapgen
