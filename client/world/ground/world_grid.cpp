/*
 * Turns the world's byte masks into names, colours, blocking flags and collision rectangles.
 * Loading fills a WorldMasks completely or leaves it empty, so callers test ready() once and then
 * read cells by clamped index. The same blocking rule serves single cells and the merged
 * rectangles of a chunk that has no finer collision.
 */
#include "client/world/ground/world_grid.h"

#include <algorithm>

#include "client/world/ground/res_image.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace client::world {

// Negative values fall to entry 0, so the index stays inside the seven names.
std::string_view biome_name(int biome) { return BIOME_NAMES[size_t(std::clamp(biome, 0, 6))]; }
std::string_view terrain_name(int terrain) { return TERRAIN_NAMES[size_t(std::clamp(terrain, 0, 6))]; }

// A road opens any blocking terrain: terrain 3 with road 1 can be crossed, terrain 3 with road 0
// cannot. Terrain 0 and 6 never block.
bool cell_blocks(int terrain, int road) { return terrain >= 1 && terrain <= 5 && road == 0; }

engine::Color cell_color(int terrain, int road, int biome, int height) {
  const auto& bc = BIOME_COLORS[size_t(std::clamp(biome, 0, 6))];
  // The factor runs from 0.85 at height 0 to 1.15 at 255; the fallback height 128 gives almost
  // exactly 1. Terrain 1 to 6 replaces the result below, so only land shows relief.
  const float shade = 0.85f + 0.3f * float(height) / 255.0f;
  engine::Color c{bc[0] * shade, bc[1] * shade, bc[2] * shade, 1.0f};
  if (terrain >= 1 && terrain <= 6) {
    const auto& tc = TERRAIN_COLORS[size_t(terrain)];
    c = {tc[0], tc[1], tc[2], 1.0f};
  }
  // Roads are applied last and win over terrain. A road value above 3 on other terrain leaves the
  // colour as it was, which also keeps the lookup inside the four road entries.
  if (road > 0) {
    if (terrain == 3 || terrain == 4) {
      c = {1.0f, 1.0f, 1.0f, 1.0f};
    } else if (terrain == 5 || terrain == 6) {
      c = {1.0f, 0.9f, 0.0f, 1.0f};
    } else if (road <= 3) {
      const auto& rc = ROAD_COLORS[size_t(road)];
      c = {rc[0], rc[1], rc[2], 1.0f};
    }
  }
  return c;
}

int WorldMasks::index(int gx, int gy) {
  return std::clamp(gy, 0, WORLD_CELLS - 1) * WORLD_CELLS + std::clamp(gx, 0, WORLD_CELLS - 1);
}

int WorldMasks::biome_at(engine::Vector2 world) const {
  if (biome.size() != MASK_BYTES) return -1;
  // Flooring puts x = -1 in cell -1, which is then rejected; truncation would have put it in cell
  // 0. The point (600, 300) falls in cell (2, 1), byte 1 * 256 + 2 = 258.
  const int gx = floor_div(world.x, CELL_PX), gy = floor_div(world.y, CELL_PX);
  if (gx < 0 || gy < 0 || gx >= WORLD_CELLS || gy >= WORLD_CELLS) return -1;
  return biome[size_t(gy * WORLD_CELLS + gx)];
}

engine::Color WorldMasks::color_at(int gx, int gy) const {
  // The cell is clamped but the masks are not checked, so terrain, biome and road must be loaded
  // before this call. Only height may be absent.
  const size_t i = size_t(index(gx, gy));
  const int h = height.size() == MASK_BYTES ? height[i] : 128;
  return cell_color(terrain[i], road[i], biome[i], h);
}

bool WorldMasks::blocks_at(int gx, int gy) const {
  const size_t i = size_t(index(gx, gy));
  return cell_blocks(terrain[i], road[i]);
}

std::optional<std::vector<uint8_t>> load_mask(const std::string& path, std::string_view component) {
  auto img = ResImage::load_image(path);
  if (!img) {
    engine::log_error(engine::format("[%s] falhou ao ler %s", {component, path}));
    return std::nullopt;
  }
  // Cells are found by row * 256 + column, so an image of another size cannot be used even if it
  // holds enough pixels.
  if (img->width() != WORLD_CELLS || img->height() != WORLD_CELLS) {
    if (component == "WorldLoader")
      engine::log_error(engine::format("[%s] %s tem tamanho %dx%d, esperado %d",
                                       {component, path, img->width(), img->height(), WORLD_CELLS}));
    else
      engine::log_error(engine::format("[%s] %s tem tamanho %dx%d", {component, path, img->width(), img->height()}));
    return std::nullopt;
  }
  return img->grey8();
}

WorldMasks load_masks(const std::string& folder, std::string_view component) {
  return load_masks(folder, [component](const std::string& path) { return load_mask(path, component); });
}

WorldMasks load_masks(const std::string& folder, const MaskReader& read) {
  WorldMasks m;
  auto t = read(folder + "terrain.png");
  auto b = read(folder + "biome.png");
  auto r = read(folder + "road.png");
  // Returning an empty set keeps ready() false, so no caller sees a partial one. Height is read
  // only after this test because it is optional.
  if (!t || !b || !r) return {};
  m.terrain = std::move(*t);
  m.biome = std::move(*b);
  m.road = std::move(*r);
  auto h = read(folder + "height.png");
  m.height = h ? std::move(*h) : std::vector<uint8_t>(MASK_BYTES, 128);
  return m;
}

std::vector<engine::Rect2> flat_chunk_rects(const WorldMasks& masks, ChunkKey key) {
  std::vector<engine::Rect2> out;
  if (!masks.ready()) return out;
  for (int cy = 0; cy < CHUNK_CELLS; ++cy) {
    int run_start = -1;
    // The loop goes one step past the last cell, where blocked is false, to close a run that
    // touches the right edge. With cells 2 to 4 blocked, the run closes at cx = 5: width 768,
    // centre 896, left edge 512.
    for (int cx = 0; cx <= CHUNK_CELLS; ++cx) {
      const bool blocked = cx < CHUNK_CELLS && masks.blocks_at(key.x * CHUNK_CELLS + cx, key.y * CHUNK_CELLS + cy);
      if (blocked && run_start < 0) run_start = cx;
      if (!blocked && run_start >= 0) {
        const float w = float(cx - run_start) * CELL_PX;
        const float center_x = float(run_start + cx) * 0.5f * CELL_PX;
        const float center_y = (float(cy) + 0.5f) * CELL_PX;
        out.push_back({center_x - w / 2, center_y - CELL_PX / 2.0f, w, float(CELL_PX)});
        run_start = -1;
      }
    }
  }
  return out;
}

}  // namespace client::world
