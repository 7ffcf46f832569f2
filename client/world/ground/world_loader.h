#pragma once
// The ground of the world: streams the overworld in 2048 px chunks around
// the focus (the hero, else the camera, else the capital). Each chunk is
// first a flat-coloured body with coarse cell collision; with the tile
// index read, a list of small steps then adds its biomes' tile layers
// (each biome's atlas read and decoded on the worker pool, its tile set
// built in slices), the grass scatter and tile-exact collision over the
// following frames, nearest chunk first. Readiness drives the movement
// gate, the veil and the loading overlay's progress.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/faces/world_ground.h"
#include "client/faces/world_loader_view.h"
#include "client/player/world_walkability.h"
#include "client/world/ground/interior_store.h"
#include "client/world/ground/chunk_collision.h"
#include "client/world/ground/chunk_steps.h"
#include "client/world/ground/place_host.h"
#include "client/world/ground/tile_files.h"
#include "client/world/ground/water_material.h"
#include "client/world/ground/world_data.h"
#include "client/world/ground/world_debug.h"
#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_markers.h"
#include "client/world/ground/world_stream.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/worker_pool.h"
#include "engine/io/image.h"
#include "engine/render/node_2d.h"

namespace engine {
class AnimatedSprite2D;
class Label;
class Material;
class SpriteFrames;
class StaticBody2D;
class TileLayer;
class TileSet;
class Texture;
}  // namespace engine

namespace client {

namespace world {
class FlatBatch;
class GatesNode;
}  // namespace world

class WorldLoader : public engine::Node2D, public WorldLoaderView, public PlaceHost, public InteriorRelay,
                    public WorldWalkability, public WorldGround {
 public:
  static constexpr const char* LEVEL_DIR = "data/world/level_design/";
  static constexpr double TICK = 0.2;
  static constexpr double RELEASE_PERIOD = 4.0;
  static constexpr int SPLIT_TILES = 1000;
  static constexpr int64_t SLICE_US = 2000;
  static constexpr int64_t SLICE_FIRST_US = 6000;
  static constexpr int64_t URGENT_BUDGET_US = world::URGENT_BUDGET_US;
  static constexpr int64_t LOADING_SLICE_US = 14000;
  static constexpr int64_t LOADING_PRIORITY_SLICE_US = 60000;
  static constexpr int DEBUG_LAYER = 50;

  WorldLoader();
  ~WorldLoader() override;

  // The time one tile-set slice may take: 2000 µs (6000 before any atlas is
  // loaded), 9000 for the focus chunk's atlas while the hero waits, under
  // the loading overlay 60000 for a priority request and at least 14000
  // otherwise; without lazy atlases the whole set at once.
  static int64_t atlas_slice_us(bool lazy, bool any_loaded, bool focus_atlas_waited_for, bool loading, bool priority);
  std::string_view get_class() const override { return "WorldLoader"; }

  // The interiors' floor records; interior_entered and interior_exited
  // are raised by whoever loads a floor.
  InteriorStore interior_records;
  engine::Dict get_interior_data(const std::string& id) const override {
    return interior_records.get_interior_data(id);
  }

  // Settings (the world scene may change them before entering the tree).
  // The hero whose place drives the streaming; without one, the camera's.
  engine::Ref<engine::Node2D> hero;
  std::string skeleton_file = "world_skeleton_v8.json";
  std::string world_data_file = "world_data_v6.json";
  int view_chunks = 2;
  bool adaptive_view = true;
  int view_chunks_max = 3;
  int max_builds_per_frame = 4;
  bool debug_overlay = true;
  bool show_markers = true;
  std::string masks_dir = "masks_v2/";
  std::string skeleton_override = "world_skeleton_v9.json";
  int tiles_builds_per_frame = 2;
  bool tiles_enabled = true;
  bool lazy_atlases = true;
  bool split_atlas = true;
  bool staged_build = true;
  bool gate_enabled = true;
  bool flags_collision = true;
  bool colliders_enabled = true;
  // Switches of the world's placed layers.
  bool objects_enabled = true;
  bool decor_enabled = true;
  bool props_enabled = true;
  bool gates_enabled = true;
  bool anims_enabled = true;
  bool interiors_enabled = true;
  // Stands the interiors and the village places once the tiled world is on
  // (`add_village_places`, set by the world scene); none: the ground alone.
  std::function<void(WorldLoader&)> make_places;
  bool objects_from_layouts = false;
  std::string layouts_file = "village_layouts.json";
  bool ysort_with_parent = true;
  engine::Vector2 viewport_override;
  bool streaming_suspended = false;
  int current_biome = -1;

  // Files read and decoded ahead (on a worker), taken before entering the
  // tree: entering reads only what they lack, then lets them go.
  void use_prepared(world::PreparedWorldData data);
  bool has_prepared() const { return _prepared != nullptr; }

  engine::Signal<int> biome_changed;
  engine::Signal<> focus_ready;
  engine::Signal<std::string, int> cave_entered;
  engine::Signal<std::string, engine::Node*> statue_interacted;
  // The village statues placed so far that stand in the world.
  std::vector<engine::Node2D*> statues() const;

  // ---- the placed world (objects, decor, props, gates, animations)
  // The lists as read, empty when their file was missing.
  const engine::Dict& get_gates() const { return _gates; }
  const engine::Dict& get_caves() const { return _caves; }
  const engine::Dict& get_signs() const { return _signs; }
  const engine::Dict& get_waterfalls() const { return _waterfalls; }
  // Hides or shows the outdoor world; showing re-plans streaming at once.
  void set_exterior_visible(bool v);
  engine::Node* _ensure_objects_root();
  engine::Node* objects_root() const { return _objects_root.get(); }
  // A sheet image's texture by path, cached (a missing one too, warned once).
  std::shared_ptr<engine::Texture> _sheet_texture(const std::string& path);
  // Places one object; gives the nodes made (none, one, or two for a gate).
  std::vector<engine::Node2D*> _add_object(const world::ObjectRecord& o,
                                           const std::map<std::string, std::string>& sheets);
  const world::ObjectPlan& object_plan() const { return _object_plan; }
  const std::vector<world::ArtRect>& dropped_px() const { return _dropped_px; }
  const std::vector<engine::Rect2i>& pads() const { return _pads; }
  const world::OreTable& ore_table() const { return _ore; }
  size_t decor_queue_size() const { return _decor_queue.size(); }
  size_t free_queue_size() const { return _free_queue.size(); }
  const std::vector<engine::Ref<engine::AnimatedSprite2D>>& anim_nodes() const { return _anim_nodes; }
  std::shared_ptr<engine::SpriteFrames> _anim_sprite_frames(const std::string& id, const world::AnimDef& d);
  world::GatesNode* gates_node() const { return _gates_node.get(); }
  const std::shared_ptr<engine::Material>& foliage_material() const { return _foliage; }
  // One turn of each pass (the frame runs them; tests and benchmarks too).
  void _run_decor();
  void _run_unload();
  void _update_anims();
  // The frame's passes in the order they ran, recorded only when asked.
  std::vector<std::string> frame_order;
  bool record_frame_order = false;

  bool is_ready() const { return _ready_masks; }
  bool tiles_on() const { return _tiles_on; }
  int get_biome_at(engine::Vector2 pos) const { return _masks.biome_at(pos); }
  engine::Node2D* get_player() const override;
  // Standing pieces of places join the world scene (the sorted objects
  // root) and the outdoor world, by a deferred call.
  void _add_holder(std::unique_ptr<engine::Node2D> holder) override;
  engine::Node* interiors_node() const override { return _interiors.get(); }
  engine::Node* ground_node() override { return this; }
  // The interior manager the places made under this loader.
  void set_interiors(engine::Node* manager) { _interiors = engine::Ref<engine::Node>(manager); }
  // The interior manager as the hero reads it (none until it exists).
  const InteriorState* interiors() const override { return dynamic_cast<const InteriorState*>(interiors_node()); }
  engine::Vector2 get_capital_px() const { return _markers.capital_px; }
  engine::Vector2 _focus_pos() const;
  void _update_streaming();
  const world::WorldMarkers& markers() const { return _markers; }
  const world::WorldMasks& masks() const { return _masks; }
  // Built chunk bodies by key.
  const std::map<world::ChunkKey, engine::Ref<engine::StaticBody2D>>& loaded() const { return _loaded; }
  const world::StreamPlanner& planner() const { return _plan; }
  const world::ChunkStepRunner& step_runner() const { return _steps; }
  int builds_total() const { return _builds_total; }
  // A biome's tile set once loaded (null before, after release or failure).
  const engine::TileSet* biome_tileset(const std::string& name) const;
  // The atlas source that holds a tile id, -1 when unknown.
  int biome_tile_source(const std::string& name, int id) const;
  bool biome_failed(const std::string& name) const;
  bool atlas_job_running(const std::string& name) const { return _jobs.count(name) != 0; }
  // The collision overlay, toggled by F10 (the key is left to others too).
  bool debug_colliders() const { return _debug_colliders; }
  void set_debug_colliders(bool on);
  world::ColliderOverlay* collider_overlay() const { return _collider_overlay.get(); }
  // The debug label (null without the overlay or before start-up).
  engine::Label* debug_label() const { return _debug_label.get(); }
  world::MarkerLayer* marker_layer() const { return _marker_layer.get(); }
  const world::WaterMaterials& water_materials() const { return _water; }

  // Readiness: a chunk two physics frames after its closing step; keys
  // outside the world always count as ready.
  static constexpr double GATE_FAILOPEN_S = 4.0;
  static constexpr double VEIL_AFTER_S = 0.25;
  bool chunk_ready(world::ChunkKey k) const;
  bool area_ready(engine::Vector2 p, float margin = 64.0f) const;
  // The movement gate the hero asks before it moves to `p`.
  bool can_walk_world(engine::Vector2 p) override;
  int gate_timeouts() const { return _gate_timeouts; }
  bool veil_wanted() const { return _veil_on; }
  bool urgent() const;

  // Diagnostic counters: only ever added to; nothing in the game reads them.
  std::map<std::string, int64_t> tile_stats;
  std::map<std::string, int64_t> build_us;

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
  void _unhandled_key_input(engine::InputEvent& event) override;

 private:
  struct Biome {
    std::string name, atlas, atlas_json, objects;
    std::set<world::ChunkKey> chunks;
    bool loaded = false, failed = false;
    int idle = 0;
    std::shared_ptr<engine::TileSet> tileset;
    std::vector<engine::Vector2i> coords;
    std::vector<int> sids;
    std::vector<int> tufts, pebbles;
    int grass_fill = 0;
  };
  struct AtlasResult {
    std::optional<engine::Dict> description;
    std::optional<engine::Image> image;
  };
  struct AtlasJob {
    std::string name;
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
    std::vector<int> tufts, pebbles;
    int grass_fill = 0;
    bool started = false;
  };
  // Shared by one biome's tile steps of one chunk.
  struct TileStepState {
    engine::Ref<engine::StaticBody2D> body;
    world::ChunkKey key;
    size_t biome = 0;
    bool ok = false;
    std::optional<world::WorldChunkFile> file;
    std::vector<engine::Ref<engine::TileLayer>> layers;  // per index layer
    std::vector<int> counts;
    engine::Ref<engine::TileLayer> ground, deco;
    std::vector<int> ground_ids;  // filled only with a "ground" layer
    std::vector<bool> occupied;
    bool placed = false;
  };
  struct ChunkBuild {
    bool tiled = false;  // shared by every biome's finishing step
  };

  void _apply_switches();
  void _start_base();
  void _place_hero();
  void _load_interiors();
  void _load_objects();
  void _load_decor_defs();
  void _load_props();
  void _load_gates();
  void _load_anims();
  void _place_chunk_objects(world::ChunkKey k, engine::StaticBody2D* body);
  void _add_decor(engine::StaticBody2D* body, world::ChunkKey k);
  void _add_cave_trigger(const std::string& cave_id, int level, std::array<int, 2> tile);
  void _setup_statue_interaction(engine::Node2D* holder, const world::PropRecord& rec);
  void _on_statue_click(engine::Node2D* holder, const std::string& village, engine::InputEvent* e);
  engine::Node* _find_player() const;
  bool _is_player(engine::Node* n) const;
  void _make_decor(const std::string& biome, const world::DecorDef& d, const world::DecorEntry& e,
                   std::vector<engine::Ref<engine::Node>>& holders);
  void _adapt_view();
  void _add_debug_label();
  void _refresh_debug_label();
  void _check_biome();
  void _build_from_queue();
  engine::StaticBody2D* _base_chunk(world::ChunkKey k);
  engine::StaticBody2D* _build_chunk(world::ChunkKey k);
  void _unload_chunk(world::ChunkKey k, engine::StaticBody2D* body);
  bool _load_tiles_index();
  bool _biome_request(Biome& b, bool priority);
  bool _tileset_step(AtlasJob& job, int64_t budget_us);
  void _take_result(AtlasJob& job);
  // The tile steps of one biome for a chunk, then the closing steps.
  void _plan_tile_steps(std::vector<world::ChunkStep>& steps, const std::shared_ptr<TileStepState>& st,
                        const std::shared_ptr<ChunkBuild>& build);
  world::StepAnswer _begin_step(TileStepState& st);
  world::StepAnswer _band_step(TileStepState& st, int layer, int band);
  void _finish_step(TileStepState& st, ChunkBuild& build);
  engine::TileLayer* _make_layer(TileStepState& st, const std::string& layer_name);
  void _apply_collision(world::ChunkKey k, engine::StaticBody2D* body);
  void _run_chunk_steps();
  void _gc_biomes();
  void _track_focus(double delta);
  void _set_veil(bool on);
  uint64_t _physics_frames() const;
  void _count(const char* key, int64_t n = 1) { tile_stats[key] += n; }
  void _time(const char* key, int64_t us) { build_us[key] += us; }

  std::unique_ptr<world::PreparedWorldData> _prepared;  // until entering
  world::WorldMasks _masks;
  world::WorldMarkers _markers;
  bool _ready_masks = false;
  bool _tiles_on = false;
  bool _started = false;
  bool _places_made = false;
  engine::Ref<engine::Node> _interiors;
  std::vector<engine::Ref<engine::Node2D>> _statues;
  engine::Node2D* _chunks = nullptr;
  engine::Ref<world::MarkerLayer> _marker_layer;
  engine::Ref<engine::Label> _debug_label;
  engine::Ref<world::ColliderOverlay> _collider_overlay;
  bool _debug_colliders = false;
  world::StreamPlanner _plan;
  world::AdaptiveRadius _radius;
  std::map<world::ChunkKey, engine::Ref<engine::StaticBody2D>> _loaded;
  world::ChunkStepRunner _steps;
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
  bool _sim_no_bin = false;
  std::vector<world::ArtRect> _dropped_px;
  std::vector<engine::Rect2i> _pads;  // village pads, world tiles

  struct DecorBiome {
    world::DecorSet set;
    std::shared_ptr<engine::Texture> texture;
  };
  struct DecorJob {
    engine::Ref<engine::StaticBody2D> body;
    std::vector<std::pair<std::string, world::DecorEntry>> entries;
    size_t next = 0;
    std::shared_ptr<std::vector<engine::Ref<engine::Node>>> holders;
    engine::Ref<world::FlatBatch> batch;
  };
  world::ObjectPlan _object_plan;
  std::vector<std::map<std::string, std::string>> _sheet_tables;
  std::map<std::string, std::string> _combined_sheets;
  std::map<world::ChunkKey, std::vector<engine::Ref<engine::Node2D>>> _chunk_objects;
  std::map<std::string, DecorBiome> _decor_defs;
  world::OreTable _ore;
  std::map<std::string, std::shared_ptr<engine::Texture>> _decor_cache, _sheets;
  std::shared_ptr<engine::Material> _foliage;
  std::deque<DecorJob> _decor_queue;
  engine::Ref<engine::Node> _objects_root;
  engine::Dict _gates = engine::Dict::array(), _caves = engine::Dict::array(), _signs = engine::Dict::array(),
               _waterfalls = engine::Dict::array();
  engine::Ref<world::GatesNode> _gates_node;
  std::map<std::string, std::shared_ptr<engine::SpriteFrames>> _anim_frames;
  std::set<std::string> _anim_failed;
  std::vector<engine::Ref<engine::AnimatedSprite2D>> _anim_nodes;
  double _anim_clock = 0.0;
  std::deque<engine::Ref<engine::StaticBody2D>> _free_queue;
  // A chunk body's decor sprites (they live in the objects root).
  std::map<const engine::Node*, std::shared_ptr<std::vector<engine::Ref<engine::Node>>>> _holders;
  world::WaterMaterials _water;
  engine::Vector2 _prev_focus;
  double _blocked = 0.0;
  bool _focus_ok = false;
  bool _tracked_once = false;
  bool _veil_on = false;
  int _gate_timeouts = 0;
};

}  // namespace client
