// The world loader's decor: each biome's definitions, the placements a
// chunk asks for, made a slice per frame (flat items batched, the rest as
// sprites, swaying foliage under the wind's material).
#include <algorithm>

#include "client/util/frame_budget.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "client/world/ground/world_loader_files.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

using world::ChunkKey;

namespace {

// Turns each biome's decor files into drawn items in stages. The definitions must be loaded first,
// because collecting a chunk's entries skips biomes that have none. Each chunk with entries left
// queues one job, and the decor turn works jobs from the front under a time budget. Flat items
// join one batch under the chunk body; the others become sprites under the shared objects root, so
// a holders list ties their lifetime to the chunk.
constexpr const char* FOLIAGE_SHADER = "shaders/foliage/wind_foliage";

}  // namespace


void WorldLoader::_load_decor_defs() {
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/decor_defs.json";
    auto doc = world::read_object_file(path, _prepared.get());
    if (!doc) continue;
    int skipped = 0;
    DecorBiome db;
    db.set = world::parse_decor_defs(*doc, &skipped);
    world::warn_skipped(path, skipped);
    if (!db.set.sheet.empty()) db.texture = _sheet_texture(db.set.sheet);
    _decor_defs[b.name] = std::move(db);
  }
  // Ore records from each biome's file gather in one table, which is later searched by tile.
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/ore.json";
    if (auto doc = world::read_object_file(path, _prepared.get())) {
      int skipped = 0;
      world::read_ore(*doc, _ore, &skipped);
      world::warn_skipped(path, skipped);
    }
  }
  _ensure_objects_root();
}

void WorldLoader::_add_decor(engine::StaticBody2D* body, ChunkKey k) {
  const auto res = _object_plan.reserves.find(k);
  const std::vector<engine::Rect2i>* reserves = res == _object_plan.reserves.end() ? nullptr : &res->second;
  std::vector<std::pair<std::string, world::DecorEntry>> collected;
  for (const auto& b : _biomes) {
    auto ds = _decor_defs.find(b.name);
    if (ds == _decor_defs.end()) continue;
    const std::string path = engine::format("%s/decor/%d_%d.json", {b.name, k.x, k.y});
    auto doc = world::read_object_file(path, _prepared.get());
    // Past this check, a collected entry's biome has both a definition set and a sheet texture,
    // which the decor turn uses without testing again.
    if (!doc || !ds->second.texture) continue;
    int skipped = 0;
    for (auto& e : world::parse_decor_chunk(*doc, &skipped)) {
      if (reserves) {
        auto d = ds->second.set.defs.find(e.def);
        // An entry with an unknown definition is not dropped here, as there is no size to test;
        // the decor turn skips it.
        if (d != ds->second.set.defs.end() && world::decor_cleared(d->second, e, *reserves)) {
          _dropped_px.push_back(world::dropped_rect(e.tx, e.ty, d->second.w(), d->second.h(), d->second.block));
          _count("dropped_decor");
          continue;
        }
      }
      collected.emplace_back(b.name, std::move(e));
    }
    world::warn_skipped(path, skipped);
  }
  // A chunk with nothing to place gets no batch, no holders entry and no job.
  if (collected.empty()) return;
  auto* batch = body->add_child<world::FlatBatch>("FlatDecor");
  batch->set_texture_filter(engine::TextureFilter::Nearest);
  batch->add_to_group(places::EXTERIOR_GROUP);
  batch->set_visible(!streaming_suspended);
  DecorJob job;
  job.body = engine::make_ref(body);
  job.entries = std::move(collected);
  job.holders = std::make_shared<std::vector<engine::Ref<engine::Node>>>();
  job.batch = engine::make_ref(batch);
  _holders[body] = job.holders;
  const engine::Node* key = body;
  // The sprites are not children of the body, so they would outlive it without this handler. The
  // job, the map and the handler share one list, so clearing it here empties it for all three. The
  // captured body pointer serves only as a map key.
  body->tree_exiting.connect(this, [this, key, holders = job.holders] {
    for (auto& h : *holders)
      if (h) h->queue_free();
    holders->clear();
    _holders.erase(key);
  });
  _decor_queue.push_back(std::move(job));
}

void WorldLoader::_run_decor() {
  auto* budget = engine::services::get<FrameBudget>();
  // The start time is taken anew for each job, so the limit applies per job, and the budget
  // service decides whether another may start. Without that service, the loop runs until the queue
  // is empty or a job is left unfinished.
  while (!_decor_queue.empty() && (!budget || budget->try_start(world::DECOR_ASKER))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    DecorJob& job = _decor_queue.front();
    engine::StaticBody2D* body = job.body.get();
    // Starting as true lets a job whose chunk is gone or dead be popped without making anything.
    bool done = true;
    // An unloaded chunk (hidden and marked dead, waiting to be freed) makes
    // no more decor.
    if (body && body->is_inside_tree() && !body->is_queued_for_deletion() && !body->has_meta(world::META_DEAD) &&
        _objects_root) {
      // The clock is read before each entry, so the last one may overrun the limit. If a job of
      // 500 entries stops after 120, next is 120 and the following turn resumes there.
      while (job.next < job.entries.size() &&
             int64_t(engine::clock().ticks_usec() - t0) < world::DECOR_BUDGET_US) {
        const auto& [biome, e] = job.entries[job.next++];
        const DecorBiome& db = _decor_defs[biome];
        auto d = db.set.defs.find(e.def);
        if (d == db.set.defs.end()) continue;  // a definition this biome lacks
        if (world::is_flat(d->second, e) && job.batch) {
          const auto it = world::flat_item(d->second, e, body->get_position());
          job.batch->add({db.texture, it.src, it.dest});
          _count("flat_decor");
        } else {
          _make_decor(biome, d->second, e, *job.holders);
        }
      }
      if (job.batch) job.batch->queue_redraw();
      done = job.next >= job.entries.size();
    }
    // The job reference is invalid after the pop, so nothing below may use it.
    if (done) _decor_queue.pop_front();
    const int64_t us = int64_t(engine::clock().ticks_usec() - t0);
    if (budget) budget->spend(t0);
    _time("decor_us", us);
    if (!done) break;  // this turn's time is spent
  }
}

void WorldLoader::_make_decor(const std::string& biome, const world::DecorDef& d, const world::DecorEntry& e,
                              std::vector<engine::Ref<engine::Node>>& holders) {
  const DecorBiome& db = _decor_defs[biome];
  const std::string key = engine::format("%s:%d", {biome, d.id});
  // Definition ids are looked up per biome, hence the biome in the key. A failed region leaves a
  // null slot, so the next entry of that definition tries again.
  auto& sub = _decor_cache[key];
  if (!sub) {
    const float t = float(world::ART_TILE);
    // The source rectangle is stored in art tiles: were ART_TILE 16, a src of 2, 3, 1, 2 would
    // become 32, 48, 16, 32.
    sub = engine::Texture::create_region(db.texture, engine::Rect2(d.src[0] * t, d.src[1] * t, d.src[2] * t, d.src[3] * t));
    if (!sub) return;
  }
  const world::DecorPlacement at = world::place_decor(d, e);
  auto s = std::make_unique<engine::Sprite2D>(at.name);
  s->set_texture(sub);
  s->set_centered(false);
  s->set_position(at.position);
  s->set_offset(at.offset);
  s->set_scale(at.scale);
  s->set_texture_filter(engine::TextureFilter::Nearest);
  s->set_flip_h(at.flip);
  if (at.foliage) {
    s->add_to_group("wind_foliage");
    // One material, made on first need, serves all foliage sprites, so changing a uniform on it
    // affects them together.
    if (!_foliage) {
      _foliage = engine::Material::make(FOLIAGE_SHADER);
      _foliage->set_uniform("wind_strength", 1.0f);
      _foliage->set_uniform("wind_speed", 2.0f);
      _foliage->set_uniform("wind_gust_strength", 0.6f);
    }
    s->set_material(_foliage);
  }
  if (world::is_ore(e) && d.block) {
    // Drops the tag's first four characters; the tag must be at least that long, or substr throws.
    s->set_meta("ore", engine::Dict(e.tag.substr(4)));
    // The ore is keyed by the blocked tile, not the entry's own: an entry at 10, 20 with a block
    // starting 1, 2 looks up 11, 22. A miss stores an empty object, so the meta is set either way.
    auto ore = _ore.find({e.tx + int((*d.block)[0]), e.ty + int((*d.block)[1])});
    s->set_meta("ore_info", ore != _ore.end() ? ore->second : engine::Dict::object());
    s->add_to_group("ore_nodes");
    _count("ore_nodes");
  }
  s->add_to_group(places::EXTERIOR_GROUP);
  // Sprites made while streaming is suspended start hidden, like the batch.
  s->set_visible(!streaming_suspended);
  _count("decor");
  // Each sprite must be recorded here, or the chunk's exit handler could not free it.
  holders.push_back(engine::make_ref<engine::Node>(_objects_root->add_child(std::move(s))));
}

}  // namespace client
