#pragma once
// The ground of the world: streams the overworld in 2048 px chunks around
// the focus (the hero, else the camera, else the capital). Each chunk is
// first a flat-coloured body with coarse cell collision; with the tile
// index read, its biomes' tile layers are added once their atlases are
// ready (read and decoded on the worker pool, tile sets built in slices)
// and its collision becomes tile-exact.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/hud/hud_place_views.h"
#include "client/hud/world_loader_view.h"
#include "client/world/interior_store.h"
#include "client/world/chunk_collision.h"
#include "client/world/tile_files.h"
#include "client/world/world_grid.h"
#include "client/world/world_markers.h"
#include "client/world/world_stream.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/worker_pool.h"
#include "engine/io/image.h"
#include "engine/render/node_2d.h"

namespace engine {
class StaticBody2D;
class TileSet;
class Texture;
}  // namespace engine

namespace client {

class WorldLoader : public engine::Node2D, public WorldLoaderView, public InteriorSource {
 public:
  static constexpr const char* LEVEL_DIR = "data/world/level_design/";
  static constexpr double TICK = 0.2;
  static constexpr double RELEASE_PERIOD = 4.0;
  static constexpr int SPLIT_TILES = 1000;
  static constexpr int64_t SLICE_US = 2000;
  static constexpr int64_t SLICE_FIRST_US = 6000;
  static constexpr int64_t URGENT_BUDGET_US = 9000;

  WorldLoader();
  ~WorldLoader() override;
  std::string_view get_class() const override { return "WorldLoader"; }

  // The interiors' floor records; interior_entered and interior_exited
  // are raised by whoever loads a floor.
  InteriorStore interiors;
  engine::Dict get_interior_data(const std::string& id) const override { return interiors.get_interior_data(id); }

  // Settings (the world scene may change them before entering the tree).
  std::string player_path;
  std::string skeleton_file = "world_skeleton_v8.json";
  std::string world_data_file = "world_data_v6.json";
  int view_chunks = 2;
  bool adaptive_view = true;
  int view_chunks_max = 3;
  int max_builds_per_frame = 4;
  std::string masks_dir = "masks_v2/";
  std::string skeleton_override = "world_skeleton_v9.json";
  int tiles_builds_per_frame = 2;
  bool tiles_enabled = true;
  bool split_atlas = true;
  bool flags_collision = true;
  bool colliders_enabled = true;
  engine::Vector2 viewport_override;
  bool streaming_suspended = false;
  int current_biome = -1;

  engine::Signal<int> biome_changed;

  bool is_ready() const { return _ready_masks; }
  bool tiles_on() const { return _tiles_on; }
  int get_biome_at(engine::Vector2 pos) const { return _masks.biome_at(pos); }
  engine::Node* get_player() const;
  engine::Vector2 get_capital_px() const { return _markers.capital_px; }
  engine::Vector2 _focus_pos() const;
  void _update_streaming();
  const world::WorldMarkers& markers() const { return _markers; }
  const world::WorldMasks& masks() const { return _masks; }
  // Built chunk bodies by key.
  const std::map<world::ChunkKey, engine::Ref<engine::StaticBody2D>>& loaded() const { return _loaded; }
  const world::StreamPlanner& planner() const { return _plan; }
  // Chunks whose tile work is finished (or that have none).
  bool chunk_done(world::ChunkKey k) const { return _done.count(k) != 0; }
  int builds_total() const { return _builds_total; }
  // A biome's tile set once loaded (null before, after release or failure).
  const engine::TileSet* biome_tileset(const std::string& name) const;
  // The atlas source that holds a tile id, -1 when unknown.
  int biome_tile_source(const std::string& name, int id) const;

  // Readiness: a chunk two physics frames after its tiles and collision
  // are in; keys outside the world always count as ready.
  static constexpr double GATE_FAILOPEN_S = 4.0;
  static constexpr double VEIL_AFTER_S = 0.25;
  bool gate_enabled = true;
  bool chunk_ready(world::ChunkKey k) const;
  bool area_ready(engine::Vector2 p, float margin = 64.0f) const;
  // The movement gate the hero asks before it moves to `p`.
  bool can_walk_world(engine::Vector2 p);
  int gate_timeouts() const { return _gate_timeouts; }
  bool veil_wanted() const { return _veil_on; }
  engine::Signal<> focus_ready;

  // WorldLoaderView
  double view_progress(engine::Vector2 half_extent) const override;
  bool map_data_missing() const override;
  int chunk_expected() const override { return _chunk_expected; }
  int chunk_missing() const override { return _chunk_missing; }
  void notify_teleport(engine::Vector2 position) override;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  struct Biome {
    std::string name, atlas, atlas_json;
    std::set<world::ChunkKey> chunks;
    bool loaded = false, failed = false;
    int idle = 0;
    std::shared_ptr<engine::TileSet> tileset;
    std::vector<engine::Vector2i> coords;
    std::vector<int> sids;
  };
  struct AtlasResult {
    std::optional<engine::Dict> description;
    std::optional<engine::Image> image;
  };
  struct AtlasJob {
    engine::TaskFor<AtlasResult> task;
    bool waited = false;
    AtlasResult result;
    world::AtlasDescription desc;
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::TileSet> set;
    int source = -1, in_source = 0;
    size_t next = 0;
    std::vector<engine::Vector2i> coords;
    std::vector<int> sids;
    bool started = false;
  };

  void _place_hero();
  engine::StaticBody2D* _build_chunk(world::ChunkKey k);
  void _unload_chunk(world::ChunkKey k, engine::StaticBody2D* body);
  bool _load_tiles_index();
  bool _biome_request(Biome& b, bool priority);
  bool _tileset_step(AtlasJob& job, int64_t budget_us);
  // One pass over chunks waiting for tiles; true when it finished one.
  bool _tile_steps(int64_t budget_us);
  bool _finish_chunk_tiles(world::ChunkKey k, engine::StaticBody2D* body);
  void _apply_collision(world::ChunkKey k, engine::StaticBody2D* body);
  void _gc_biomes();
  void _track_focus(double delta);
  void _set_veil(bool on);
  uint64_t _physics_frames() const;

  world::WorldMasks _masks;
  world::WorldMarkers _markers;
  bool _ready_masks = false;
  bool _tiles_on = false;
  engine::Node2D* _chunks = nullptr;
  world::StreamPlanner _plan;
  world::AdaptiveRadius _radius;
  std::map<world::ChunkKey, engine::Ref<engine::StaticBody2D>> _loaded;
  std::set<world::ChunkKey> _done;
  std::vector<world::ChunkKey> _tile_wait;  // built, tiles not yet added
  double _tick = 0.0;
  double _release_clock = 0.0;
  std::vector<std::string> _layers;
  std::vector<Biome> _biomes;  // index order = drawing order
  std::map<std::string, AtlasJob> _jobs;
  std::string _prio_biome;
  uint64_t _slice_frame = ~0ull;
  uint64_t _frame = 0;
  int _chunk_expected = 0, _chunk_missing = 0;
  int _builds_total = 0;
  std::vector<world::ArtRect> _dropped_px;
  std::map<world::ChunkKey, uint64_t> _built_at;  // physics frame of the closing step
  engine::Vector2 _prev_focus;
  double _blocked = 0.0;
  bool _focus_ok = false;
  bool _tracked = false;
  bool _veil_on = false;
  int _gate_timeouts = 0;
};

}  // namespace client
