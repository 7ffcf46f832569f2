/*
 * Runs chunk-building steps within a frame's limits, and plans a chunk's scatter and pad repairs.
 * The runner's shared state is the job list: adding a job sorts it around the given focus, and a
 * run serves it from the front, so after the focus moves the old order stands until the next sort.
 * The planners keep no state and answer in chunk-local tiles. The pad repair also writes the
 * caller's ground array, so a scatter planned from that array sees the repaired ids only if the
 * repair went first.
 */
#include "client/world/ground/chunk_steps.h"

#include <algorithm>
#include <cstdlib>

#include "client/util/frame_budget.h"
#include "client/world/ground/tile_files.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client::world {

namespace {

int64_t key_d2(ChunkKey a, ChunkKey b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void ChunkStepRunner::add(ChunkStepJob job, ChunkKey focus) {
  _jobs.push_back(std::move(job));
  sort(focus);
}

void ChunkStepRunner::sort(ChunkKey focus) {
  if (_jobs.size() < 2) return;
  // The stable sort leaves jobs at equal distance in their earlier order, so re-sorting does not
  // shuffle ties between frames.
  std::stable_sort(_jobs.begin(), _jobs.end(), [&](const ChunkStepJob& a, const ChunkStepJob& b) {
    return key_d2(a.key, focus) < key_d2(b.key, focus);
  });
}

bool ChunkStepRunner::has_job(ChunkKey k) const {
  return std::any_of(_jobs.begin(), _jobs.end(), [&](const ChunkStepJob& j) { return j.key == k; });
}

bool ChunkStepRunner::body_dead(const engine::Ref<engine::Node>& body) {
  engine::Node* n = body.get();
  if (!n || n->is_queued_for_deletion()) return true;
  return n->has_meta(META_DEAD);
}

StepRunStats ChunkStepRunner::run(const StepLimits& limits, FrameBudget* budget) {
  StepRunStats st;
  const uint64_t t0 = engine::clock().ticks_usec();
  const int64_t budget_us = limits.budget_us();
  const int cap = limits.cell_cap();
  size_t i = 0;
  // The limits are tested before a step, not during it, so the last step may overshoot: at 1099 of
  // 1100 cells, a step placing 1024 still runs and ends at 2123. The frame budget comes last, so
  // it is asked only when time and cells remain.
  while (i < _jobs.size() && int64_t(engine::clock().ticks_usec() - t0) < budget_us && st.cells < cap &&
         (limits.urgent || !budget || budget->try_start(STEPS_ASKER))) {
    ChunkStepJob& job = _jobs[i];
    if (body_dead(job.body) || job.next >= job.steps.size()) {
      // Erasing slides the following job into slot i, so i must not advance here or that job would
      // be skipped.
      _jobs.erase(_jobs.begin() + long(i));
      continue;
    }
    const uint64_t s0 = engine::clock().ticks_usec();
    const StepAnswer a = job.steps[job.next]();
    if (a.kind == StepAnswer::Wait) {
      ++i;  // keeps its place; not charged
      continue;
    }
    // A negative count adds nothing, so it cannot win back room under the cap.
    if (a.kind == StepAnswer::Cells) st.cells += std::max(0, a.cells);
    if (budget) budget->spend(s0);
    st.step_max = std::max(st.step_max, int64_t(engine::clock().ticks_usec() - s0));
    ++st.steps;
    ChunkStepJob& same = _jobs[i];
    if (++same.next >= same.steps.size()) _jobs.erase(_jobs.begin() + long(i));
    // Back to the front after each step that ran, so the nearest job goes on first and jobs that
    // waited are asked again. If A waits and B runs, A is asked before B's next step. The loop
    // also ends once i passes a tail of waiting jobs.
    i = 0;
  }
  st.us = int64_t(engine::clock().ticks_usec() - t0);
  return st;
}

double scatter_r(int64_t gx, int64_t gy) {
  const uint64_t x = uint64_t(gx), y = uint64_t(gy);
  // Casting to unsigned makes negative coordinates wrap instead of overflow.
  uint64_t h = (x * 374761393ull + y * 668265263ull) ^ (uint64_t(gx >> 13)) ^ (uint64_t(gy >> 13));
  h = (h ^ (h >> 16)) * 1274126177ull;
  // The low 16 bits over 65535 reach both ends, 0 and 1.
  return double(h & 65535ull) / 65535.0;
}

std::vector<TilePlacement> plan_grass_scatter(ChunkKey k, const std::vector<int>& ground,
                                              const std::vector<bool>& occupied, int grass_fill,
                                              const std::vector<int>& tufts, const std::vector<int>& pebbles,
                                              size_t table_size) {
  std::vector<TilePlacement> out;
  if (ground.size() != size_t(CHUNK_CELLS_TILES) || grass_fill <= 0 || tufts.empty()) return out;
  const auto at = [&](int tx, int ty) { return ground[size_t(ty * CHUNK_TILES + tx)]; };
  const auto taken = [&](int tx, int ty) {
    const size_t i = size_t(ty * CHUNK_TILES + tx);
    // A list shorter than the chunk counts its missing cells as free.
    return i < occupied.size() && occupied[i];
  };
  for (int ty = 0; ty < CHUNK_TILES; ++ty) {
    for (int tx = 0; tx < CHUNK_TILES; ++tx) {
      const int g = at(tx, ty);
      if (g == 0 || g == 1 || taken(tx, ty)) continue;
      const double r = scatter_r(int64_t(k.x) * CHUNK_TILES + tx, int64_t(k.y) * CHUNK_TILES + ty);
      // Of the 65536 hash values, 2950 give a tuft (about 4.5%) and 984 a pebble (about 1.5%). The
      // ranges do not meet, so a tile is never both.
      const bool tuft = r < 0.045, pebble = r > 0.985;
      if (!tuft && !pebble) continue;
      // Only the fill ground gets the neighbour test. Neighbours outside the chunk are passed
      // over, so an edge just across the border does not hold a piece back.
      if (g == grass_fill) {
        // Not beside water or an empty cell.
        bool near_edge = false;
        for (int dy = -1; dy <= 1 && !near_edge; ++dy)
          for (int dx = -1; dx <= 1 && !near_edge; ++dx) {
            const int nx = tx + dx, ny = ty + dy;
            if (nx < 0 || ny < 0 || nx >= CHUNK_TILES || ny >= CHUNK_TILES) continue;
            const int n = at(nx, ny);
            near_edge = n == 0 || n == 1;
          }
        if (near_edge) continue;
      }
      // The same r picks the variant: tufts get 0 to 44, pebbles 985 to 1000. With three tufts, r
      // near 0.0315 gives 31, and 31 % 3 takes the second.
      const int pick = int(r * 1000.0);
      int id = 0;
      if (tuft) {
        id = tufts[size_t(pick) % tufts.size()];
      } else {
        if (pebbles.empty()) continue;
        id = pebbles[size_t(pick) % pebbles.size()];
      }
      if (id < 0 || size_t(id) >= table_size) continue;
      out.push_back({tx, ty, id});
    }
  }
  return out;
}

std::vector<TilePlacement> plan_pad_repair(ChunkKey k, const std::vector<engine::Rect2i>& pads,
                                           const std::vector<uint8_t>& flags, std::vector<int>& ground,
                                           size_t table_size) {
  std::vector<TilePlacement> out;
  if (flags.size() != size_t(CHUNK_CELLS_TILES) || ground.size() != size_t(CHUNK_CELLS_TILES)) return out;
  // Bounds are half-open in world tiles: with 64 tiles a side, key -1 covers -64 up to but not
  // including 0.
  const int x0 = k.x * CHUNK_TILES, y0 = k.y * CHUNK_TILES, x1 = x0 + CHUNK_TILES, y1 = y0 + CHUNK_TILES;
  const auto inside = [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
  const auto idx = [&](int x, int y) { return size_t((y - y0) * CHUNK_TILES + (x - x0)); };
  std::vector<int> samples;
  for (const auto& r : pads) {
    // ex: the pad grown by one tile; the ring: grown by two, outside ex.
    const int ex0 = r.position.x - 1, ey0 = r.position.y - 1, ex1 = r.end().x + 1, ey1 = r.end().y + 1;
    // Tested against ex, not the ring: a chunk touched by the ring alone has no cell to change.
    if (ex1 <= x0 || ex0 >= x1 || ey1 <= y0 || ey0 >= y1) continue;
    samples.clear();
    int n = 0;
    for (int y = ey0 - 1; y < ey1 + 1; ++y)
      for (int x = ex0 - 1; x < ex1 + 1; ++x) {
        const bool in_ex = x >= ex0 && x < ex1 && y >= ey0 && y < ey1;
        if (in_ex || !inside(x, y)) continue;
        ++n;
        const size_t i = idx(x, y);
        if ((flags[i] & FLAG_PAD_SOURCE) && ground[i] > 1) samples.push_back(ground[i]);
      }
    // Needs at least 5 samples and 35% of the ring cells inside this chunk. A 4 by 3 pad well
    // inside has a ring of 26 cells, so 10 samples pass and 9 do not.
    if (samples.size() < 5 || int64_t(samples.size()) * 100 < int64_t(n) * 35) continue;
    for (int y = ey0; y < ey1; ++y)
      for (int x = ex0; x < ex1; ++x) {
        if (!inside(x, y)) continue;
        const size_t i = idx(x, y);
        if (flags[i] & FLAG_PAD_SOURCE) continue;
        // The pick depends on the world tile, so the same input repairs the same way; llabs keeps
        // the remainder from going negative.
        const int64_t mixed = std::llabs((int64_t(x) * 73856093) ^ (int64_t(y) * 19349663));
        const int id = samples[size_t(mixed % int64_t(samples.size()))];
        if (id < 0 || size_t(id) >= table_size) continue;
        // Samples come from flagged cells and only unflagged ones are written, so one pad's repair
        // never feeds another's samples. Where grown pads overlap, a cell can be listed twice, and
        // the later entry matches ground.
        ground[i] = id;
        out.push_back({x - x0, y - y0, id});
      }
  }
  return out;
}

}  // namespace client::world
