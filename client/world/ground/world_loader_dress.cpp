// The world loader's placed world: objects, decor, props, gates, caves,
// statues and animations, the outdoor world's visibility and the staged
// unloading of chunk bodies.
#include <algorithm>
#include <cmath>

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "client/util/frame_budget.h"
#include "client/world/ground/res_image.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprite_frames.h"
#include "engine/render/texture.h"

namespace client {

using world::ChunkKey;

namespace {

constexpr const char* FOLIAGE_SHADER = "shaders/foliage/wind_foliage";

// A record file that is a JSON object, else nothing (silently); from what
// was prepared while the loader enters.
std::optional<engine::Dict> read_object_file(const std::string& rel_to_tiles,
                                             const world::PreparedWorldData* prepared) {
  auto d = world::prepared_tiles_json(prepared, rel_to_tiles);
  if (!d || !d->is_object()) return std::nullopt;
  return d;
}

void warn_skipped(const std::string& file, int skipped) {
  if (skipped > 0)
    engine::log_warning(
        engine::format("[WorldLoaderTiles] %s: %d registro(s) malformado(s) ignorado(s)", {file, skipped}));
}

std::map<std::string, std::string> sheet_table(const engine::Dict& file) {
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : engine::dict_ref(file, "sheets").items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

engine::Sprite2D* make_sprite(engine::Node* parent, const std::string& name, std::shared_ptr<engine::Texture> tex) {
  auto* s = parent->add_child<engine::Sprite2D>(name);
  s->set_texture(std::move(tex));
  s->set_centered(false);
  s->set_scale({world::ART_SCALE, world::ART_SCALE});
  s->set_texture_filter(engine::TextureFilter::Nearest);
  return s;
}

std::unique_ptr<engine::Sprite2D> new_sprite(const std::string& name, std::shared_ptr<engine::Texture> tex) {
  auto s = std::make_unique<engine::Sprite2D>(name);
  s->set_texture(std::move(tex));
  s->set_centered(false);
  s->set_scale({world::ART_SCALE, world::ART_SCALE});
  s->set_texture_filter(engine::TextureFilter::Nearest);
  return s;
}

}  // namespace

engine::Node* WorldLoader::_ensure_objects_root() {
  if (_objects_root) return _objects_root.get();
  auto* parent = dynamic_cast<engine::CanvasItem*>(get_parent());
  if (ysort_with_parent && parent && parent->is_y_sort_enabled() && get_position() == engine::Vector2()) {
    _objects_root = engine::make_ref<engine::Node>(parent);
  } else {
    auto* o = add_child<engine::Node2D>("Objects");
    o->set_y_sort_enabled(true);
    _objects_root = engine::make_ref<engine::Node>(o);
  }
  return _objects_root.get();
}

void WorldLoader::_add_holder(std::unique_ptr<engine::Node2D> holder) {
  holder->add_to_group(places::EXTERIOR_GROUP);
  holder->set_visible(!streaming_suspended);
  _ensure_objects_root();
  // Holders handed over while a place enters the tree join after.
  auto box = std::make_shared<std::unique_ptr<engine::Node2D>>(std::move(holder));
  engine::call_deferred([ref = _objects_root, box] {
    if (ref && *box) ref->add_child(std::move(*box));
  });
}

std::shared_ptr<engine::Texture> WorldLoader::_sheet_texture(const std::string& path) {
  auto it = _sheets.find(path);
  if (it != _sheets.end()) return it->second;
  std::shared_ptr<engine::Texture> tex;
  if (auto img = ResImage::load_image(path); img && !img->empty())
    tex = engine::Texture::create_from_image(std::move(*img), engine::TextureFilter::Nearest);
  if (!tex) engine::log_warning(engine::format("[WorldLoaderTiles] planilha %s não carregou", {path}));
  _sheets[path] = tex;
  return tex;
}

// ---- objects

void WorldLoader::_load_objects() {
  _ensure_objects_root();
  std::vector<world::CollectedObject> collected;
  std::set<std::string> layout_villages;
  std::vector<world::ObjectRecord> layout_buildings;
  if (objects_from_layouts) {
    const engine::Dict doc = world::read_level_file(std::string(LEVEL_DIR) + layouts_file);
    for (const auto& [vid, v] : engine::dict_ref(doc, "villages").items()) {
      layout_villages.insert(vid);
      for (const auto& b : engine::array_ref(v, "buildings")) {
        if (!b.is_object() || !engine::has(b, "sheet")) continue;
        engine::Dict rec = b;
        rec["id"] = engine::get_str(b, "sprite", engine::get_str(b, "id", "obj"));
        rec.erase("village");
        rec.erase("block");
        rec.erase("flip");
        if (auto o = world::read_object(rec)) layout_buildings.push_back(*o);
      }
    }
  }
  for (const auto& b : _biomes) {
    if (b.objects.empty()) continue;
    auto doc = read_object_file(b.objects, _prepared.get());
    if (!doc) continue;
    auto table = sheet_table(*doc);
    for (const auto& [k, v] : table) _combined_sheets.emplace(k, v);
    const int ti = int(_sheet_tables.size());
    _sheet_tables.push_back(std::move(table));
    int skipped = 0;
    for (const auto& r : engine::array_ref(*doc, "objects")) {
      auto o = world::read_object(r);
      if (!o) {
        ++skipped;
        continue;
      }
      if (layout_villages.count(o->village)) continue;
      collected.push_back({std::move(*o), ti});
    }
    warn_skipped(b.objects, skipped);
  }
  _object_plan = world::plan_objects(collected);
  _dropped_px.insert(_dropped_px.end(), _object_plan.dropped.begin(), _object_plan.dropped.end());
  _pads.insert(_pads.end(), _object_plan.pads.begin(), _object_plan.pads.end());
  _count("dropped", int64_t(_object_plan.dropped.size()));
  for (const auto& o : layout_buildings) _add_object(o, _combined_sheets);
}

void WorldLoader::_place_chunk_objects(ChunkKey k, engine::StaticBody2D* body) {
  auto it = _object_plan.by_chunk.find(k);
  if (it == _object_plan.by_chunk.end()) return;
  std::vector<engine::Ref<engine::Node2D>> made;
  for (const auto& c : it->second) {
    const auto& table = c.table == world::COMBINED || c.table >= int(_sheet_tables.size())
                            ? _combined_sheets
                            : _sheet_tables[size_t(c.table)];
    for (engine::Node2D* n : _add_object(c.rec, table)) made.push_back(engine::make_ref(n));
  }
  // The chunk's objects go with its body.
  auto shared = std::make_shared<std::vector<engine::Ref<engine::Node2D>>>(std::move(made));
  body->tree_exiting.connect(this, [shared] {
    for (auto& n : *shared)
      if (n) n->queue_free();
    shared->clear();
  });
}

std::vector<engine::Node2D*> WorldLoader::_add_object(const world::ObjectRecord& o,
                                                      const std::map<std::string, std::string>& sheets) {
  std::vector<engine::Node2D*> out;
  const world::ObjectPlacement at = world::place_object(o);
  std::shared_ptr<engine::Texture> tex;
  bool whole = false;
  if (world::variant_village(o.village)) {
    const std::string_view letter = world::stall_variant(o.id);
    if (!letter.empty()) {
      const std::string path =
          engine::format("%sstall_%s_%s.png", {world::BIOME_PROPS_DIR, o.village, std::string(letter)});
      if (engine::vfs::exists(path)) tex = _sheet_texture(path);
      whole = tex != nullptr;
    }
  }
  if (!tex) {
    auto s = sheets.find(o.sheet);
    if (s != sheets.end()) tex = _sheet_texture(s->second);
  }
  if (!tex) return out;
  auto sprite = new_sprite(o.id, tex);
  if (!whole) {
    sprite->set_region_enabled(true);
    sprite->set_region_rect(at.region);
  }
  sprite->set_offset(at.offset);
  sprite->set_flip_h(o.flip);
  if (o.id == "wild.desert_gate") {
    const std::string path = std::string(world::BIOME_PROPS_DIR) + "desert_gate_base.png";
    if (engine::vfs::exists(path)) {
      if (auto base = _sheet_texture(path)) {
        auto g = new_sprite("gate_base", base);
        const engine::Vector2 size = base->size();
        g->set_offset({-(size.x - float(o.w()) * world::ART_TILE) / 2.0f, -size.y});
        g->set_position(at.base + engine::Vector2{0, 18});
        g->set_z_index(-5);
        out.push_back(g.get());
        _add_holder(std::move(g));
      }
    }
  }
  if (world::is_light(o.id)) {
    auto holder = std::make_unique<engine::Node2D>(o.id);
    holder->set_position(at.sort_point);
    holder->set_meta("prop_id", engine::Dict(o.id));
    holder->add_to_group(world::LIGHT_GROUP);
    holder->add_child(std::move(sprite));
    out.push_back(holder.get());
    _add_holder(std::move(holder));
  } else {
    sprite->set_position(at.sort_point);
    out.push_back(sprite.get());
    _add_holder(std::move(sprite));
  }
  return out;
}

// ---- decor

void WorldLoader::_load_decor_defs() {
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/decor_defs.json";
    auto doc = read_object_file(path, _prepared.get());
    if (!doc) continue;
    int skipped = 0;
    DecorBiome db;
    db.set = world::parse_decor_defs(*doc, &skipped);
    warn_skipped(path, skipped);
    if (!db.set.sheet.empty()) db.texture = _sheet_texture(db.set.sheet);
    _decor_defs[b.name] = std::move(db);
  }
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/ore.json";
    if (auto doc = read_object_file(path, _prepared.get())) {
      int skipped = 0;
      world::read_ore(*doc, _ore, &skipped);
      warn_skipped(path, skipped);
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
    auto doc = read_object_file(path, _prepared.get());
    if (!doc || !ds->second.texture) continue;
    int skipped = 0;
    for (auto& e : world::parse_decor_chunk(*doc, &skipped)) {
      if (reserves) {
        auto d = ds->second.set.defs.find(e.def);
        if (d != ds->second.set.defs.end() && world::decor_cleared(d->second, e, *reserves)) {
          _dropped_px.push_back(world::dropped_rect(e.tx, e.ty, d->second.w(), d->second.h(), d->second.block));
          _count("dropped_decor");
          continue;
        }
      }
      collected.emplace_back(b.name, std::move(e));
    }
    warn_skipped(path, skipped);
  }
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
  while (!_decor_queue.empty() && (!budget || budget->try_start(world::DECOR_ASKER))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    DecorJob& job = _decor_queue.front();
    engine::StaticBody2D* body = job.body.get();
    bool done = true;
    // An unloaded chunk (hidden and marked dead, waiting to be freed) makes
    // no more decor.
    if (body && body->is_inside_tree() && !body->is_queued_for_deletion() && !body->has_meta(world::META_DEAD) &&
        _objects_root) {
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
  auto& sub = _decor_cache[key];
  if (!sub) {
    const float t = float(world::ART_TILE);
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
    if (!_foliage) {
      _foliage = engine::Material::make(FOLIAGE_SHADER);
      _foliage->set_uniform("wind_strength", 1.0f);
      _foliage->set_uniform("wind_speed", 2.0f);
      _foliage->set_uniform("wind_gust_strength", 0.6f);
    }
    s->set_material(_foliage);
  }
  if (world::is_ore(e) && d.block) {
    s->set_meta("ore", engine::Dict(e.tag.substr(4)));
    auto ore = _ore.find({e.tx + int((*d.block)[0]), e.ty + int((*d.block)[1])});
    s->set_meta("ore_info", ore != _ore.end() ? ore->second : engine::Dict::object());
    s->add_to_group("ore_nodes");
    _count("ore_nodes");
  }
  s->add_to_group(places::EXTERIOR_GROUP);
  s->set_visible(!streaming_suspended);
  _count("decor");
  holders.push_back(engine::make_ref<engine::Node>(_objects_root->add_child(std::move(s))));
}

// ---- props, caves and statues

void WorldLoader::_load_props() {
  _ensure_objects_root();
  if (auto d = read_object_file("caves.json", _prepared.get())) _caves = engine::get_array(*d, "caves");
  if (auto d = read_object_file("signs.json", _prepared.get())) _signs = engine::get_array(*d, "signs");
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/props.json";
    auto doc = read_object_file(path, _prepared.get());
    if (!doc) continue;
    for (const auto& w : engine::array_ref(*doc, "waterfalls")) _waterfalls.push_back(w);
    const auto sheets = sheet_table(*doc);
    int skipped = 0;
    for (const auto& r : engine::array_ref(*doc, "props")) {
      auto p = world::parse_prop(r);
      if (!p) {
        ++skipped;
        continue;
      }
      auto s = sheets.find(p->sheet);
      auto tex = s == sheets.end() ? nullptr : _sheet_texture(s->second);
      if (!tex) continue;
      auto holder = std::make_unique<engine::Node2D>(p->node_name());
      holder->set_position(p->holder_position());
      auto* sprite = make_sprite(holder.get(), "Sprite", tex);
      sprite->set_region_enabled(true);
      sprite->set_region_rect(engine::Rect2(p->src_px[0], p->src_px[1], p->src_px[2], p->src_px[3]));
      sprite->set_offset({0, -p->src_px[3]});
      holder->set_meta("kind", engine::Dict(p->kind));
      if (p->kind == "shadow") {
        holder->set_z_index(world::TILE_Z + 5);
      } else if (p->kind == "cave_entrance") {
        holder->add_to_group("cave_entrances");
        holder->set_meta("cave_id", engine::Dict(p->id));
        holder->set_meta("level", engine::Dict(int64_t(p->level)));
        holder->set_meta("entrance", engine::Dict::array({(*p->entrance)[0], (*p->entrance)[1]}));
        _add_cave_trigger(p->id, p->level, *p->entrance);
        _count("caves");
      } else if (p->kind == "sign") {
        holder->add_to_group("signs");
        holder->set_meta("text", engine::Dict(p->text));
        holder->set_meta("sign_name", engine::Dict(p->name));
        _count("signs");
      } else if (p->kind == "statue") {
        holder->add_to_group("statues");
        holder->set_meta("village", engine::Dict(p->village));
        if (world::variant_village(p->village)) {
          const std::string vpath = engine::format("%sstatue_%s.png", {world::BIOME_PROPS_DIR, p->village});
          if (engine::vfs::exists(vpath))
            if (auto vt = _sheet_texture(vpath)) {
              sprite->set_texture(vt);
              sprite->set_region_enabled(false);
              sprite->set_offset({0, -vt->size().y});
            }
        }
        _setup_statue_interaction(holder.get(), *p);
        _statues.emplace_back(holder.get());
      }
      _add_holder(std::move(holder));
      _count("props");
    }
    warn_skipped(path, skipped);
  }
}

std::vector<engine::Node2D*> WorldLoader::statues() const {
  std::vector<engine::Node2D*> out;
  for (const auto& s : _statues)
    if (engine::Node2D* n = s.get(); n && n->is_inside_tree()) out.push_back(n);
  return out;
}

engine::Node* WorldLoader::_find_player() const {
  if (engine::Node* p = get_player()) return p;
  return get_tree() ? local_hero() : nullptr;
}

bool WorldLoader::_is_player(engine::Node* n) const {
  return n && (n == get_player() || n->is_in_group("player"));
}

void WorldLoader::_add_cave_trigger(const std::string& cave_id, int level, std::array<int, 2> tile) {
  auto* area = add_child<engine::Area2D>("CaveTrigger_" + cave_id);
  area->set_collision_layer(0);
  area->set_collision_mask(1 | 2);
  area->set_position({float(tile[0] * world::TILE_PX + 16), float(tile[1] * world::TILE_PX + 16)});
  area->add_rect(engine::Rect2(-16, -16, 32, 32));
  area->body_entered.connect(this, [this, cave_id, level](engine::Node* body) {
    if (_is_player(body)) cave_entered.emit(cave_id, level);
  });
}

void WorldLoader::_setup_statue_interaction(engine::Node2D* holder, const world::PropRecord& rec) {
  auto* area = holder->add_child<engine::Area2D>("StatueInteractArea");
  area->set_collision_layer(1 | 2);
  area->set_collision_mask(1 | 2);
  area->set_input_pickable(true);
  const float h = rec.src_px[3];
  area->add_rect(engine::Rect2(32 - 48, -h / 2 - 55, 96, 110));
  const std::string village = rec.village.empty() ? "capital" : rec.village;
  engine::Node2D* const owner = holder;
  area->input_event.connect(this, [this, owner, village](engine::InputEvent* e, engine::Vector2) {
    _on_statue_click(owner, village, e);
  });
  area->body_entered.connect(this, [this](engine::Node* body) {
    if (!_is_player(body)) return;
    if (auto* hud = engine::services::get<HUDManager>()) hud->show_interaction("Estátua Sagrada", "Sintonizar Alma");
  });
  area->body_exited.connect(this, [this](engine::Node* body) {
    if (!_is_player(body)) return;
    if (auto* hud = engine::services::get<HUDManager>()) hud->hide_interaction();
  });
}

void WorldLoader::_on_statue_click(engine::Node2D* holder, const std::string& village, engine::InputEvent* e) {
  if (!e || !e->is_mouse_press(engine::MOUSE_LEFT)) return;
  auto* player = dynamic_cast<engine::Node2D*>(_find_player());
  if (!player) return;
  if (player->get_global_position().distance_to(holder->get_global_position()) <= 220.0f) {
    statue_interacted.emit(village, holder);
    e->accept();
  } else if (auto* hud = engine::services::get<HUDManager>()) {
    hud->notify("Aproxime-se da estátua sagrada para interagir", Palette::TEXT_DIM);
  }
}

// ---- gates and animations

void WorldLoader::_load_gates() {
  if (auto d = read_object_file("gates.json", _prepared.get())) {
    _gates = engine::get_array(*d, "gates");
    tile_stats["gates"] = int64_t(_gates.size());
  }
  _gates_node = engine::make_ref(add_child<world::GatesNode>(&_gates, &show_markers));
  _gates_node->queue_redraw();
}

std::shared_ptr<engine::SpriteFrames> WorldLoader::_anim_sprite_frames(const std::string& id, const world::AnimDef& d) {
  auto it = _anim_frames.find(id);
  if (it != _anim_frames.end()) return it->second;
  std::shared_ptr<engine::SpriteFrames> frames;
  if (auto sheet = _sheet_texture(d.sheet)) {
    frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("a");
    frames->set_animation_speed("a", world::anim_fps(d));
    frames->set_animation_loop("a", d.loop);
    const auto durations = world::anim_durations(d);
    for (int i = 0; i < d.frames; ++i)
      frames->add_frame("a",
                        engine::Texture::create_region(sheet, engine::Rect2(float(i * d.w), 0, float(d.w), float(d.h))),
                        durations[size_t(i)]);
  }
  _anim_frames[id] = frames;
  return frames;
}

void WorldLoader::_load_anims() {
  _ensure_objects_root();
  const auto defs_doc = world::prepared_level_file(_prepared.get(), std::string(world::ANIM_DIR) + "anim_defs.json");
  if (!defs_doc.is_object()) return;
  std::map<std::string, world::AnimDef> defs;
  for (const auto& [id, v] : engine::dict_ref(defs_doc, "defs").items())
    if (auto d = world::parse_anim_def(v)) defs[id] = *d;
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/anim.json";
    auto doc = read_object_file(path, _prepared.get());
    if (!doc) continue;
    world::BaseLines lines;
    if (!b.objects.empty())
      if (auto od = read_object_file(b.objects, _prepared.get())) lines = world::base_lines(*od);
    int skipped = 0;
    for (const auto& r : engine::array_ref(*doc, "instances")) {
      auto a = world::parse_anim_instance(r);
      if (!a) {
        ++skipped;
        continue;
      }
      auto d = defs.find(a->anim);
      if (d == defs.end()) continue;
      auto frames = _anim_sprite_frames(a->anim, d->second);
      if (!frames) continue;
      const float base = world::anim_base_line(*a, d->second, lines);
      auto sprite = std::make_unique<engine::AnimatedSprite2D>("Anim");
      sprite->set_sprite_frames(frames);
      sprite->set_animation("a");
      sprite->set_centered(false);
      sprite->set_position(engine::Vector2{0, a->pos_px[1] - base} * world::ART_SCALE);
      sprite->set_scale({world::ART_SCALE, world::ART_SCALE});
      sprite->set_flip_h(a->flip);
      sprite->set_texture_filter(engine::TextureFilter::Nearest);
      sprite->set_visible(false);
      sprite->set_meta("door", engine::Dict(a->door));
      sprite->set_meta("size", engine::Dict::array({d->second.w * 2, d->second.h * 2}));
      std::string hname = "anim_" + a->anim;
      std::replace(hname.begin(), hname.end(), '#', '_');
      auto holder = std::make_unique<engine::Node2D>(hname);
      holder->set_position(engine::Vector2{a->pos_px[0], base} * world::ART_SCALE);
      auto* s = holder->add_child(std::move(sprite));
      if (a->door) {
        engine::AnimatedSprite2D* const door = s;
        s->animation_finished.connect(s, [door] {
          door->stop();
          door->set_frame(0);
        });
      }
      _anim_nodes.push_back(engine::make_ref(s));
      _add_holder(std::move(holder));
      _count("anims");
    }
    warn_skipped(path, skipped);
  }
}

void WorldLoader::_update_anims() {
  const engine::Vector2 f = _focus_pos();
  for (auto& ref : _anim_nodes) {
    engine::AnimatedSprite2D* s = ref.get();
    if (!s) continue;
    const engine::Dict size = s->get_meta("size", engine::Dict::array({0, 0}));
    const engine::Vector2 sz{float(engine::as_float(size[0])), float(engine::as_float(size[1]))};
    const engine::Rect2 r(s->get_global_position(), sz);
    const float dist = world::anim_distance(f, r);
    if (dist > world::ANIM_RADIUS) {
      if (s->is_visible()) {
        s->set_visible(false);
        s->stop();
      }
      continue;
    }
    s->set_visible(true);
    const bool door = s->get_meta("door", engine::Dict(false)) == engine::Dict(true);
    if (door) {
      if (!s->is_playing() && world::door_distance(f, r) < world::DOOR_RADIUS) {
        s->set_frame(0);
        s->play("a");
      }
    } else if (!s->is_playing()) {
      s->play("a");
    }
  }
}

// ---- the outdoor world's visibility and unloading

void WorldLoader::set_exterior_visible(bool v) {
  streaming_suspended = !v;
  if (_chunks) _chunks->set_visible(v);
  if (_marker_layer) _marker_layer->set_visible(v);
  if (_gates_node) _gates_node->set_visible(v);
  if (get_tree())
    for (engine::Node* n : get_tree()->get_nodes_in_group(places::EXTERIOR_GROUP))
      if (auto* ci = dynamic_cast<engine::CanvasItem*>(n)) ci->set_visible(v);
  if (v) {
    _plan.force();  // the focus chunk is forgotten
    _update_streaming();
  }
}

void WorldLoader::_unload_chunk(ChunkKey, engine::StaticBody2D* body) {
  if (!body) return;
  body->set_meta(world::META_DEAD, engine::Dict(true));  // its waiting steps are dropped
  if (!staged_build) {
    body->queue_free();
    return;
  }
  body->set_visible(false);
  _free_queue.push_back(engine::make_ref(body));
}

void WorldLoader::_run_unload() {
  const uint64_t t0 = engine::clock().ticks_usec();
  // Every pass frees at least one node, so a slow frame cannot stall the queue.
  bool freed = false;
  const auto spent = [&] { return freed && int64_t(engine::clock().ticks_usec() - t0) >= world::FREE_BUDGET_US; };
  while (!_free_queue.empty() && !spent()) {
    engine::StaticBody2D* body = _free_queue.front().get();
    if (!body) {
      _free_queue.pop_front();
      continue;
    }
    auto h = _holders.find(body);
    if (h != _holders.end()) {
      auto& list = *h->second;
      while (!list.empty() && !spent()) {
        if (engine::Node* n = list.back().get()) {
          n->free();
          freed = true;
        }
        list.pop_back();
      }
      if (!list.empty()) break;
    }
    bool left = false;
    for (int i = body->get_child_count() - 1; i >= 0; --i) {
      if (spent()) {
        left = true;
        break;
      }
      body->get_child(i)->free();
      freed = true;
    }
    if (left) break;
    _free_queue.pop_front();
    body->queue_free();
    freed = true;
  }
  _time("free_us", int64_t(engine::clock().ticks_usec() - t0));
}

}  // namespace client
