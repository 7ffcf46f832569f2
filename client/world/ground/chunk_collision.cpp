/*
 * Plans a chunk's collision as data: it reads the flag and collider files, merges blocked tiles
 * into rectangles and moves the kept collider rectangles into the chunk's space. Unusable collider
 * data falls back to the combined flags, and without usable flags the result stays empty with
 * flags_usable false.
 */
#include "client/world/ground/chunk_collision.h"

#include <algorithm>
#include <map>

#include "client/world/ground/tile_files.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::world {

// Sweeps the rows downward, keeping a map of open runs. A run stays open while the next row has
// one with exactly the same ends; otherwise it closes as a rectangle. A list of the wrong size
// gives no rectangles.
std::vector<engine::Rect2> merge_blocked_tiles(const std::vector<uint8_t>& flags) {
  std::vector<engine::Rect2> out;
  if (flags.size() != size_t(CHUNK_CELLS_TILES)) return out;
  std::map<int, int> open;  // run key (x0 * 128 + x1) -> start row
  std::vector<int> runs;
  // Undoes the run key: 391 is 3 * 128 + 7, a run over tiles 3 to 6, as x1 is exclusive.
  auto emit = [&](int key, int y0, int y1) {
    const int x0 = key / 128, x1 = key % 128;
    out.push_back({float(x0 * TILE_PX), float(y0 * TILE_PX), float((x1 - x0) * TILE_PX), float((y1 - y0) * TILE_PX)});
  };
  // The extra row past the end has no runs, so it closes all that are still open. The extra column
  // below does the same for a run touching the right edge.
  for (int ty = 0; ty <= CHUNK_TILES; ++ty) {
    runs.clear();
    if (ty < CHUNK_TILES) {
      int x0 = -1;
      for (int tx = 0; tx <= CHUNK_TILES; ++tx) {
        const bool b = tx < CHUNK_TILES && (flags[size_t(ty * CHUNK_TILES + tx)] & FLAG_BLOCKED);
        if (b && x0 < 0) x0 = tx;
        if (!b && x0 >= 0) {
          runs.push_back(x0 * 128 + tx);
          x0 = -1;
        }
      }
    }
    for (auto it = open.begin(); it != open.end();) {
      if (std::find(runs.begin(), runs.end(), it->first) == runs.end()) {
        emit(it->first, it->second, ty);
        it = open.erase(it);
      } else {
        ++it;
      }
    }
    // emplace leaves a key that is already open alone, so a continuing run keeps its first row.
    for (int k : runs) open.emplace(k, ty);
  }
  return out;
}

// A rectangle goes when its centre lies in a dropped one and its area is at most 1.5 times as
// large. The size test keeps a big collider that merely has its centre over a small removed item.
bool rect_dropped(const ArtRect& r, const std::vector<ArtRect>& dropped) {
  const float cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2;
  for (const auto& d : dropped) {
    const bool inside = cx >= d[0] && cx < d[0] + d[2] && cy >= d[1] && cy < d[1] + d[3];
    if (inside && r[2] * r[3] <= 1.5f * d[2] * d[3]) return true;
  }
  return false;
}

std::vector<float> ChunkCollision::debug_rects() const {
  std::vector<float> out;
  for (const auto* list : {&merged, &colliders})
    for (const auto& r : *list) out.insert(out.end(), {r.position.x, r.position.y, r.size.x, r.size.y});
  return out;
}

ChunkCollision plan_chunk_collision(ChunkKey key, bool colliders_enabled, const std::vector<ArtRect>& dropped) {
  ChunkCollision res;
  std::optional<std::vector<uint8_t>> flags;
  engine::Dict rects = engine::Dict::array();
  const std::string colliders_path = engine::format("%scolliders/%d_%d.json", {TILES_DIR, key.x, key.y});
  if (colliders_enabled && engine::vfs::exists(colliders_path)) {
    auto terrain = read_flag_file("flags_terrain", key);
    auto text = engine::vfs::read(colliders_path);
    auto doc = text ? engine::parse_object(*text) : std::nullopt;
    // Terrain flags are taken only together with a readable collider file, since the objects'
    // collision then comes from the rectangles.
    if (terrain && doc) {
      flags = std::move(terrain);
      const engine::Dict* r = engine::find(*doc, "r");
      if (r && r->is_array()) {
        rects = *r;
      } else if (r) {
        engine::log_warning_once("colliders-r:" + colliders_path,
                                 engine::format("[WorldLoaderTiles] %s: \"r\" não é uma lista", {colliders_path}));
      }
    }
  }
  if (!flags) flags = read_flag_file("flags", key);
  if (!flags) return res;
  res.flags_usable = true;
  res.merged = merge_blocked_tiles(*flags);
  const float ox = float(key.x * CHUNK_TILES * ART_PX), oy = float(key.y * CHUNK_TILES * ART_PX);
  bool warned = false;
  for (const auto& e : rects) {
    ArtRect r{};
    bool ok = e.is_array() && e.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) {
      ok = e[i].is_number();
      if (ok) r[i] = float(engine::as_float(e[i]));
    }
    if (!ok) {
      if (!warned)
        engine::log_warning(engine::format("[WorldLoaderTiles] %s: retângulo inválido ignorado", {colliders_path}));
      warned = true;
      continue;
    }
    // Tested before the chunk's origin is subtracted, because the dropped rectangles are in world
    // art coordinates too.
    if (!dropped.empty() && rect_dropped(r, dropped)) {
      ++res.dropped;
      continue;
    }
    res.colliders.push_back({(r[0] - ox) * ART_SCALE, (r[1] - oy) * ART_SCALE, r[2] * ART_SCALE, r[3] * ART_SCALE});
  }
  return res;
}

}  // namespace client::world
