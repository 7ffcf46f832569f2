// The world loader's placed world: the objects of each biome (decor in
// world_loader_decor.cpp, props, gates and animations in
// world_loader_props.cpp), the outdoor world's visibility and the staged
// unloading of chunk bodies.
#include <algorithm>
#include <cmath>

#include "client/util/frame_budget.h"
#include "client/world/ground/res_image.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "client/world/ground/world_loader_files.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

using world::ChunkKey;

namespace {

// The offset set later counts from the picture's top left corner, because centring is off.
std::unique_ptr<engine::Sprite2D> new_sprite(const std::string& name, std::shared_ptr<engine::Texture> tex) {
  auto s = std::make_unique<engine::Sprite2D>(name);
  s->set_texture(std::move(tex));
  s->set_centered(false);
  s->set_scale({world::ART_SCALE, world::ART_SCALE});
  s->set_texture_filter(engine::TextureFilter::Nearest);
  return s;
}

}  // namespace

// Picks the node that holders join. Using the parent lets objects sort by depth among the parent's
// other children; this needs a parent that sorts by y and a loader at the parent's origin, so that
// a position means the same in both. Otherwise the loader makes its own sorted node.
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

// Takes ownership and tags the holder for set_exterior_visible. The holder copies the current
// visibility because it is not in the tree yet, where that method looks. If the root is gone when
// the deferred call runs, the holder is destroyed with its box.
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

// A failed load is cached as null too, so a bad path is read and warned about once and later
// callers get null.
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
  // Layout villages are read first, since their names decide which biome records are skipped. The
  // remaining records are gathered from all biomes, planned together and built later, chunk by
  // chunk, in _place_chunk_objects.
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
    auto doc = world::read_object_file(b.objects, _prepared.get());
    if (!doc) continue;
    auto table = world::sheet_table(*doc);
    // emplace keeps the first path seen for a sheet name, so the earlier biome wins in the merged
    // table; the biome's own table is unaffected.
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
    world::warn_skipped(b.objects, skipped);
  }
  _object_plan = world::plan_objects(collected);
  _dropped_px.insert(_dropped_px.end(), _object_plan.dropped.begin(), _object_plan.dropped.end());
  _pads.insert(_pads.end(), _object_plan.pads.begin(), _object_plan.pads.end());
  _count("dropped", int64_t(_object_plan.dropped.size()));
  // These come last because _combined_sheets is filled by the loop above. They are created at once
  // and tied to no chunk body, so unloading a chunk leaves them standing.
  for (const auto& o : layout_buildings) _add_object(o, _combined_sheets);
}

// Ties the objects planned for this chunk to its body. They hang under the objects root, not under
// the body, so freeing the body alone would leave them behind.
void WorldLoader::_place_chunk_objects(ChunkKey k, engine::StaticBody2D* body) {
  auto it = _object_plan.by_chunk.find(k);
  if (it == _object_plan.by_chunk.end()) return;
  std::vector<engine::Ref<engine::Node2D>> made;
  for (const auto& c : it->second) {
    // A record uses its own file's table; the COMBINED mark or an index past the end picks the
    // merged one. With two tables, index 1 is the second and index 2 means merged.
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

// Returns the top nodes it made: none without a picture, otherwise one, or two when the desert
// gate gets its base. The pointers are taken before ownership moves to _add_holder and stay valid,
// since the move does not relocate the node.
std::vector<engine::Node2D*> WorldLoader::_add_object(const world::ObjectRecord& o,
                                                      const std::map<std::string, std::string>& sheets) {
  std::vector<engine::Node2D*> out;
  const world::ObjectPlacement at = world::place_object(o);
  std::shared_ptr<engine::Texture> tex;
  bool whole = false;
  // A stall with its own village picture shows the whole image. Without one, the record's region
  // is cut from its sheet, and that region would be meaningless on a stall picture.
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
        // Half of the base's extra width goes to the left and its bottom edge lies on the node's
        // position: 40 art pixels wider than the footprint gives an x offset of -20.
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
    // The node stands at the sort point, because y sorting compares node positions; the offset set
    // above moves the picture relative to it.
    sprite->set_position(at.sort_point);
    out.push_back(sprite.get());
    _add_holder(std::move(sprite));
  }
  return out;
}

// ---- the outdoor world's visibility and unloading

void WorldLoader::set_exterior_visible(bool v) {
  // Set first, since new holders take their visibility from it and the streaming update below must
  // run with the suspension lifted. Chunks, markers and gates are switched through their own
  // nodes, the objects through their group.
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

// With staged_build the body is hidden and queued for _run_unload to take apart over several
// passes; without it the body goes in one piece.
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

// Works on the front of the queue: first the nodes listed for the body in _holders, then its
// children, then the body itself. When the time is spent the body stays at the front, and the next
// pass continues with what is left.
void WorldLoader::_run_unload() {
  const uint64_t t0 = engine::clock().ticks_usec();
  // Every pass frees at least one node, so a slow frame cannot stall the queue.
  bool freed = false;
  // The clock is ignored until something has been freed, so entries whose node is already gone do
  // not use up the pass.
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
    // Counting down keeps the remaining indices right as children leave the body.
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
