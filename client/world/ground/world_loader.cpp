#include "client/world/ground/world_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/hud/desktop/hud_extras.h"
#include "client/hud/loading/loading_screen.h"
#include "client/util/current_camera.h"
#include "client/util/frame_budget.h"
#include "client/ui_kit/hud_theme.h"
#include "client/util/settings_store.h"
#include "client/world/ground/res_image.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/environment.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"

namespace client {

using world::ChunkKey;
using world::StepAnswer;

namespace {

// A loader switch: unset or empty leaves the setting, "0" turns it off,
// anything else on.
void apply_switch(const char* name, bool& setting) {
  const std::string v = engine::env_str(name).value_or("");
  if (!v.empty()) setting = v != "0";
}

bool sim_switch(const char* name) { return engine::env_str(name).value_or("") == "1"; }

}  // namespace

WorldLoader::WorldLoader() : engine::Node2D("WorldLoader") {
  for (const char* k : {"chunks_tiled", "chunks_flat", "cells_set", "pad_cells", "flag_chunks", "rects",
                        "collider_rects", "decor", "ore_nodes", "props", "caves", "signs", "dropped", "dropped_rects",
                        "dropped_decor", "flat_decor", "gates", "anims"})
    tile_stats[k] = 0;
  for (const char* k : {"super", "objects", "n", "max_total", "step_max", "steps_us", "read_us", "atlas_us", "atlas_n",
                        "atlas_unloaded", "decor_us", "free_us"})
    build_us[k] = 0;
}

WorldLoader::~WorldLoader() {
  // No atlas task may outlive the loader.
  for (auto& [name, job] : _jobs)
    if (job.task.is_valid()) job.task.wait();
}

engine::Node2D* WorldLoader::get_player() const {
  return hero.get();
}

engine::Vector2 WorldLoader::_focus_pos() const {
  if (engine::Node2D* p = get_player()) return p->get_global_position();
  if (engine::Camera2D* c = get_tree() ? current_camera(*get_tree()) : nullptr) return c->get_screen_center_position();
  return _markers.capital_px;
}

void WorldLoader::use_prepared(world::PreparedWorldData data) {
  if (!_started) _prepared = std::make_unique<world::PreparedWorldData>(std::move(data));
}

void WorldLoader::_apply_switches() {
  apply_switch("LOADER_STAGED", staged_build);
  apply_switch("LOADER_SPLIT", split_atlas);
  apply_switch("LOADER_LAZY", lazy_atlases);
  _sim_no_bin = sim_switch("MMORPG_SIM_NO_BIN");
}

void WorldLoader::_enter_tree() {
  add_to_group(WorldLoaderView::GROUP);  // also when the masks fail
  // The world's one loader: the loading overlay waits on it typed.
  engine::services::install<WorldLoaderView>(this);
  // The places, the combat and the preload reach the loader typed.
  engine::services::install<WorldLoader>(this);
  engine::services::install<WorldGround>(this);
  if (_started) return;
  _started = true;
  set_process_unhandled_key_input(true);
  // What was prepared serves this entering only.
  struct Drop {
    std::unique_ptr<world::PreparedWorldData>& p;
    ~Drop() { p.reset(); }
  } drop{_prepared};
  if (!skeleton_override.empty() &&
      world::prepared_exists(_prepared.get(), std::string(LEVEL_DIR) + skeleton_override))
    skeleton_file = skeleton_override;
  if (masks_dir != "masks/" &&
      !world::prepared_exists(_prepared.get(), std::string(LEVEL_DIR) + masks_dir + "terrain.png")) {
    engine::log_warning(engine::format("[WorldLoaderTiles] %s ausente; usando masks/", {masks_dir}));
    masks_dir = "masks/";
  }
  max_builds_per_frame = tiles_builds_per_frame;
  _apply_switches();
  _start_base();
  if (!_ready_masks) return;
  if (tiles_enabled) {
    const uint64_t t0 = engine::clock().ticks_usec();
    _tiles_on = !sim_switch("MMORPG_SIM_NO_INDEX") && _load_tiles_index();
    engine::log_line(engine::format("[WorldLoaderTiles] indice de tiles: %s em %.1f ms",
                                    {_tiles_on ? "ok" : "AUSENTE/INVALIDO",
                                     double(engine::clock().ticks_usec() - t0) / 1000.0}));
  }
  // With the tiled world on: the objects, decor definitions, props, gates
  // and animations, each behind its switch; then the interiors and the
  // village places.
  if (_tiles_on) {
    if (objects_enabled) _load_objects();
    if (decor_enabled) _load_decor_defs();
    if (props_enabled) _load_props();
    if (gates_enabled) _load_gates();
    if (anims_enabled) _load_anims();
  }
  if (_tiles_on && interiors_enabled) _load_interiors();
}

void WorldLoader::_start_base() {
  _masks = world::prepared_masks(_prepared.get(), std::string(LEVEL_DIR) + masks_dir, "WorldLoaderTiles");
  if (!_masks.ready()) {
    engine::log_error(engine::format("[WorldLoader] máscaras não carregaram; verifique %s%s", {LEVEL_DIR, masks_dir}));
    return;
  }
  _ready_masks = true;
  _chunks = add_child<engine::Node2D>("Chunks");
  const engine::Dict sk = world::prepared_level_file(_prepared.get(), std::string(LEVEL_DIR) + skeleton_file);
  const engine::Dict wd = sk.empty() ? engine::Dict::object()
                                     : world::prepared_level_file(_prepared.get(),
                                                                  std::string(LEVEL_DIR) + world_data_file);
  _markers = world::read_markers(sk, wd);
  _marker_layer = engine::make_ref(add_child<world::MarkerLayer>(&_markers.list));
  _marker_layer->visible_markers = show_markers;
  _marker_layer->queue_redraw();
  if (debug_overlay) {
    auto* layer = add_child<engine::CanvasLayer>("DebugLayer");
    layer->set_layer(DEBUG_LAYER);
    auto* label = layer->add_child<engine::Label>("DebugLabel");
    label->set_theme(HudTheme::get());
    label->set_position({12, 12});
    label->add_theme_color_override("font_color", engine::Color::white());
    label->add_theme_color_override("font_outline_color", engine::Color::black());
    label->add_theme_constant_override("outline_size", 4);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    _debug_label = engine::make_ref(label);
  }
  _plan.radius = view_chunks;
  engine::call_deferred([ref = engine::make_ref(this)] {
    if (!ref) return;
    ref->_place_hero();
  });
}

void WorldLoader::_load_interiors() {
  if (!make_places || _places_made) return;
  _places_made = true;
  make_places(*this);
}

void WorldLoader::_exit_tree() {
  if (engine::services::has<WorldLoader>() && engine::services::get<WorldLoader>() == this)
    engine::services::install<WorldLoader>(nullptr);
  for (auto& [name, job] : _jobs) {
    if (job.task.is_valid() && !job.waited) {
      job.task.wait();
      _take_result(job);
    }
  }
}

void WorldLoader::_take_result(AtlasJob& job) {
  job.waited = true;
  if (const auto* r = job.task.result()) job.result = *r;
}

void WorldLoader::_place_hero() {
  engine::Node2D* hero = get_player();
  if (!hero) {
    engine::log_warning("[WorldLoader] sem herói; streaming usa o centro da câmera");
    return;
  }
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
  if (!_plan.queue().empty()) {
    const ChunkKey k = _plan.queue().front();
    _plan.queue().pop_front();
    if (!_loaded.count(k)) _loaded[k] = engine::make_ref(_build_chunk(k));
  }
}

void WorldLoader::_update_streaming() {
  std::set<ChunkKey> built;
  for (auto& [k, b] : _loaded) built.insert(k);
  _plan.suspended = streaming_suspended;
  _plan.radius = view_chunks;
  auto res = _plan.plan(world::chunk_of(_focus_pos()), built);
  if (res.planned) _steps.sort(_plan.last_chunk());
  for (ChunkKey k : res.dropped) {
    auto it = _loaded.find(k);
    if (it == _loaded.end()) continue;
    engine::StaticBody2D* body = it->second.get();
    _loaded.erase(it);
    _unload_chunk(k, body);
  }
}

engine::StaticBody2D* WorldLoader::_base_chunk(ChunkKey k) {
  auto* body = _chunks->add_child<engine::StaticBody2D>(engine::format("Chunk_%d_%d", {k.x, k.y}));
  body->set_position({float(k.x * world::CHUNK_PX), float(k.y * world::CHUNK_PX)});
  body->set_collision_layer(1);
  body->set_collision_mask(0);
  // Staged flag collision decides later whether the cell shapes stay.
  const bool later = _tiles_on && staged_build && flags_collision;
  for (const auto& r : world::flat_chunk_rects(_masks, k)) body->add_rect(r, later);
  engine::Image img = engine::Image::made(world::CHUNK_CELLS, world::CHUNK_CELLS);
  for (int cy = 0; cy < world::CHUNK_CELLS; ++cy)
    for (int cx = 0; cx < world::CHUNK_CELLS; ++cx)
      img.set_color(cx, cy, _masks.color_at(k.x * world::CHUNK_CELLS + cx, k.y * world::CHUNK_CELLS + cy));
  // The mask's colours are opaque: the picture lies under the tiles without
  // reading what is beneath it (on software GL, a screen of blending).
  bool opaque = true;
  for (int cy = 0; cy < world::CHUNK_CELLS && opaque; ++cy)
    for (int cx = 0; cx < world::CHUNK_CELLS && opaque; ++cx) opaque = (img.get_pixel(cx, cy) & 0xffu) == 0xffu;
  auto* sprite = body->add_child<engine::Sprite2D>("Flat");
  if (opaque) sprite->set_blend_mode(engine::BlendMode::Opaque);
  sprite->set_texture(engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest));
  sprite->set_centered(false);
  sprite->set_scale({float(world::CELL_PX), float(world::CELL_PX)});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  return body;
}

engine::StaticBody2D* WorldLoader::_build_chunk(ChunkKey k) {
  const uint64_t t0 = engine::clock().ticks_usec();
  engine::StaticBody2D* body = _base_chunk(k);
  _time("super", int64_t(engine::clock().ticks_usec() - t0));
  ++_builds_total;
  if (!_tiles_on) return body;
  body->set_z_index(world::TILE_Z);
  const uint64_t t1 = engine::clock().ticks_usec();
  if (objects_enabled) _place_chunk_objects(k, body);
  _time("objects", int64_t(engine::clock().ticks_usec() - t1));

  std::vector<world::ChunkStep> steps;
  auto build = std::make_shared<ChunkBuild>();
  for (size_t i = 0; i < _biomes.size(); ++i) {
    if (!_biomes[i].chunks.count(k)) continue;
    auto st = std::make_shared<TileStepState>();
    st->body = engine::make_ref(body);
    st->key = k;
    st->biome = i;
    _plan_tile_steps(steps, st, build);
  }
  if (decor_enabled) {
    steps.push_back([this, k, ref = engine::make_ref(body)] {
      if (ref) _add_decor(ref.get(), k);
      return StepAnswer::done();
    });
  }
  if (flags_collision) {
    steps.push_back([this, k, ref = engine::make_ref(body)] {
      if (ref) _apply_collision(k, ref.get());
      return StepAnswer::done();
    });
  }
  steps.push_back([this, build, ref = engine::make_ref(body)] {
    _count(build->tiled ? "chunks_tiled" : "chunks_flat");
    if (ref) ref->set_meta(world::META_BUILT, engine::Dict(int64_t(_physics_frames())));
    return StepAnswer::done();
  });
  if (staged_build) {
    _steps.add({engine::make_ref<engine::Node>(body), std::move(steps), 0, k}, _plan.last_chunk());
  } else {
    for (auto& s : steps) s();  // a tile step that would wait leaves its biome out of this build
  }
  build_us["n"] += 1;
  build_us["max_total"] = std::max(build_us["max_total"], int64_t(engine::clock().ticks_usec() - t0));
  return body;
}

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

StepAnswer WorldLoader::_begin_step(TileStepState& st) {
  Biome& b = _biomes[st.biome];
  if (b.failed) return StepAnswer::done();
  if (!_biome_request(b, st.key == _plan.last_chunk())) return b.failed ? StepAnswer::done() : StepAnswer::wait();
  const uint64_t t0 = engine::clock().ticks_usec();
  std::string bytes;
  if (!_sim_no_bin) bytes = world::read_chunk_bytes(b.name, st.key).value_or("");
  _time("read_us", int64_t(engine::clock().ticks_usec() - t0));
  ++_chunk_expected;
  st.file = world::WorldChunkFile::parse(std::move(bytes));
  if (!st.file) {
    ++_chunk_missing;
    if (_chunk_missing == 1 || _chunk_missing % 200 == 0)
      engine::log_warning(engine::format("[WorldLoaderTiles] chunk %s/%d_%d.bin ausente/inválido (%d de %d lidos)",
                                         {b.name, st.key.x, st.key.y, _chunk_missing, _chunk_expected}));
    return StepAnswer::done();
  }
  st.ok = true;
  return StepAnswer::done();
}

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
  const int first = band * world::BAND_ROWS * world::CHUNK_TILES, last = first + world::BAND_ROWS * world::CHUNK_TILES;
  for (int j = first; j < last; ++j) {
    const int tx = j % world::CHUNK_TILES, ty = j / world::CHUNK_TILES;
    const uint16_t id = st.file->id_at(li, tx, ty);
    if (ground && !st.ground_ids.empty()) st.ground_ids[size_t(j)] = id;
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
      if (st.ground == st.layers[size_t(li)]) st.ground = {};
      if (st.deco == st.layers[size_t(li)]) st.deco = {};
      layer->free();  // at once: an empty layer is never drawn
      st.layers[size_t(li)] = {};
    }
  }
  return StepAnswer::placed(placed);
}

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
  if (!lazy_atlases)
    for (auto& b : _biomes)
      while (!b.loaded && !b.failed) _biome_request(b, false);
  return !_biomes.empty();
}

bool WorldLoader::_biome_request(Biome& b, bool priority) {
  if (b.loaded) {
    b.idle = 0;
    return true;
  }
  if (b.failed) return false;
  auto it = _jobs.find(b.name);
  if (it == _jobs.end()) {
    if (lazy_atlases && !priority && !_jobs.empty()) return false;
    AtlasJob job;
    job.name = b.name;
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
    if (!loading && _slice_frame == _frame) return false;  // one slice per frame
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
  _jobs.erase(b.name);
  _time("atlas_n", 1);
  return true;
}

int64_t WorldLoader::atlas_slice_us(bool lazy, bool any_loaded, bool focus_atlas_waited_for, bool loading,
                                    bool priority) {
  if (!lazy) return std::numeric_limits<int64_t>::max();
  int64_t slice = any_loaded ? SLICE_US : SLICE_FIRST_US;
  if (focus_atlas_waited_for) slice = URGENT_BUDGET_US;
  if (loading) slice = priority ? LOADING_PRIORITY_SLICE_US : std::max(slice, LOADING_SLICE_US);
  return slice;
}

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
    if (size_t(t.id) >= job.coords.size()) {
      job.coords.resize(size_t(t.id) + 1, {0, 0});
      job.sids.resize(size_t(t.id) + 1, 0);
    }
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
    if (job.next % 8 == 0 && job.next < job.desc.tiles.size() &&
        int64_t(engine::clock().ticks_usec() - t0) > budget_us)
      return false;
  }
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

void WorldLoader::_apply_collision(ChunkKey k, engine::StaticBody2D* body) {
  auto plan = world::plan_chunk_collision(k, colliders_enabled, _dropped_px);
  const int coarse = body->get_shape_count();
  if (!plan.flags_usable) {
    for (int i = 0; i < coarse; ++i) body->set_shape_disabled(i, false);
    return;
  }
  body->clear_shapes();
  _count("flag_chunks");
  for (const auto& r : plan.merged) body->add_rect(r);
  for (const auto& r : plan.colliders) body->add_rect(r);
  _count("rects", int64_t(plan.merged.size()));
  _count("collider_rects", int64_t(plan.colliders.size()));
  _count("dropped_rects", plan.dropped);
  engine::Dict dbg = engine::Dict::array();
  for (float v : plan.debug_rects()) dbg.push_back(v);
  body->set_meta("dbg_rects", std::move(dbg));
  if (_debug_colliders && _collider_overlay) _collider_overlay->queue_redraw();
}

void WorldLoader::set_debug_colliders(bool on) {
  _debug_colliders = on;
  if (on && !_collider_overlay) _collider_overlay = engine::make_ref(add_child<world::ColliderOverlay>(&_loaded));
  if (!_collider_overlay) return;
  _collider_overlay->set_visible(on);
  _collider_overlay->queue_redraw();
}

void WorldLoader::_unhandled_key_input(engine::InputEvent& e) {
  // Not consumed: the same key opens the game menu.
  if (e.type == engine::InputType::Key && e.pressed && !e.echo && e.keycode == HudExtras::KEY_F10)
    set_debug_colliders(!_debug_colliders);
}

bool WorldLoader::urgent() const {
  auto* budget = engine::services::get<FrameBudget>();
  return (gate_enabled && !_focus_ok && !streaming_suspended) || (budget && budget->loading);
}

void WorldLoader::_run_chunk_steps() {
  const auto st = _steps.run({urgent()}, engine::services::get<FrameBudget>());
  _time("steps_us", st.us);
  build_us["step_max"] = std::max(build_us["step_max"], st.step_max);
}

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

void WorldLoader::_adapt_view() {
  float z = 1.0f;
  if (engine::Camera2D* c = get_tree() ? current_camera(*get_tree()) : nullptr) z = c->get_zoom().x;
  engine::Vector2 view = viewport_override;
  if (view.x == 0 && view.y == 0)
    if (engine::App* app = engine::App::current()) view = app->viewport().get_visible_size();
  if (_radius.tick(view_chunks, view_chunks_max, view, z)) _plan.force();
}

void WorldLoader::_refresh_debug_label() {
  if (_marker_layer && _marker_layer->visible_markers != show_markers) {
    _marker_layer->visible_markers = show_markers;
    _marker_layer->queue_redraw();
  }
  if (!_debug_label) return;
  _debug_label->set_text(world::debug_label_text(_focus_pos(), _masks, _markers.list, int(_loaded.size()),
                                                 int(_plan.queue().size())));
}

void WorldLoader::_check_biome() {
  const int b = get_biome_at(_focus_pos());
  if (b >= 0 && b != current_biome) {
    current_biome = b;
    biome_changed.emit(b);
  }
}

void WorldLoader::_build_from_queue() {
  auto* budget = engine::services::get<FrameBudget>();
  int built = 0;
  while (!_plan.queue().empty() && built < max_builds_per_frame && (!budget || budget->try_start("chunks"))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const ChunkKey k = _plan.queue().front();
    _plan.queue().pop_front();
    if (!_loaded.count(k)) _loaded[k] = engine::make_ref(_build_chunk(k));
    ++built;
    if (budget) budget->spend(t0);
  }
}

void WorldLoader::_process(double delta) {
  ++_frame;
  if (!_ready_masks) return;
  _tick += delta;
  if (_tick >= TICK) {
    _tick = 0.0;
    if (adaptive_view) _adapt_view();
    _update_streaming();
    _refresh_debug_label();
    _check_biome();
  }
  const auto mark = [this](const char* pass) {
    if (record_frame_order) frame_order.push_back(pass);
  };
  _build_from_queue();
  mark("stream");
  if (_tiles_on) _run_chunk_steps();
  mark("steps");
  _track_focus(delta);
  mark("focus");
  _run_unload();
  mark("unload");
  _release_clock += delta;
  if (_release_clock >= RELEASE_PERIOD) {
    _release_clock = 0.0;
    _gc_biomes();
    mark("release");
  }
  _run_decor();
  mark("decor");
  _anim_clock += delta;
  if (_anim_clock >= world::ANIM_TICK && !_anim_nodes.empty()) {
    _anim_clock = 0.0;
    _update_anims();
    mark("anims");
  }
}

const engine::TileSet* WorldLoader::biome_tileset(const std::string& name) const {
  for (const auto& b : _biomes)
    if (b.name == name) return b.tileset.get();
  return nullptr;
}

int WorldLoader::biome_tile_source(const std::string& name, int id) const {
  for (const auto& b : _biomes)
    if (b.name == name && id >= 0 && size_t(id) < b.sids.size()) return b.sids[size_t(id)];
  return -1;
}

bool WorldLoader::biome_failed(const std::string& name) const {
  for (const auto& b : _biomes)
    if (b.name == name) return b.failed;
  return false;
}

uint64_t WorldLoader::_physics_frames() const { return get_tree() ? get_tree()->physics_frames() : 0; }

bool WorldLoader::chunk_ready(ChunkKey k) const {
  if (!world::key_in_world(k)) return true;
  auto it = _loaded.find(k);
  if (it == _loaded.end() || !it->second || !it->second->has_meta(world::META_BUILT)) return false;
  const int64_t built = engine::as_int64(it->second->get_meta(world::META_BUILT));
  return int64_t(_physics_frames()) >= built + 2;
}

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
  if (ready < total) return double(ready) / double(total) * 0.95;
  return _decor_queue.empty() ? 1.0 : 0.97;
}

bool WorldLoader::map_data_missing() const {
  if (tiles_enabled && (!_ready_masks || !_tiles_on)) return true;
  return _chunk_expected >= 6 && _chunk_missing * 2 > _chunk_expected;
}

void WorldLoader::_track_focus(double delta) {
  const bool first = !_tracked_once;
  _tracked_once = true;
  _prev_focus = _focus_pos();
  const bool ok = streaming_suspended || !_tiles_on || area_ready(_prev_focus, 96.0f);
  if (ok) {
    _blocked = 0.0;
    if (!_focus_ok || first) focus_ready.emit();
  } else {
    const double before = _blocked;
    _blocked += delta;
    if (before <= GATE_FAILOPEN_S && _blocked > GATE_FAILOPEN_S) {
      ++_gate_timeouts;
      engine::log_warning(engine::format(
          "[WorldLoaderTiles] gate de movimento aberto por timeout (chunk do jogador não montou em %.0f s)",
          {GATE_FAILOPEN_S}));
    }
  }
  _focus_ok = ok;
  _set_veil(!ok && gate_enabled && _blocked > VEIL_AFTER_S && _blocked <= GATE_FAILOPEN_S);
}

void WorldLoader::_set_veil(bool on) {
  if (on == _veil_on) return;
  _veil_on = on;
  if (get_tree()) LoadingScreen::veil(*get_tree(), on);
}

bool WorldLoader::can_walk_world(engine::Vector2 p) {
  if (LoadingScreen::blocking()) return false;
  if (!gate_enabled || streaming_suspended || !_tiles_on || _blocked > GATE_FAILOPEN_S) return true;
  if (!area_ready(p, 64.0f)) {
    _tick = TICK;  // plan at the next frame
    return false;
  }
  return true;
}

void WorldLoader::notify_teleport(engine::Vector2 p) {
  if (_tiles_on && !streaming_suspended && p.x > -8000.0f && (p - _prev_focus).length() > LoadingScreen::LONG_TELEPORT_PX &&
      get_tree())
    LoadingScreen::begin(*get_tree(), "teleport");
  _plan.force();
  _blocked = 0.0;
  _focus_ok = false;
  if (streaming_suspended || !_tiles_on) return;
  const ChunkKey k = world::chunk_of(p);
  for (auto& b : _biomes)
    if (b.chunks.count(k)) _biome_request(b, true);
  _update_streaming();
}

}  // namespace client
