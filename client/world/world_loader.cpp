/*
 * Streams the world's ground around the hero in square chunks. _enter_tree loads the masks,
 * markers and tile index; after that _process replans around the focus point, builds flat coloured
 * bodies from the plan's queue and turns waiting chunks into tile layers under the frame budget. A
 * chunk moves from _plan's queue to _loaded and _tile_wait, then to _done and _built_at once its
 * biomes' atlases are ready; worker tasks read the atlases and the main thread cuts them into
 * tilesets in slices. The movement gate, the veil and the progress value all rest on chunk_ready,
 * which reads _built_at. Nothing streams until _ready_masks is set.
 */
#include "client/world/world_loader.h"

#include "client/world/city_services.h"
#include "client/world/craft_stations.h"
#include "client/world/town_signs.h"

#include <algorithm>
#include <cmath>

#include "client/hud/loading_screen.h"
#include "client/util/frame_budget.h"
#include "client/world/res_image.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

namespace client {

using world::ChunkKey;

WorldLoader::WorldLoader() : engine::Node2D("WorldLoader") {}

WorldLoader::~WorldLoader() {
  // No atlas task may outlive the loader.
  for (auto& [name, job] : _jobs)
    if (job.task.is_valid()) job.task.wait();
}

engine::Node* WorldLoader::get_player() const {
  if (player_path.empty()) return nullptr;
  return get_node_or_null(player_path);
}

// The point streaming centres on: the hero if player_path resolves, else the current camera's
// centre, else the capital's marker. It therefore gives a usable position before the hero exists.
engine::Vector2 WorldLoader::_focus_pos() const {
  if (auto* p = dynamic_cast<engine::Node2D*>(get_player())) return p->get_global_position();
  if (get_tree()) {
    for (engine::Node* n : get_tree()->get_nodes_in_group(engine::Camera2D::GROUP)) {
      auto* c = dynamic_cast<engine::Camera2D*>(n);
      if (c && c->is_current()) return c->get_screen_center_position();
    }
  }
  return _markers.capital_px;
}

void WorldLoader::_enter_tree() {
  add_to_group(WorldLoaderView::GROUP);
  // Entering the tree again keeps the masks, chunks and index of the first time. After a failed
  // mask load the flag is still false, so a later entry tries again.
  if (_ready_masks) return;
  if (!skeleton_override.empty() && engine::vfs::exists(std::string(LEVEL_DIR) + skeleton_override))
    skeleton_file = skeleton_override;
  if (masks_dir != "masks/" && !engine::vfs::exists(std::string(LEVEL_DIR) + masks_dir + "terrain.png")) {
    engine::log_warning(engine::format("[WorldLoaderTiles] %s ausente; usando masks/", {masks_dir}));
    masks_dir = "masks/";
  }
  // The tile setting replaces the general one here, so a value put in max_builds_per_frame before
  // the node enters the tree is lost.
  max_builds_per_frame = tiles_builds_per_frame;
  _masks = world::load_masks(std::string(LEVEL_DIR) + masks_dir, "WorldLoaderTiles");
  if (!_masks.ready()) {
    engine::log_error(engine::format("[WorldLoader] máscaras não carregaram; verifique %smasks/", {LEVEL_DIR}));
    return;
  }
  _ready_masks = true;
  _chunks = add_child<engine::Node2D>("Chunks");
  const engine::Dict sk = world::read_level_file(std::string(LEVEL_DIR) + skeleton_file);
  // Without a skeleton the world data is not read either, and the markers are then made from two
  // empty dictionaries.
  const engine::Dict wd = sk.empty() ? engine::Dict::object()
                                     : world::read_level_file(std::string(LEVEL_DIR) + world_data_file);
  _markers = world::read_markers(sk, wd);
  _plan.radius = view_chunks;
  if (tiles_enabled) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const char* no_index = std::getenv("MMORPG_SIM_NO_INDEX");
    // Setting the environment variable to exactly "1" skips the index and leaves the world in flat
    // colours; another value has no effect.
    _tiles_on = !(no_index && std::string(no_index) == "1") && _load_tiles_index();
    engine::log_line(engine::format("[WorldLoaderTiles] indice de tiles: %s em %.1f ms",
                                    {_tiles_on ? "ok" : "AUSENTE/INVALIDO",
                                     double(engine::clock().ticks_usec() - t0) / 1000.0}));
  }
  // Deferred so the hero is looked up after the current tree entry has finished. The reference is
  // checked because the loader may be gone by the time the call runs.
  engine::call_deferred([ref = engine::make_ref(this)] {
    if (!ref) return;
    ref->_place_hero();
    ref->_load_places();
  });
}

void WorldLoader::_load_places() {
  // TownSigns stands for all three places: if it is already a child, none is added a second time.
  if (get_node_or_null("TownSigns")) return;
  add_child<TownSigns>();
  add_child<CityServices>();
  add_child<CraftStations>();
}

// Takes ownership of a place's holder and hangs it beside the loader, under its parent, or under
// the loader itself when it has no parent.
void WorldLoader::_add_holder(std::unique_ptr<engine::Node2D> holder) {
  holder->add_to_group(places::EXTERIOR_GROUP);
  engine::Node* root = get_parent() ? get_parent() : this;
  // A place hands holders over while it enters the tree: they join after.
  auto box = std::make_shared<std::unique_ptr<engine::Node2D>>(std::move(holder));
  // The shared box makes the lambda copyable, which a captured unique_ptr would not allow. If the
  // root is gone when the call runs, the holder is freed along with the box.
  engine::call_deferred([ref = engine::make_ref(root), box] {
    if (ref && *box) ref->add_child(std::move(*box));
  });
}

// Waits for running atlas tasks and keeps their results in the jobs. With `waited` set,
// _biome_request goes on from the stored result if the loader enters a tree again.
void WorldLoader::_exit_tree() {
  for (auto& [name, job] : _jobs) {
    if (job.task.is_valid() && !job.waited) {
      job.task.wait();
      if (const auto* r = job.task.result()) job.result = *r;
      job.waited = true;
    }
  }
}

void WorldLoader::_place_hero() {
  auto* hero = dynamic_cast<engine::Node2D*>(get_player());
  if (!hero) {
    engine::log_warning("[WorldLoader] player_path vazio ou inválido; streaming usa o centro da câmera");
    return;
  }
  // The hero moves before streaming is planned, since _update_streaming reads its position through
  // _focus_pos.
  hero->set_global_position(_markers.capital_px);
  for (engine::Node* c : hero->get_children()) {
    if (auto* cam = dynamic_cast<engine::Camera2D*>(c)) {
      cam->set_limit_left(0);
      cam->set_limit_top(0);
      cam->set_limit_right(world::WORLD_PX);
      cam->set_limit_bottom(world::WORLD_PX);
    }
  }
  _update_streaming();
  // The queue's first chunk is built at once, outside the frame budget, so there is ground before
  // the first _process.
  if (!_plan.queue().empty()) {
    const ChunkKey k = _plan.queue().front();
    _plan.queue().pop_front();
    if (!_loaded.count(k)) _loaded[k] = engine::make_ref(_build_chunk(k));
  }
}

// Hands the planner the set of chunks that already have bodies, then unloads those it reports as
// dropped. New chunks are not built here: they stay in the plan's queue for _process.
void WorldLoader::_update_streaming() {
  std::set<ChunkKey> built;
  for (auto& [k, b] : _loaded) built.insert(k);
  _plan.suspended = streaming_suspended;
  _plan.radius = view_chunks;
  auto res = _plan.plan(world::chunk_of(_focus_pos()), built);
  for (ChunkKey k : res.dropped) {
    auto it = _loaded.find(k);
    if (it == _loaded.end()) continue;
    engine::StaticBody2D* body = it->second.get();
    // The entry leaves _loaded before the body is freed, so a later pass cannot find a body that
    // is on its way out.
    _loaded.erase(it);
    _unload_chunk(k, body);
  }
}

// Clears the chunk's traces from the sets besides _loaded. A _built_at entry left behind would let
// chunk_ready accept the chunk too early when it is built again.
void WorldLoader::_unload_chunk(ChunkKey k, engine::StaticBody2D* body) {
  _done.erase(k);
  _built_at.erase(k);
  std::erase(_tile_wait, k);
  if (body) body->queue_free();
}

// Makes the chunk's first stage: a static body at its world position, coarse collision from the
// masks and one flat picture. The caller must store the result in _loaded, since _tile_steps
// discards a waiting key it cannot find there.
engine::StaticBody2D* WorldLoader::_build_chunk(ChunkKey k) {
  auto* body = _chunks->add_child<engine::StaticBody2D>(engine::format("Chunk_%d_%d", {k.x, k.y}));
  body->set_position({float(k.x * world::CHUNK_PX), float(k.y * world::CHUNK_PX)});
  body->set_collision_layer(1);
  body->set_collision_mask(0);
  // When tiles will bring finer collision, the coarse rectangles are added with this flag set, and
  // _apply_collision later enables or replaces them.
  const bool tiled = _tiles_on && flags_collision;
  for (const auto& r : world::flat_chunk_rects(_masks, k)) body->add_rect(r, tiled);
  // One pixel per mask cell, scaled up by CELL_PX. Nearest filtering keeps the cell edges sharp
  // instead of blending neighbouring colours.
  engine::Image img = engine::Image::made(world::CHUNK_CELLS, world::CHUNK_CELLS);
  for (int cy = 0; cy < world::CHUNK_CELLS; ++cy)
    for (int cx = 0; cx < world::CHUNK_CELLS; ++cx)
      img.set_color(cx, cy, _masks.color_at(k.x * world::CHUNK_CELLS + cx, k.y * world::CHUNK_CELLS + cy));
  auto* sprite = body->add_child<engine::Sprite2D>("Flat");
  sprite->set_texture(engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest));
  sprite->set_centered(false);
  sprite->set_scale({float(world::CELL_PX), float(world::CELL_PX)});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  if (_tiles_on) {
    body->set_z_index(world::TILE_Z);
    _tile_wait.push_back(k);
  } else {
    // Without tiles the flat picture is the final state. _built_at stays empty in that case, so
    // code that asks chunk_ready tests _tiles_on first.
    _done.insert(k);
  }
  ++_builds_total;
  return body;
}

// Fills the layer names and the biome list; the atlases are loaded later, on demand. It returns
// false when the index is missing, invalid or names no biome, and the world then stays in flat
// colours.
bool WorldLoader::_load_tiles_index() {
  auto doc = world::read_json_res("index.json");
  auto idx = doc ? world::parse_tile_index(*doc) : std::nullopt;
  if (!idx) {
    engine::log_warning(engine::format("[WorldLoaderTiles] sem %sindex.json; ficando nas cores planas", {world::TILES_DIR}));
    return false;
  }
  _layers = idx->layers;
  for (const auto& e : idx->biomes) {
    Biome b;
    b.name = e.name;
    b.atlas = e.atlas;
    b.atlas_json = e.atlas_json;
    // If the list cannot be read, the biome's chunk set stays empty, so no chunk asks for it.
    if (auto list = world::read_json_res(e.chunks_json)) b.chunks = world::parse_chunk_list(*list);
    _biomes.push_back(std::move(b));
  }
  return !_biomes.empty();
}

// Moves one biome's loading forward and returns true once its tileset is usable. It is called
// again on later frames: the first call starts a worker task, later ones poll it, then cut the
// atlas in slices. False means either "not yet" or "failed", and b.failed tells them apart.
bool WorldLoader::_biome_request(Biome& b, bool priority) {
  if (b.loaded) {
    b.idle = 0;
    return true;
  }
  if (b.failed) return false;
  auto it = _jobs.find(b.name);
  if (it == _jobs.end()) {
    // An ordinary request waits while any job exists, so background biomes load one after another.
    // A priority request may start beside them.
    if (!priority && !_jobs.empty()) return false;
    AtlasJob job;
    const std::string desc_path = b.atlas_json, image_path = std::string(world::TILES_DIR) + b.atlas;
    // File reading and image decoding run on the worker. The paths are copied into the lambda, so
    // the task does not touch the Biome or the loader's members.
    job.task = engine::worker_pool().submit_for(
        [desc_path, image_path] {
          AtlasResult r;
          r.description = world::read_json_res(desc_path);
          r.image = ResImage::load_image(image_path);
          return r;
        },
        this);
    it = _jobs.emplace(b.name, std::move(job)).first;
  }
  if (priority) _prio_biome = b.name;
  AtlasJob& job = it->second;
  if (!job.waited) {
    if (!job.task.is_completed()) return false;
    job.waited = true;
    if (const auto* r = job.task.result()) job.result = *r;
  }
  if (!job.result.description || !job.result.description->is_object() || !job.result.image ||
      job.result.image->empty()) {
    _jobs.erase(it);
    engine::log_warning(engine::format("[WorldLoaderTiles] atlas do bioma %s não carregou", {b.name}));
    // The mark is permanent: later requests return at once, and chunks are finished without this
    // biome rather than waiting for it.
    b.failed = true;
    if (_prio_biome == b.name) _prio_biome.clear();
    return false;
  }
  auto* budget = engine::services::get<FrameBudget>();
  const bool loading = budget && budget->loading;
  // Outside loading, one slice per frame is cut across all biomes. Behind the loading screen this
  // limit is lifted.
  if (!loading && _slice_frame == _frame) return false;
  // Other biomes give up their slice until the urgent one is loaded, so the ground under the hero
  // comes first.
  if (!_prio_biome.empty() && _prio_biome != b.name && !priority) {
    for (const auto& o : _biomes)
      if (o.name == _prio_biome && !o.loaded) return false;
  }
  _slice_frame = _frame;
  bool any_loaded = std::any_of(_biomes.begin(), _biomes.end(), [](const Biome& o) { return o.loaded; });
  // The slice has its own size while no biome is loaded. An urgent biome gets at least
  // URGENT_BUDGET_US; during loading the slice is 60000 µs for a priority request and at least
  // 14000 µs for others.
  int64_t slice = any_loaded ? SLICE_US : SLICE_FIRST_US;
  if (priority || _prio_biome == b.name) slice = std::max(slice, URGENT_BUDGET_US);
  if (loading) slice = priority ? 60000 : std::max<int64_t>(slice, 14000);
  if (!_tileset_step(job, slice)) return false;
  // The finished tables move into the biome and the job is erased, which also drops its decoded
  // image. `job` and `it` must not be used after that erase.
  b.tileset = job.set;
  b.coords = std::move(job.coords);
  b.sids = std::move(job.sids);
  b.loaded = true;
  b.idle = 0;
  if (_prio_biome == b.name) _prio_biome.clear();
  _jobs.erase(b.name);
  return true;
}

// Builds the tileset a piece at a time. job.next remembers the next tile, so a call that runs out
// of time is continued by the following one; true means all tiles are in.
bool WorldLoader::_tileset_step(AtlasJob& job, int64_t budget_us) {
  const uint64_t t0 = engine::clock().ticks_usec();
  if (!job.started) {
    job.started = true;
    job.desc = world::parse_atlas_description(*job.result.description, "atlas");
    const int px = std::max(1, job.desc.tile_px);
    job.texture = engine::Texture::create_from_image(*job.result.image, engine::TextureFilter::Nearest);
    job.set = std::make_shared<engine::TileSet>(engine::Vector2i{px, px});
    auto src = std::make_shared<engine::TileAtlasSource>(job.texture, engine::Vector2i{px, px});
    src->set_bleed_guard(!split_atlas);
    job.source = job.set->add_source(src, 0);
    // Both tables are indexed by tile id and give a tile's atlas cell and its source.
    job.coords.assign(job.desc.table_size, {0, 0});
    job.sids.assign(job.desc.table_size, 0);
  }
  const int px = std::max(1, job.desc.tile_px);
  while (job.next < job.desc.tiles.size()) {
    const auto& t = job.desc.tiles[job.next];
    // An id beyond the declared table grows both tables together: with a table of 10, id 12 makes
    // them 13 long. They must stay the same length, because _finish_chunk_tiles checks an id
    // against coords and then reads sids too.
    if (size_t(t.id) >= job.coords.size()) {
      job.coords.resize(size_t(t.id) + 1, {0, 0});
      job.sids.resize(size_t(t.id) + 1, 0);
    }
    // In split mode a new source over the same texture begins after SPLIT_TILES tiles, which is
    // why each id records its own source.
    if (split_atlas && job.in_source >= SPLIT_TILES) {
      job.source = job.set->add_source(std::make_shared<engine::TileAtlasSource>(job.texture, engine::Vector2i{px, px}));
      job.in_source = 0;
    }
    auto* src = job.set->get_source(job.source);
    src->create_tile({t.x, t.y});
    if (t.frames > 1) src->set_tile_animation({t.x, t.y}, t.frames, float(job.desc.anim_fps));
    ++job.in_source;
    job.coords[size_t(t.id)] = {t.x, t.y};
    job.sids[size_t(t.id)] = job.source;
    ++job.next;
    // The clock is read after every eighth tile, so even a tiny budget makes progress. If the
    // budget runs out exactly on the last tile, the result is still true.
    if (job.next % 8 == 0 && int64_t(engine::clock().ticks_usec() - t0) > budget_us) return job.next >= job.desc.tiles.size();
  }
  return true;
}

// Adds the chunk's tile layers and final collision. It returns false, with nothing added, while a
// needed biome is still loading.
bool WorldLoader::_finish_chunk_tiles(ChunkKey k, engine::StaticBody2D* body) {
  const bool focus = k == world::chunk_of(_focus_pos());
  // All needed biomes are settled before the first layer is created. Otherwise a chunk waiting for
  // its second biome would get the first one's layers again at each retry.
  for (auto& b : _biomes) {
    if (!b.chunks.count(k) || b.failed) continue;
    if (!_biome_request(b, focus)) {
      // The request may have failed just now; such a biome is skipped instead of holding the chunk
      // back.
      if (!b.failed) return false;
    }
  }
  for (auto& b : _biomes) {
    if (!b.chunks.count(k) || !b.loaded) continue;
    auto file = world::read_chunk_file(b.name, k);
    ++_chunk_expected;
    if (!file) {
      ++_chunk_missing;
      // Logs the 1st, 200th, 400th and so on, so a missing tile folder does not flood the log.
      // map_data_missing reads the same counters.
      if (_chunk_missing == 1 || _chunk_missing % 200 == 0)
        engine::log_warning(engine::format("[WorldLoaderTiles] chunk sem arquivo: %s (%d)",
                                           {world::chunk_file_path(b.name, k), _chunk_missing}));
      continue;
    }
    for (int li = 0; li < int(_layers.size()) && li < 8; ++li) {
      if (!file->has_layer(li)) continue;
      auto* layer = body->add_child<engine::TileLayer>(b.name + "_" + _layers[size_t(li)]);
      layer->set_tile_set(b.tileset);
      layer->set_scale({world::ART_SCALE, world::ART_SCALE});
      for (int ty = 0; ty < world::CHUNK_TILES; ++ty) {
        for (int tx = 0; tx < world::CHUNK_TILES; ++tx) {
          const uint16_t id = file->id_at(li, tx, ty);
          // Id 0 is an empty cell, and an id outside the tables is left out as well.
          if (id == 0 || id >= b.coords.size()) continue;
          layer->set_cell({tx, ty}, b.sids[id], b.coords[id]);
        }
      }
    }
  }
  if (flags_collision) _apply_collision(k, body);
  return true;
}

// Swaps the coarse mask rectangles for those of the chunk's tile flags. When the flags cannot be
// used, the coarse shapes are enabled instead, so the chunk still blocks.
void WorldLoader::_apply_collision(ChunkKey k, engine::StaticBody2D* body) {
  auto plan = world::plan_chunk_collision(k, colliders_enabled, _dropped_px);
  const int coarse = body->get_shape_count();
  if (!plan.flags_usable) {
    for (int i = 0; i < coarse; ++i) body->set_shape_disabled(i, false);
    return;
  }
  body->clear_shapes();
  for (const auto& r : plan.merged) body->add_rect(r);
  for (const auto& r : plan.colliders) body->add_rect(r);
}

// Finishes at most one waiting chunk, or drops one whose body is gone, and returns true if it did.
// False tells _process that nothing waiting can finish now.
bool WorldLoader::_tile_steps(int64_t) {
  if (_tile_wait.empty()) return false;
  const ChunkKey pc = world::chunk_of(_focus_pos());
  // Nearest to the focus first, by squared chunk distance: from (5,5), chunk (6,5) scores 1 and
  // goes before (7,4), which scores 5. Sorting on each call keeps the order right as the hero
  // moves.
  std::stable_sort(_tile_wait.begin(), _tile_wait.end(), [&](ChunkKey a, ChunkKey b) {
    auto d = [&](ChunkKey k) { return (k.x - pc.x) * (k.x - pc.x) + (k.y - pc.y) * (k.y - pc.y); };
    return d(a) < d(b);
  });
  // A chunk whose biome is still loading is passed over, so a farther one with ready biomes can
  // finish before it. Erasing inside the loop works because the function returns straight after.
  for (size_t i = 0; i < _tile_wait.size(); ++i) {
    const ChunkKey k = _tile_wait[i];
    auto it = _loaded.find(k);
    if (it == _loaded.end() || !it->second) {
      _tile_wait.erase(_tile_wait.begin() + long(i));
      return true;
    }
    if (_finish_chunk_tiles(k, it->second.get())) {
      _tile_wait.erase(_tile_wait.begin() + long(i));
      _done.insert(k);
      _built_at[k] = _physics_frames();
      return true;
    }
  }
  return false;
}

// Releases the tilesets of biomes with no loaded chunk, no running job and no claim on the focus
// chunk.
void WorldLoader::_gc_biomes() {
  std::set<std::string> used;
  for (auto& [n, j] : _jobs) used.insert(n);
  const ChunkKey pc = world::chunk_of(_focus_pos());
  for (const auto& b : _biomes) {
    if (b.chunks.count(pc)) used.insert(b.name);
    for (auto& [k, body] : _loaded)
      if (b.chunks.count(k)) used.insert(b.name);
  }
  for (auto& b : _biomes) {
    if (!b.loaded || used.count(b.name)) continue;
    // The second idle pass releases, so a hero walking along a border does not reload an atlas at
    // once. _biome_request sets the count back to 0 and loads a released biome anew.
    if (++b.idle >= 2) {
      b.loaded = false;
      b.tileset.reset();
      b.coords.clear();
      b.sids.clear();
    }
  }
}

// Replans every TICK seconds; building, tile steps and focus tracking run each frame.
void WorldLoader::_process(double delta) {
  ++_frame;
  if (!_ready_masks) return;
  _tick += delta;
  if (_tick >= TICK) {
    _tick = 0.0;
    if (adaptive_view) {
      float z = 1.0f;
      engine::Vector2 view = viewport_override;
      if (get_tree()) {
        for (engine::Node* n : get_tree()->get_nodes_in_group(engine::Camera2D::GROUP)) {
          auto* c = dynamic_cast<engine::Camera2D*>(n);
          if (c && c->is_current()) z = c->get_zoom().x;
        }
      }
      if (view.x == 0 && view.y == 0) view = {1280, 720};
      // A changed view radius forces a new plan, even though the hero may not have left its chunk.
      if (_radius.tick(view_chunks, view_chunks_max, view, z)) _plan.force();
    }
    _update_streaming();
    const int b = get_biome_at(_focus_pos());
    if (b >= 0 && b != current_biome) {
      current_biome = b;
      biome_changed.emit(b);
    }
  }
  auto* budget = engine::services::get<FrameBudget>();
  int built = 0;
  // Stops at the per-frame count or when the shared frame budget refuses. Without a FrameBudget
  // service only the count limits it.
  while (!_plan.queue().empty() && built < max_builds_per_frame && (!budget || budget->try_start("chunks"))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const ChunkKey k = _plan.queue().front();
    _plan.queue().pop_front();
    if (!_loaded.count(k)) _loaded[k] = engine::make_ref(_build_chunk(k));
    ++built;
    if (budget) budget->spend(t0);
  }
  // Up to four chunks are completed per frame, ending early when the budget refuses or no waiting
  // chunk can finish.
  for (int i = 0; i < 4 && (!budget || budget->try_start("chunksteps")); ++i) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const bool did = _tile_steps(3000);
    if (budget) budget->spend(t0);
    if (!did) break;
  }
  // Runs after the tile steps, so the gate and the veil are judged on this frame's chunks.
  _track_focus(delta);
  _release_clock += delta;
  if (_release_clock >= RELEASE_PERIOD) {
    _release_clock = 0.0;
    _gc_biomes();
  }
}

// Null for an unknown biome and for one not loaded or already released. The caller does not own
// the tileset.
const engine::TileSet* WorldLoader::biome_tileset(const std::string& name) const {
  for (const auto& b : _biomes)
    if (b.name == name) return b.tileset.get();
  return nullptr;
}

// Gives -1 for an unknown or unloaded biome and for an id outside the table. An id inside the
// table that has no tile gives 0.
int WorldLoader::biome_tile_source(const std::string& name, int id) const {
  for (const auto& b : _biomes)
    if (b.name == name && id >= 0 && size_t(id) < b.sids.size()) return b.sids[size_t(id)];
  return -1;
}

uint64_t WorldLoader::_physics_frames() const { return get_tree() ? get_tree()->physics_frames() : 0; }

// Chunks outside the world count as ready, so the map's edge does not hold the gate shut. Inside,
// two physics frames must pass after the tiles and collision are set: built at frame 100, ready
// from 102.
bool WorldLoader::chunk_ready(ChunkKey k) const {
  if (!world::key_in_world(k)) return true;
  if (!_loaded.count(k)) return false;
  auto it = _built_at.find(k);
  return it != _built_at.end() && _physics_frames() >= it->second + 2;
}

// Tests every chunk touched by the square reaching m to each side of p, so a hero near a border
// also waits for the neighbouring chunk.
bool WorldLoader::area_ready(engine::Vector2 p, float m) const {
  const ChunkKey a = world::chunk_of(p - engine::Vector2{m, m}), b = world::chunk_of(p + engine::Vector2{m, m});
  for (int y = a.y; y <= b.y; ++y)
    for (int x = a.x; x <= b.x; ++x)
      if (!chunk_ready({x, y})) return false;
  return true;
}

double WorldLoader::view_progress(engine::Vector2 h) const {
  if (!_tiles_on) return 0.0;
  const engine::Vector2 f = _focus_pos();
  const ChunkKey a = world::chunk_of(f - h), b = world::chunk_of(f + h);
  int total = 0, ready = 0;
  for (int y = a.y; y <= b.y; ++y)
    for (int x = a.x; x <= b.x; ++x) {
      ++total;
      ready += chunk_ready({x, y});
    }
  // Partial progress is scaled to stay below 0.95: 6 of 12 chunks give 0.475. The value 1.0 is
  // kept for a view that is fully ready.
  if (ready < total) return double(ready) / double(total) * 0.95;
  return 1.0;  // no decor queue yet
}

bool WorldLoader::map_data_missing() const {
  if (tiles_enabled && (!_ready_masks || !_tiles_on)) return true;
  // Waits for six expected chunk files before judging, then needs more than half missing: 3 of 6
  // is not enough, 4 of 6 is.
  return _chunk_expected >= 6 && _chunk_missing * 2 > _chunk_expected;
}

// Follows whether the ground around the focus is ready and for how long it has not been.
// focus_ready fires on the first ready pass and on each change from not ready to ready.
void WorldLoader::_track_focus(double delta) {
  _prev_focus = _focus_pos();
  const bool ok = streaming_suspended || !_tiles_on || area_ready(_prev_focus, 96.0f);
  if (ok) {
    _blocked = 0.0;
    if (!_focus_ok || !_tracked) focus_ready.emit();
  } else {
    const double before = _blocked;
    _blocked += delta;
    // Comparing the time before and after the addition catches the one frame that crosses the
    // limit, so the warning is logged once per blockage.
    if (before <= GATE_FAILOPEN_S && _blocked > GATE_FAILOPEN_S) {
      ++_gate_timeouts;
      engine::log_warning(engine::format(
          "[WorldLoaderTiles] gate de movimento aberto por timeout (chunk do jogador não montou em %.0f s)",
          {GATE_FAILOPEN_S}));
    }
  }
  _tracked = true;
  _focus_ok = ok;
  // The veil shows after a short wait and goes away once the gate opens by timeout, as the hero
  // can then walk again.
  _set_veil(!ok && gate_enabled && _blocked > VEIL_AFTER_S && _blocked <= GATE_FAILOPEN_S);
}

void WorldLoader::_set_veil(bool on) {
  if (on == _veil_on) return;
  _veil_on = on;
  if (get_tree()) LoadingScreen::veil(*get_tree(), on);
}

// The gate asked before a step to p. It refuses while the loading screen blocks, and otherwise
// lets the hero through when gating does not apply or the wait has passed GATE_FAILOPEN_S.
bool WorldLoader::can_walk_world(engine::Vector2 p) {
  if (LoadingScreen::blocking()) return false;
  if (!gate_enabled || streaming_suspended || !_tiles_on || _blocked > GATE_FAILOPEN_S) return true;
  if (!area_ready(p, 64.0f)) {
    // A refused step makes the next _process replan at once instead of waiting out the tick.
    _tick = TICK;
    return false;
  }
  return true;
}

// Call it with the target position. The loading screen begins when the jump from the last tracked
// focus is longer than LONG_TELEPORT_PX.
void WorldLoader::notify_teleport(engine::Vector2 p) {
  if (_tiles_on && !streaming_suspended && p.x > -8000.0f && (p - _prev_focus).length() > LoadingScreen::LONG_TELEPORT_PX &&
      get_tree())
    LoadingScreen::begin(*get_tree(), "teleport");
  _plan.force();
  // The timeout starts over for the new place, and clearing _focus_ok makes _track_focus emit
  // focus_ready again even if the ground there is already loaded.
  _blocked = 0.0;
  _focus_ok = false;
  if (streaming_suspended || !_tiles_on) return;
  const ChunkKey k = world::chunk_of(p);
  // The target chunk's biomes are requested as urgent right away, ahead of the other atlases.
  for (auto& b : _biomes)
    if (b.chunks.count(k)) _biome_request(b, true);
  // This plans around _focus_pos(), not p, so the hero must already stand at p for the new plan to
  // cover the target.
  _update_streaming();
}

}  // namespace client
