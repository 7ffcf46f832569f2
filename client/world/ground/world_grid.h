#pragma once
// The overworld's units and its coarse description: four 256 × 256 masks
// (terrain, biome, road, height), one byte per cell, and the rules that turn
// a cell into a flat colour and a blocking flag.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/rounding.h"

namespace client::world {

inline constexpr int WORLD_SCALE = 2;
inline constexpr int TILE_PX = 32;
inline constexpr int ART_PX = 16;
inline constexpr float ART_SCALE = 2.0f;
inline constexpr int CELL_TILES = 8;
inline constexpr int CELL_PX = 256;
inline constexpr int CHUNK_CELLS = 8;
inline constexpr int CHUNK_TILES = 64;
inline constexpr int CHUNK_PX = 2048;
inline constexpr int WORLD_CELLS = 256;
inline constexpr int CHUNKS = 32;
inline constexpr int WORLD_PX = 65536;
inline constexpr int TILE_Z = -10;
inline constexpr int MASK_BYTES = WORLD_CELLS * WORLD_CELLS;

inline constexpr std::array<std::string_view, 7> BIOME_NAMES = {
    "primavera", "outono", "inverno", "trevas", "verão", "pântano", "deserto"};
inline constexpr std::array<std::array<float, 3>, 7> BIOME_COLORS = {{{0.47f, 0.75f, 0.35f},
                                                                       {0.8f, 0.55f, 0.24f},
                                                                       {0.84f, 0.9f, 0.94f},
                                                                       {0.33f, 0.23f, 0.45f},
                                                                       {0.82f, 0.75f, 0.47f},
                                                                       {0.35f, 0.55f, 0.43f},
                                                                       {0.63f, 0.69f, 0.39f}}};
inline constexpr std::array<std::string_view, 7> TERRAIN_NAMES = {
    "terra", "oceano", "lago", "rio", "rio grande", "paredão", "portão"};
// Entry 0 (land) takes the shaded biome colour instead.
inline constexpr std::array<std::array<float, 3>, 7> TERRAIN_COLORS = {{{0, 0, 0},
                                                                         {0.16f, 0.35f, 0.68f},
                                                                         {0.24f, 0.47f, 0.78f},
                                                                         {0.27f, 0.55f, 0.9f},
                                                                         {0.2f, 0.45f, 0.85f},
                                                                         {0.42f, 0.42f, 0.45f},
                                                                         {1.0f, 0.9f, 0.0f}}};
// Entry 0 (no road) is never drawn.
inline constexpr std::array<std::array<float, 3>, 4> ROAD_COLORS = {
    {{0, 0, 0}, {0.49f, 0.31f, 0.14f}, {0.59f, 0.41f, 0.22f}, {0.75f, 0.59f, 0.39f}}};

struct ChunkKey {
  int x = 0, y = 0;
  bool operator==(const ChunkKey&) const = default;
  auto operator<=>(const ChunkKey&) const = default;
};
inline constexpr ChunkKey NO_CHUNK{-9999, -9999};

// Clamped to the engine's cell range: a coordinate no world holds lands on
// an edge cell far outside it, never past the int range.
inline int floor_div(float v, int unit) { return engine::floor_cell(std::floor(v / float(unit)), 1.0); }
inline ChunkKey chunk_of(engine::Vector2 p) { return {floor_div(p.x, CHUNK_PX), floor_div(p.y, CHUNK_PX)}; }
inline bool key_in_world(ChunkKey k) { return k.x >= 0 && k.x < CHUNKS && k.y >= 0 && k.y < CHUNKS; }
// A tile pair read from data means the tile's centre.
inline engine::Vector2 tile_center(int tx, int ty) {
  return {float(tx * TILE_PX + TILE_PX / 2), float(ty * TILE_PX + TILE_PX / 2)};
}

std::string_view biome_name(int biome);    // values above 6 use entry 6
std::string_view terrain_name(int terrain);  // likewise
bool cell_blocks(int terrain, int road);
engine::Color cell_color(int terrain, int road, int biome, int height);

// The four masks. A loaded set has terrain, biome and road; height falls
// back to 128 everywhere.
struct WorldMasks {
  std::vector<uint8_t> terrain, biome, road, height;
  bool ready() const { return terrain.size() == MASK_BYTES && biome.size() == MASK_BYTES && road.size() == MASK_BYTES; }
  // Clamped to the mask (colours, collision, the overlay).
  static int index(int gx, int gy);
  int terrain_at(int gx, int gy) const { return ready() ? terrain[size_t(index(gx, gy))] : 0; }
  // -1 outside the masks or without them; never clamped.
  int biome_at(engine::Vector2 world) const;
  engine::Color color_at(int gx, int gy) const;
  bool blocks_at(int gx, int gy) const;
};

// Reads the masks of `folder` (ends with '/'); `component` is the log
// prefix. Errors are logged with the texts players' reports quote.
WorldMasks load_masks(const std::string& folder, std::string_view component);
// The same, each mask read by `read(path)` (load_mask for those it lacks).
using MaskReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;
WorldMasks load_masks(const std::string& folder, const MaskReader& read);

// A mask image reduced to one grey byte per pixel, or nullopt with the
// error logged when it cannot be read or is not 256 × 256.
std::optional<std::vector<uint8_t>> load_mask(const std::string& path, std::string_view component);

// One collision rectangle per run of blocked cells in each row of a flat
// chunk, in the chunk body's space.
std::vector<engine::Rect2> flat_chunk_rects(const WorldMasks& masks, ChunkKey key);

}  // namespace client::world
