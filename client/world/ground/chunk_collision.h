#pragma once
// Tile-exact collision of a chunk: blocked tiles merged into rectangles
// (equal runs grow downward, nothing joins sideways) plus the objects'
// precomputed collider rectangles, minus those of removed items.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/world/ground/world_grid.h"
#include "engine/core/math.h"

namespace client::world {

// Merged rectangles of the blocked tiles (bit 0 of 4096 flag bytes), in
// world pixels relative to the chunk body, in the order they close.
std::vector<engine::Rect2> merge_blocked_tiles(const std::vector<uint8_t>& flags);

// Collider rectangles are [x, y, w, h] in art pixels of world art
// coordinates; a dropped one belongs to an item that was removed.
using ArtRect = std::array<float, 4>;
bool rect_dropped(const ArtRect& r, const std::vector<ArtRect>& dropped);

struct ChunkCollision {
  bool flags_usable = false;          // false: keep the coarse cell shapes
  std::vector<engine::Rect2> merged;  // from the flags
  std::vector<engine::Rect2> colliders;  // kept collider rectangles, body space
  int dropped = 0;
  std::vector<float> debug_rects() const;  // four numbers per rectangle
};

// Reads the flag and collider files of chunk `key` and decides, with the
// fallbacks: terrain flags + colliders, else combined flags, else nothing.
ChunkCollision plan_chunk_collision(ChunkKey key, bool colliders_enabled, const std::vector<ArtRect>& dropped);

}  // namespace client::world
