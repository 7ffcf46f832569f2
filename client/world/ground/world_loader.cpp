/*
 * Streams the world in chunks around a focus point and drives the work of each frame. Entering the
 * tree reads the masks first, then the tile index and the data that depends on it, and leaves the
 * hero's placement to a deferred call. After that _process replans at intervals, builds queued
 * chunks as flat coloured bodies, and refines them through steps that add tiles, decor and
 * collision. _plan holds what is wanted, _loaded what exists and _steps what is unfinished, so
 * building and unloading must keep the three in agreement.
 */
#include "client/world/ground/world_loader.h"

#include <algorithm>
#include <cmath>

#include "client/util/current_camera.h"
#include "client/util/frame_budget.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/environment.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"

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

// Unlike apply_switch, only the exact value "1" counts as on here.
bool sim_switch(const char* name) { return engine::env_str(name).value_or("") == "1"; }

}  // namespace

WorldLoader::WorldLoader() : engine::Node2D("WorldLoader") {
  // The counters start at zero so that each of these keys exists even if its event never happens.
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

// The hero comes first, then the current camera's screen centre, then the capital's position, so
// streaming has a focus even with neither hero nor camera.
engine::Vector2 WorldLoader::_focus_pos() const {
  if (engine::Node2D* p = get_player()) return p->get_global_position();
  if (engine::Camera2D* c = get_tree() ? current_camera(*get_tree()) : nullptr) return c->get_screen_center_position();
  return _markers.capital_px;
}

void WorldLoader::use_prepared(world::PreparedWorldData data) {
  // Data handed over after the first entering is ignored, because _enter_tree has already done its
  // reading by then.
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
  // A second entering renews the group and the services above, but loads nothing again.
  if (_started) return;
  _started = true;
  set_process_unhandled_key_input(true);
  // What was prepared serves this entering only.
  struct Drop {
    std::unique_ptr<world::PreparedWorldData>& p;
    // This runs on every return below, including the early one for missing masks. The deferred
    // hero placement comes later and cannot count on the prepared data.
    ~Drop() { p.reset(); }
  } drop{_prepared};
  if (!skeleton_override.empty() &&
      world::prepared_exists(_prepared.get(), std::string(LEVEL_DIR) + skeleton_override))
    skeleton_file = skeleton_override;
  // The folder is judged by its terrain.png alone. This choice and the skeleton's must be settled
  // before _start_base, which builds its paths from both.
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
    // The simulation switch skips the index load altogether. With _tiles_on false the chunks stay
    // flat, and the objects, decor, props, gates, animations and interiors are not loaded.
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
  // Until this is set, _process does nothing but count frames.
  _ready_masks = true;
  _chunks = add_child<engine::Node2D>("Chunks");
  const engine::Dict sk = world::prepared_level_file(_prepared.get(), std::string(LEVEL_DIR) + skeleton_file);
  // Without a skeleton the world data file is not read at all, and the markers are made from two
  // empty inputs.
  const engine::Dict wd = sk.empty() ? engine::Dict::object()
                                     : world::prepared_level_file(_prepared.get(),
                                                                  std::string(LEVEL_DIR) + world_data_file);
  _markers = world::read_markers(sk, wd);
  // The layer is given the address of _markers.list, so _markers has to be filled first and must
  // stay in place while the layer uses it.
  _marker_layer = engine::make_ref(add_child<world::MarkerLayer>(&_markers.list));
  _marker_layer->visible_markers = show_markers;
  _marker_layer->queue_redraw();
  if (debug_overlay) _add_debug_label();
  _plan.radius = view_chunks;
  // The loader may be gone by the time the deferred call runs, hence the reference and its test
  // instead of a bare this.
  engine::call_deferred([ref = engine::make_ref(this)] {
    if (!ref) return;
    ref->_place_hero();
  });
}

void WorldLoader::_load_interiors() {
  if (!make_places || _places_made) return;
  // Set before the callback, so that a call back into this method cannot make the places twice.
  _places_made = true;
  make_places(*this);
}

void WorldLoader::_exit_tree() {
  // The registration is withdrawn only if it is still this loader's; another loader installed
  // since then keeps its own.
  if (engine::services::has<WorldLoader>() && engine::services::get<WorldLoader>() == this)
    engine::services::install<WorldLoader>(nullptr);
  for (auto& [name, job] : _jobs) {
    // Tasks still running are waited for, and their results are taken over before the loader
    // leaves the tree.
    if (job.task.is_valid() && !job.waited) {
      job.task.wait();
      _take_result(job);
    }
  }
}

void WorldLoader::_place_hero() {
  engine::Node2D* hero = get_player();
  if (!hero) {
    // Nothing is planned on this path; the first tick of _process does it from the fallback focus.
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
  // Planning follows the move, so the queue is centred on the capital. The front chunk is then
  // built at once without asking the frame budget, and the others wait for _build_from_queue.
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
  // The plan compares the wanted chunks with those already built. After a new plan the pending
  // steps are sorted again around the chunk now in focus.
  if (res.planned) _steps.sort(_plan.last_chunk());
  for (ChunkKey k : res.dropped) {
    auto it = _loaded.find(k);
    if (it == _loaded.end()) continue;
    // The body is taken out before its entry is erased, since the iterator is invalid afterwards.
    // A dropped chunk with no entry is simply passed over.
    engine::StaticBody2D* body = it->second.get();
    _loaded.erase(it);
    _unload_chunk(k, body);
  }
}

engine::StaticBody2D* WorldLoader::_base_chunk(ChunkKey k) {
  auto* body = _chunks->add_child<engine::StaticBody2D>(engine::format("Chunk_%d_%d", {k.x, k.y}));
  // Chunk (3, 5) stands at (6144, 10240). Shapes and sprite are placed relative to this corner.
  body->set_position({float(k.x * world::CHUNK_PX), float(k.y * world::CHUNK_PX)});
  body->set_collision_layer(1);
  body->set_collision_mask(0);
  // Staged flag collision decides later whether the cell shapes stay.
  const bool later = _tiles_on && staged_build && flags_collision;
  // When later is true, _apply_collision either enables these coarse shapes or clears them in
  // favour of finer ones.
  for (const auto& r : world::flat_chunk_rects(_masks, k)) body->add_rect(r, later);
  // One pixel stands for one cell: 8 pixels scaled by 256 cover the chunk's 2048. Nearest
  // filtering keeps the cell edges sharp at that scale.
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
  // Without tiles the flat body is the finished chunk: it gets no steps and does not enter the "n"
  // and "max_total" figures.
  if (!_tiles_on) return body;
  body->set_z_index(world::TILE_Z);
  const uint64_t t1 = engine::clock().ticks_usec();
  if (objects_enabled) _place_chunk_objects(k, body);
  _time("objects", int64_t(engine::clock().ticks_usec() - t1));

  // Steps are queued in the order they must run: tiles by biome, decor, collision, then the
  // closing one. Each holds a reference to the body and tests it, because the chunk may be
  // unloaded before its turn.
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
  // This step has to stay last. It reads build->tiled, which is shared with the tile steps, and
  // stamps the body with the physics frame in which the chunk was completed.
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
  // With staged_build the steps have only been queued by now, so this maximum leaves out their
  // time; otherwise it includes them.
  build_us["max_total"] = std::max(build_us["max_total"], int64_t(engine::clock().ticks_usec() - t0));
  return body;
}

void WorldLoader::_apply_collision(ChunkKey k, engine::StaticBody2D* body) {
  auto plan = world::plan_chunk_collision(k, colliders_enabled, _dropped_px);
  const int coarse = body->get_shape_count();
  // Without usable flags the coarse cell shapes become the chunk's final collision, so those that
  // were held back are enabled.
  if (!plan.flags_usable) {
    for (int i = 0; i < coarse; ++i) body->set_shape_disabled(i, false);
    return;
  }
  // The coarse shapes go before the fine ones are added. Left in place, they would still block
  // whole 256-pixel cells; cleared later, they would take the new rectangles with them.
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

bool WorldLoader::urgent() const {
  // Work is urgent while the gate still waits for the focus area, unless streaming is suspended,
  // or while the budget reports loading. Without a budget service only the first condition counts.
  auto* budget = engine::services::get<FrameBudget>();
  return (gate_enabled && !_focus_ok && !streaming_suspended) || (budget && budget->loading);
}

void WorldLoader::_run_chunk_steps() {
  const auto st = _steps.run({urgent()}, engine::services::get<FrameBudget>());
  _time("steps_us", st.us);
  build_us["step_max"] = std::max(build_us["step_max"], st.step_max);
}

void WorldLoader::_adapt_view() {
  // No camera means zoom 1, and an override of (0, 0) means the application's visible size.
  // _process calls this just before _update_streaming, so a forced plan is taken up in the same
  // tick.
  float z = 1.0f;
  if (engine::Camera2D* c = get_tree() ? current_camera(*get_tree()) : nullptr) z = c->get_zoom().x;
  engine::Vector2 view = viewport_override;
  if (view.x == 0 && view.y == 0)
    if (engine::App* app = engine::App::current()) view = app->viewport().get_visible_size();
  if (_radius.tick(view_chunks, view_chunks_max, view, z)) _plan.force();
}

void WorldLoader::_check_biome() {
  const int b = get_biome_at(_focus_pos());
  // A negative biome, as outside the masks, keeps the last one and sends no signal. The field is
  // set before the signal, so listeners already read the new value.
  if (b >= 0 && b != current_biome) {
    current_biome = b;
    biome_changed.emit(b);
  }
}

void WorldLoader::_build_from_queue() {
  auto* budget = engine::services::get<FrameBudget>();
  int built = 0;
  // The budget is asked last, so it is approached only when a chunk is waiting and the frame's
  // limit is not reached. With no budget service that limit alone applies.
  while (!_plan.queue().empty() && built < max_builds_per_frame && (!budget || budget->try_start("chunks"))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const ChunkKey k = _plan.queue().front();
    _plan.queue().pop_front();
    if (!_loaded.count(k)) _loaded[k] = engine::make_ref(_build_chunk(k));
    // A key that turns out to be loaded already still counts towards the frame's limit.
    ++built;
    if (budget) budget->spend(t0);
  }
}

void WorldLoader::_process(double delta) {
  ++_frame;
  if (!_ready_masks) return;
  _tick += delta;
  if (_tick >= TICK) {
    // The clock is reset, not reduced by TICK, so a long frame causes one replanning and not
    // several in a row.
    _tick = 0.0;
    if (adaptive_view) _adapt_view();
    _update_streaming();
    _refresh_debug_label();
    _check_biome();
  }
  const auto mark = [this](const char* pass) {
    if (record_frame_order) frame_order.push_back(pass);
  };
  // Building comes before the steps, so a chunk made in this frame can have its first steps run in
  // the same frame.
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
  // The clock keeps growing while there are no animation nodes, so the first ones to appear may be
  // updated without waiting a full interval.
  if (_anim_clock >= world::ANIM_TICK && !_anim_nodes.empty()) {
    _anim_clock = 0.0;
    _update_anims();
    mark("anims");
  }
}

// Outside a tree there is no frame count to read, and the answer is 0.
uint64_t WorldLoader::_physics_frames() const { return get_tree() ? get_tree()->physics_frames() : 0; }

}  // namespace client
