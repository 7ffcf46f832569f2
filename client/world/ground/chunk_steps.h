#pragma once
// A tiled chunk is built in small steps spread over frames: the runner
// serves the nearest chunk first under a time budget and a cap on tile
// cells placed per frame; a step that waits (its atlas is not ready) is
// passed over and not charged. Also the pure rules of the finishing step:
// the grass scatter and the repair of the ground under village pads.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/world/ground/world_grid.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace client {
class FrameBudget;
}

namespace client::world {

inline constexpr int64_t STEP_BUDGET_US = 3000;
inline constexpr int64_t URGENT_BUDGET_US = 9000;
inline constexpr int CELLS_PER_FRAME = 1100;
// Urgent frames (the loading overlay up, the hero waiting for its ground)
// are bounded by their time; the cell cap is only a safety bound, far above
// what 9 ms places.
inline constexpr int URGENT_CELLS_PER_FRAME = 1 << 17;
inline constexpr int BAND_ROWS = 16;
inline constexpr int BANDS = CHUNK_TILES / BAND_ROWS;  // 4
inline constexpr const char* STEPS_ASKER = "chunksteps";
// Chunk body marks: the physics frame of the closing step, and dropped.
inline constexpr const char* META_BUILT = "built";
inline constexpr const char* META_DEAD = "dead";

// What a step answers: wait (not yet, try the next job), the tile cells it
// placed (counted against the cap), or done.
struct StepAnswer {
  enum Kind : uint8_t { Wait, Cells, Done };
  Kind kind = Done;
  int cells = 0;
  static StepAnswer wait() { return {Wait, 0}; }
  static StepAnswer placed(int n) { return {Cells, n}; }
  static StepAnswer done() { return {Done, 0}; }
};
using ChunkStep = std::function<StepAnswer()>;

struct ChunkStepJob {
  engine::Ref<engine::Node> body;
  std::vector<ChunkStep> steps;
  size_t next = 0;
  ChunkKey key;
};

struct StepLimits {
  bool urgent = false;
  int64_t budget_us() const { return urgent ? URGENT_BUDGET_US : STEP_BUDGET_US; }
  int cell_cap() const { return urgent ? URGENT_CELLS_PER_FRAME : CELLS_PER_FRAME; }
};

struct StepRunStats {
  int steps = 0;     // steps that ran and did not wait
  int cells = 0;
  int64_t us = 0;    // the whole run
  int64_t step_max = 0;
};

class ChunkStepRunner {
 public:
  // Appends and re-sorts around `focus`.
  void add(ChunkStepJob job, ChunkKey focus);
  // Nearest to `focus` first (squared distance of the keys).
  void sort(ChunkKey focus);
  // One frame's work. Outside urgent mode every step first asks `budget`
  // (when there is one) under "chunksteps"; every step that ran is charged.
  StepRunStats run(const StepLimits& limits, FrameBudget* budget);
  const std::vector<ChunkStepJob>& jobs() const { return _jobs; }
  bool has_job(ChunkKey k) const;
  void clear() { _jobs.clear(); }

  // A body gone, marked dead or about to be freed: its job is dropped.
  static bool body_dead(const engine::Ref<engine::Node>& body);

 private:
  std::vector<ChunkStepJob> _jobs;
};

// The scatter's stable hash of a world tile, in [0, 1]: wrapping 64-bit
// arithmetic, so every platform scatters the same tufts.
double scatter_r(int64_t gx, int64_t gy);

struct TilePlacement {
  int tx = 0, ty = 0;  // chunk tile
  int id = 0;
  bool operator==(const TilePlacement&) const = default;
};

// The tufts and pebbles of a chunk's deco layer, row by row. `ground` holds
// 4096 ground ids, `occupied` the cells another layer covers; ids outside
// the id table (`table_size`) place nothing.
std::vector<TilePlacement> plan_grass_scatter(ChunkKey k, const std::vector<int>& ground,
                                              const std::vector<bool>& occupied, int grass_fill,
                                              const std::vector<int>& tufts, const std::vector<int>& pebbles,
                                              size_t table_size);

// Repairs the ground under pads (rectangles in world tiles) from the ground
// around them: only tiles of the chunk whose terrain flag lacks the pad
// source bit change. `ground` is updated; the changed cells are returned.
std::vector<TilePlacement> plan_pad_repair(ChunkKey k, const std::vector<engine::Rect2i>& pads,
                                           const std::vector<uint8_t>& terrain_flags, std::vector<int>& ground,
                                           size_t table_size);

}  // namespace client::world
