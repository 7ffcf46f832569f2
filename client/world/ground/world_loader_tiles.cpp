// The world loader's tiled ground: each biome's atlas, sliced into a tile
// set on the main thread, and the steps that fill a chunk's tile layers from
// its chunk file (pads, grass and pebbles included).
#include <algorithm>
#include <limits>

#include "client/util/frame_budget.h"
#include "client/util/settings_store.h"
#include "client/world/ground/res_image.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

namespace client {

using world::ChunkKey;
using world::StepAnswer;

// Copies the worker's result into the job once; `waited` stops later calls from asking the task
// again. Without a result the job's fields stay empty, which _biome_request treats as a failed
// atlas.
void WorldLoader::_take_result(AtlasJob& job) {
  job.waited = true;
  if (const auto* r = job.task.result()) job.result = *r;
}

// Queues one opening step, one step for each band of each layer, and one closing step: three
// layers in four bands would make 14. They share `st` and depend on this order, since band 0
// creates the layer that the later bands fill and the closing step reads what all of them
// recorded.
void WorldLoader::_plan_tile_steps(std::vector<world::ChunkStep>& steps, const std::shared_ptr<TileStepState>& st,
                                   const std::shared_ptr<ChunkBuild>& build) {
  st->layers.resize(_layers.size());
  st->counts.assign(_layers.size(), 0);
  steps.push_back([this, st] { return _begin_step(*st); });
  for (int li = 0; li < int(_layers.size()); ++li)
    for (int band = 0; band < world::BANDS; ++band)
      steps.push_back([this, st, li, band] { return _band_step(*st, li, band); });
  steps.push_back([this, st, build] {
    if (st->ok) _finish_step(*st, *build);
    return StepAnswer::done();
  });
}

// Waits until the biome's atlas is ready, then reads the chunk file. A failed atlas or an
// unreadable file ends the step with `ok` still false, which turns the band and closing steps into
// no-ops instead of holding up the chunk.
StepAnswer WorldLoader::_begin_step(TileStepState& st) {
  Biome& b = _biomes[st.biome];
  if (b.failed) return StepAnswer::done();
  if (!_biome_request(b, st.key == _plan.last_chunk())) return b.failed ? StepAnswer::done() : StepAnswer::wait();
  const uint64_t t0 = engine::clock().ticks_usec();
  std::string bytes;
  if (!_sim_no_bin) bytes = world::read_chunk_bytes(b.name, st.key).value_or("");
  _time("read_us", int64_t(engine::clock().ticks_usec() - t0));
  // Counted after the atlas wait, so repeated tries of a waiting step do not inflate the total
  // that map_data_missing uses.
  ++_chunk_expected;
  st.file = world::WorldChunkFile::parse(std::move(bytes));
  if (!st.file) {
    ++_chunk_missing;
    // Warns at the first miss and then at 200, 400 and so on, to keep the log short.
    if (_chunk_missing == 1 || _chunk_missing % 200 == 0)
      engine::log_warning(engine::format("[WorldLoaderTiles] chunk %s/%d_%d.bin ausente/inválido (%d de %d lidos)",
                                         {b.name, st.key.x, st.key.y, _chunk_missing, _chunk_expected}));
    return StepAnswer::done();
  }
  st.ok = true;
  return StepAnswer::done();
}

// Returns null when the chunk's body is gone. Water material goes on ground and patch layers
// alone, and not at quality 0.
engine::TileLayer* WorldLoader::_make_layer(TileStepState& st, const std::string& layer_name) {
  engine::StaticBody2D* body = st.body.get();
  if (!body) return nullptr;
  const Biome& b = _biomes[st.biome];
  auto* layer = body->add_child<engine::TileLayer>(b.name + "_" + layer_name);
  layer->set_tile_set(b.tileset);
  layer->set_texture_filter(engine::TextureFilter::Nearest);
  layer->set_scale({world::ART_SCALE, world::ART_SCALE});
  layer->set_collision_enabled(false);
  if ((layer_name == "ground" || layer_name == "patch") && SettingsStore::quality() > 0)
    layer->set_tile_material(_water.for_biome(b.name), world::has_water_texels);
  return layer;
}

// Fills one horizontal strip of one layer. Besides placing tiles it records the ground ids and the
// cells taken by other layers, both of which _finish_step needs for pads and grass. A layer
// missing from the file answers with zero placed tiles.
StepAnswer WorldLoader::_band_step(TileStepState& st, int li, int band) {
  if (!st.ok || !st.file || !st.file->has_layer(li)) return StepAnswer::placed(0);
  const std::string& name = _layers[size_t(li)];
  if (band == 0) {
    engine::TileLayer* layer = _make_layer(st, name);
    if (!layer) return StepAnswer::placed(0);
    st.layers[size_t(li)] = engine::make_ref(layer);
    if (name == "ground") {
      st.ground = st.layers[size_t(li)];
      st.ground_ids.assign(world::CHUNK_CELLS_TILES, 0);
    }
    if (name == "deco") st.deco = st.layers[size_t(li)];
  }
  engine::TileLayer* layer = st.layers[size_t(li)].get();
  if (!layer) return StepAnswer::placed(0);
  const Biome& b = _biomes[st.biome];
  const bool ground = name == "ground";
  if (!ground && st.occupied.empty()) st.occupied.assign(world::CHUNK_CELLS_TILES, false);
  int placed = 0;
  // Cells are numbered row by row. With 8 rows to a band and 32 tiles to a row, band 1 covers
  // cells 256 to 511.
  const int first = band * world::BAND_ROWS * world::CHUNK_TILES, last = first + world::BAND_ROWS * world::CHUNK_TILES;
  for (int j = first; j < last; ++j) {
    const int tx = j % world::CHUNK_TILES, ty = j / world::CHUNK_TILES;
    const uint16_t id = st.file->id_at(li, tx, ty);
    // Stored before the range check, so the closing step sees the id from the file even where no
    // tile could be drawn.
    if (ground && !st.ground_ids.empty()) st.ground_ids[size_t(j)] = id;
    // Id 0 is an empty cell, and an id beyond the biome's table has no tile to show.
    if (id == 0 || id >= b.coords.size()) continue;
    layer->set_cell({tx, ty}, b.sids[id], b.coords[id]);
    ++placed;
    if (!ground) st.occupied[size_t(j)] = true;
  }
  st.counts[size_t(li)] += placed;
  if (band == world::BANDS - 1) {
    if (st.counts[size_t(li)] > 0) {
      _count("cells_set", st.counts[size_t(li)]);
      st.placed = true;
    } else {
      // The shared references are cleared before the layer is freed, as the closing step would
      // otherwise take it for a usable ground or deco layer.
      if (st.ground == st.layers[size_t(li)]) st.ground = {};
      if (st.deco == st.layers[size_t(li)]) st.deco = {};
      layer->free();  // at once: an empty layer is never drawn
      st.layers[size_t(li)] = {};
    }
  }
  return StepAnswer::placed(placed);
}

// Repairs the ground under building pads first, then scatters tufts and pebbles. The scatter gets
// the ids read from the file and the occupied cells, and is skipped for a biome without tufts or
// without a grass tile.
void WorldLoader::_finish_step(TileStepState& st, ChunkBuild& build) {
  const Biome& b = _biomes[st.biome];
  if (st.placed) build.tiled = true;
  engine::TileLayer* ground = st.ground.get();
  if (ground && !_pads.empty()) {
    if (auto flags = world::read_flag_file("flags_terrain", st.key)) {
      for (const auto& p : world::plan_pad_repair(st.key, _pads, *flags, st.ground_ids, b.coords.size())) {
        ground->set_cell({p.tx, p.ty}, b.sids[size_t(p.id)], b.coords[size_t(p.id)]);
        _count("pad_cells");
      }
    }
  }
  if (st.ground_ids.empty() || b.tufts.empty() || b.grass_fill <= 0) return;
  // The deco layer may be absent from the file or removed as empty, so the scatter creates one
  // when it needs it.
  if (!st.deco) {
    if (engine::TileLayer* deco = _make_layer(st, "deco")) st.deco = engine::make_ref(deco);
    build.tiled = true;
  }
  engine::TileLayer* deco = st.deco.get();
  if (!deco) return;
  const auto cells =
      world::plan_grass_scatter(st.key, st.ground_ids, st.occupied, b.grass_fill, b.tufts, b.pebbles, b.coords.size());
  for (const auto& c : cells) deco->set_cell({c.tx, c.ty}, b.sids[size_t(c.id)], b.coords[size_t(c.id)]);
  _count("cells_set", int64_t(cells.size()));
}

bool WorldLoader::_load_tiles_index() {
  auto doc = world::prepared_tiles_json(_prepared.get(), "index.json");
  auto idx = doc ? world::parse_tile_index(*doc) : std::nullopt;
  if (!idx) {
    engine::log_warning(engine::format("[WorldLoaderTiles] sem %sindex.json; ficando nas cores planas", {world::TILES_DIR}));
    return false;
  }
  _layers = idx->layers;
  if (_layers.size() > 8) _layers.resize(8);  // the chunk files' mask holds eight
  for (const auto& e : idx->biomes) {
    Biome b;
    b.name = e.name;
    b.atlas = e.atlas;
    b.atlas_json = e.atlas_json;
    b.objects = e.objects;
    if (auto list = world::prepared_tiles_json(_prepared.get(), e.chunks_json)) b.chunks = world::parse_chunk_list(*list);
    _biomes.push_back(std::move(b));
  }
  // Without lazy loading every atlas is finished here. The loop ends because a request then waits
  // for the worker and slices without a time limit, so it either loads or fails.
  if (!lazy_atlases)
    for (auto& b : _biomes)
      while (!b.loaded && !b.failed) _biome_request(b, false);
  return !_biomes.empty();
}

// Moves a biome's atlas one stage further and returns true once it is usable. The stages are a
// worker job that reads the files, then slicing on the calling thread in timed portions over
// several calls. False means try again, unless `failed` is set, which is final. A request for a
// loaded biome also resets its idle count for _gc_biomes.
bool WorldLoader::_biome_request(Biome& b, bool priority) {
  if (b.loaded) {
    b.idle = 0;
    return true;
  }
  if (b.failed) return false;
  auto it = _jobs.find(b.name);
  if (it == _jobs.end()) {
    // Requests without priority start no second job while another is under way.
    if (lazy_atlases && !priority && !_jobs.empty()) return false;
    AtlasJob job;
    job.name = b.name;
    // The paths are copied for the worker, so the task does not touch the biome list from another
    // thread.
    const std::string desc_path = b.atlas_json, image_path = std::string(world::TILES_DIR) + b.atlas;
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
    if (lazy_atlases && !job.task.is_completed()) return false;
    if (!lazy_atlases) job.task.wait();
    _take_result(job);
  }
  if (!job.result.description || !job.result.description->is_object() || !job.result.image ||
      job.result.image->empty()) {
    _jobs.erase(it);
    engine::log_warning(engine::format("[WorldLoaderTiles] atlas do bioma %s não carregou", {b.name}));
    b.failed = true;
    if (_prio_biome == b.name) _prio_biome.clear();
    return false;
  }
  auto* budget = engine::services::get<FrameBudget>();
  const bool loading = budget && budget->loading;
  if (lazy_atlases) {
    // Outside the loading screen at most one slice runs per frame, whichever biome asks.
    if (!loading && _slice_frame == _frame) return false;  // one slice per frame
    // Others stand back until the priority biome is loaded, so the ground under the hero comes
    // first.
    if (!priority && !_prio_biome.empty() && _prio_biome != b.name)
      for (const auto& o : _biomes)
        if (o.name == _prio_biome && !o.loaded) return false;
  }
  const bool any_loaded = std::any_of(_biomes.begin(), _biomes.end(), [](const Biome& o) { return o.loaded; });
  const int64_t slice = atlas_slice_us(lazy_atlases, any_loaded,
                                       (priority || _prio_biome == b.name) && gate_enabled && !_focus_ok, loading,
                                       priority);
  _slice_frame = _frame;
  const uint64_t t0 = engine::clock().ticks_usec();
  const bool finished = _tileset_step(job, slice);
  _time("atlas_us", int64_t(engine::clock().ticks_usec() - t0));
  if (!finished) return false;
  b.tileset = job.set;
  b.coords = std::move(job.coords);
  b.sids = std::move(job.sids);
  b.tufts = std::move(job.tufts);
  b.pebbles = std::move(job.pebbles);
  b.grass_fill = job.grass_fill;
  b.loaded = true;
  b.idle = 0;
  if (_prio_biome == b.name) _prio_biome.clear();
  // Erased last, because `job` refers to this entry and the moves above still read from it.
  _jobs.erase(b.name);
  _time("atlas_n", 1);
  return true;
}

// Later rules override earlier ones. The first atlas gets its own slice, a wait at the movement
// gate replaces it with the urgent one, and the loading screen replaces both for a priority
// request. Other requests during loading keep the larger of their slice and LOADING_SLICE_US.
int64_t WorldLoader::atlas_slice_us(bool lazy, bool any_loaded, bool focus_atlas_waited_for, bool loading,
                                    bool priority) {
  if (!lazy) return std::numeric_limits<int64_t>::max();
  int64_t slice = any_loaded ? SLICE_US : SLICE_FIRST_US;
  if (focus_atlas_waited_for) slice = URGENT_BUDGET_US;
  if (loading) slice = priority ? LOADING_PRIORITY_SLICE_US : std::max(slice, LOADING_SLICE_US);
  return slice;
}

// Can be resumed: the first call sets up the texture, set and tables, and `job.next` remembers the
// next tile. Returns false when the time is spent and true when all tiles are in.
bool WorldLoader::_tileset_step(AtlasJob& job, int64_t budget_us) {
  const uint64_t t0 = engine::clock().ticks_usec();
  if (!job.started) {
    job.started = true;
    job.desc = world::parse_atlas_description(*job.result.description, job.name);
    const int px = std::max(1, job.desc.tile_px);
    job.texture = engine::Texture::create_from_image(*job.result.image, engine::TextureFilter::Nearest);
    job.set = std::make_shared<engine::TileSet>(engine::Vector2i{px, px});
    auto src = std::make_shared<engine::TileAtlasSource>(job.texture, engine::Vector2i{px, px});
    src->set_bleed_guard(!split_atlas);
    job.source = job.set->add_source(src, 0);
    job.coords.assign(job.desc.table_size, {0, 0});
    job.sids.assign(job.desc.table_size, 0);
  }
  const int px = std::max(1, job.desc.tile_px);
  while (job.next < job.desc.tiles.size()) {
    const auto& t = job.desc.tiles[job.next];
    // An id beyond the declared table size enlarges both tables together, as they are indexed by
    // the same id.
    if (size_t(t.id) >= job.coords.size()) {
      job.coords.resize(size_t(t.id) + 1, {0, 0});
      job.sids.resize(size_t(t.id) + 1, 0);
    }
    // In split mode a full source is followed by a new one on the same texture, so a tile needs
    // its source id as well as its coordinates.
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
    // The clock is read after every eighth tile, so even a tiny budget advances by eight tiles per
    // call. The check is skipped after the last tile, which lets the work finish in the same call.
    if (job.next % 8 == 0 && job.next < job.desc.tiles.size() &&
        int64_t(engine::clock().ticks_usec() - t0) > budget_us)
      return false;
  }
  // Reached once per job, after the last tile, so the lists get no duplicates from resumed calls.
  // If several tiles count as grass fill, the last one stays.
  for (const auto& t : job.desc.tiles) {
    switch (world::classify_tile(t.name)) {
      case world::TileClass::GrassFill: job.grass_fill = t.id; break;
      case world::TileClass::Tuft: job.tufts.push_back(t.id); break;
      case world::TileClass::Pebble: job.pebbles.push_back(t.id); break;
      case world::TileClass::None: break;
    }
  }
  return true;
}

// Drops atlases that nothing needs. A biome is in use while it has a job, covers the focus chunk
// or covers a loaded chunk.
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
    // The first unused pass raises the count to 1 and the second drops the atlas, which spares a
    // biome the hero leaves briefly. Clearing `loaded` makes the next request start a new job.
    if (++b.idle >= 2) {
      b.loaded = false;
      b.tileset.reset();
      b.coords.clear();
      b.sids.clear();
      b.tufts.clear();
      b.pebbles.clear();
      b.grass_fill = 0;
      _time("atlas_unloaded", 1);
    }
  }
}

// Null for an unknown name and also for a biome whose atlas is not loaded.
const engine::TileSet* WorldLoader::biome_tileset(const std::string& name) const {
  for (const auto& b : _biomes)
    if (b.name == name) return b.tileset.get();
  return nullptr;
}

// Gives -1 for an unknown biome, a negative id or one past the table, which is empty while the
// atlas is unloaded. An id inside the table that no tile uses gives 0.
int WorldLoader::biome_tile_source(const std::string& name, int id) const {
  for (const auto& b : _biomes)
    if (b.name == name && id >= 0 && size_t(id) < b.sids.size()) return b.sids[size_t(id)];
  return -1;
}

// An unknown name reports false, the same as a biome that has not failed.
bool WorldLoader::biome_failed(const std::string& name) const {
  for (const auto& b : _biomes)
    if (b.name == name) return b.failed;
  return false;
}

}  // namespace client
