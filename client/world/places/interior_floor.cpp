// The interior manager's floors: one built at a time (its drawn layers over
// a black backdrop, walls, exits and link marks, NPCs and chests) and taken
// down again before the next.
#include "client/world/places/cave_chest.h"
#include "client/world/ground/res_image.h"
#include "client/world/places/interior_manager.h"
#include "client/world/places/npc_actor.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client {

using engine::Dict;
using engine::Vector2;
using interior::Cell;

namespace {

// Fills the whole view around a floor with black.
class Backdrop : public engine::Node2D {
 public:
  // The size must already include the margin on both sides, because the rectangle starts at -2048,
  // -2048 in local pixels. A 20 by 10 floor is given 4736 by 4416 and is covered from -2048 to
  // 2688 across, 2048 past its right edge.
  Backdrop(Vector2 size) : Node2D("Backdrop"), _size(size) {}
 protected:
  void _draw(engine::DrawList& list) override { list.draw_rect(engine::Rect2({-2048, -2048}, _size), engine::Color::black()); }
 private:
  Vector2 _size;
};

// Draws a link's mark around its own origin, so the node is placed on the cell's centre. The kind
// alone picks the shape, and an unlisted kind still shows as a translucent yellow disc.
class LinkMarker : public engine::Node2D {
 public:
  explicit LinkMarker(std::string kind) : Node2D("LinkMarker_" + kind), _kind(std::move(kind)) {}
 protected:
  void _draw(engine::DrawList& list) override {
    using engine::Color;
    if (_kind == "stairs_up" || _kind == "stairs_down") {
      for (const auto& bar : interior::stair_bars(_kind)) list.draw_rect(bar.rect, bar.color);
    } else if (_kind == "hole") {
      list.draw_circle({0, 0}, 11, Color(0.04f, 0.03f, 0.02f));
      list.draw_ring({0, 0}, 11, Color(0.4f, 0.27f, 0.15f), 2);
    } else if (_kind == "rope") {
      list.draw_line({0, -14}, {0, 12}, Color(0.7f, 0.55f, 0.35f), 3);
      list.draw_circle({0, -14}, 3, Color(0.45f, 0.33f, 0.2f));
    } else {
      list.draw_circle({0, 0}, 8, Color(1, 0.9f, 0.2f, 0.5f));
    }
  }
 private:
  std::string _kind;
};

}  // namespace

// Expects the previous floor to be unloaded already. _floor and _locked are set first because the
// steps below read them: the layers keep a pointer to _floor's animation table, and build_exits
// compares the door with _locked. Once _floor_root is set, is_inside() answers true.
void InteriorManager::load_floor(const interior::Floor& f, Cell arrival) {
  _floor = f;
  _locked = arrival;
  // Touches during the first physics steps are ignored, so the hero's own placement does not set
  // off a trigger.
  _grace_end = physics_steps() + interior::GRACE_STEPS;
  auto* root = add_child<engine::Node2D>("Interior_" + f.id);
  root->set_global_position(interior::INTERIOR_ORIGIN);
  _floor_root = engine::make_ref(root);
  build_layers(*_floor);
  auto* walls = root->add_child<engine::StaticBody2D>("Walls");
  // Walls sit on layer 1 for others to bump into, and the empty mask means they look for nothing
  // themselves.
  walls->set_collision_layer(1);
  walls->set_collision_mask(0);
  for (const auto& r : interior::wall_rects(f.w, f.h, f.walk)) walls->add_rect(r);
  // place_in_cell subtracts the feet offset, so the hero's collision shape, not its node origin,
  // lands on the cell's centre.
  move_hero(place_in_cell(arrival));
  build_exits(*_floor);
  build_npcs(*_floor);
  bound_cameras(*_floor);
}

std::shared_ptr<engine::Texture> InteriorManager::texture(const std::string& path) {
  // A null entry counts as a hit, so a path that failed is not loaded again.
  if (auto it = _textures.find(path); it != _textures.end()) return it->second;
  std::shared_ptr<engine::Texture> tex;
  if (!path.empty())
    if (auto img = ResImage::load_image(path)) tex = engine::Texture::create_from_image(std::move(*img), engine::TextureFilter::Nearest);
  _textures[path] = tex;  // a failure is remembered too
  return tex;
}

// Without an atlas this returns before the backdrop and layers, yet load_floor carries on: walls,
// exits and NPCs are still built.
void InteriorManager::build_layers(const interior::Floor& f) {
  auto atlas = texture(f.atlas);
  if (!atlas) {
    engine::log_warning(engine::format("[InteriorManager] atlas de %s não carregou", {f.id}));
    return;
  }
  auto* back = _floor_root->add_child<Backdrop>(Vector2(float(f.w) * 32 + 4096, float(f.h) * 32 + 4096));
  back->set_z_index(interior::Z_BELOW - 50);
  for (size_t i = 0; i < f.layers.size(); ++i) {
    const auto& l = f.layers[i];
    auto* layer = _floor_root->add_child<InteriorLayer>(l.name, atlas, f.atlas_columns, l.cells, &_floor->anims);
    // Lower layers stack in list order, capped at 40 so they stay under the link marks at Z_BELOW
    // + 45: layer 3 gets Z_BELOW + 3, layer 60 gets Z_BELOW + 40. Layers flagged above share a
    // single z.
    layer->set_z_index(l.above ? interior::Z_ABOVE : interior::Z_BELOW + int(std::min<size_t>(i, 40)));
    if (layer->animated()) {
      // Gives the layer the current clock at once. Otherwise it would draw the frame for time 0
      // until the next animation step in _process.
      layer->redraw_at(engine::clock().ticks_msec());
      _animated.push_back(engine::make_ref(layer));
    }
  }
}

// On a dungeon floor the triggers are built with an empty action, which on_body_entered skips, so
// touching a door or link there does nothing by itself.
void InteriorManager::build_exits(const interior::Floor& f) {
  if (f.door) {
    const Cell door = *f.door;
    std::function<void()> action;
    if (!f.dungeon)
      action = [this] {
        // The action runs deferred, so the floor may have been left between the touch and this
        // call.
        if (!is_inside()) return;
        if (_auto_enter) exit_interior();
        else interior_exit_request.emit(_ctx.interior);
      };
    // The door carries a lock only when the hero arrived on it. Links below always carry their own
    // cell, with the same effect, since a lock counts only while it equals _locked.
    auto* t = make_trigger(this, "ExitDoor", interior::cell_center(door), interior::exit_trigger_size(f.dungeon),
                           door == _locked ? std::optional<Cell>(door) : std::nullopt, std::move(action));
    _floor_nodes.emplace_back(engine::make_ref<engine::Node>(t));
  }
  for (const auto& link : f.links) {
    std::function<void()> action;
    if (!f.dungeon)
      action = [this, to = link.to, cell = link.to_cell] {
        if (!is_inside()) return;
        // The target and cell are the closure's own copies, because change_floor resets _floor,
        // links included, before it last uses the floor id.
        if (_auto_enter) change_floor(to, cell);
        else interior_stairs_request.emit(_ctx.interior, to, cell);
      };
    auto* t = make_trigger(this, "Link_" + link.kind + "_" + link.to, interior::cell_center(link.cell),
                           interior::LINK_TRIGGER, link.cell, std::move(action));
    _floor_nodes.emplace_back(engine::make_ref<engine::Node>(t));
    if (f.dungeon) {
      auto* m = add_child<LinkMarker>(link.kind);
      m->set_global_position(interior::cell_center(link.cell));
      m->set_z_index(interior::Z_BELOW + 45);
      _floor_nodes.emplace_back(engine::make_ref<engine::Node>(m));
    }
  }
}

// The village comes from the facade the hero entered by, so _ctx must be filled before the floor
// is loaded. Without a facade, or without that key, it is "capital".
void InteriorManager::build_npcs(const interior::Floor& f) {
  const std::string village =
      _ctx.facade.empty() ? std::string("capital") : engine::get_str(_ctx.facade, "village", "capital");
  for (const auto& n : f.npcs) {
    auto npc = std::make_unique<NpcActor>("NPC_" + (n.role.empty() ? std::string("npc") : n.role));
    npc->set_global_position(interior::cell_center(n.cell) + Vector2(0, 10));
    npc->add_to_group("interior_npcs");
    npc->set_meta("role", n.role);
    npc->set_meta("kind", n.kind);
    npc->set_meta("services", n.services);
    npc->set_meta("cell", Dict::array({n.cell.x, n.cell.y}));
    // The cell tells apart NPCs of one role on the same floor: floor "inn" with an NPC at 3, 4
    // gives "inn:3:4".
    const std::string id = f.id + ":" + std::to_string(n.cell.x) + ":" + std::to_string(n.cell.y);
    NpcActor* raw = add_child(std::move(npc));
    _npcs.emplace_back(raw);
    raw->setup(n.role, id, village, n.kind == "principal", n.facing);
    auto* body = raw->add_child<engine::StaticBody2D>("Body");
    body->set_collision_layer(1);
    body->set_collision_mask(0);
    // The solid box spans x from -12 to 12 and y from -22 to 2 around the NPC's origin.
    body->add_rect(engine::Rect2(-12, -22, 24, 24));
    raw->queue_redraw();
    // Emitted last, so listeners receive an NPC that is in the tree, set up and solid.
    npc_added.emit(raw);
  }
}

// Nodes are only queued for deletion, so the references and the group are cleared here at once and
// lookups in the same frame no longer find the old floor. _ctx is left alone: change_floor still
// needs it, and exit_interior resets it itself.
void InteriorManager::unload_floor() {
  for (auto& [cell, chest] : _chests)
    if (chest) chest->queue_free();
  _chests.clear();
  _animated.clear();
  for (engine::Node* n : get_npcs()) {
    n->remove_from_group("interior_npcs");
    n->queue_free();
  }
  std::erase_if(_npcs, [](const engine::Ref<NpcActor>& r) { return !r || r->is_queued_for_deletion(); });
  if (_floor_root) _floor_root->queue_free();
  // From here is_inside() is false, even though the root node may live until the queued deletion.
  _floor_root = {};
  for (auto& n : _floor_nodes)
    if (n) n->queue_free();
  _floor_nodes.clear();
  _floor.reset();
}

// Replaces the whole set of chests. Anything but an array therefore leaves the floor with none,
// and entries that are not objects are skipped.
void InteriorManager::set_chests(const Dict& chests) {
  for (auto& [cell, chest] : _chests)
    if (chest) chest->queue_free();
  _chests.clear();
  if (!chests.is_array()) return;
  for (const Dict& c : chests) {
    if (!c.is_object()) continue;
    const Cell cell = interior::cell_of(engine::find(c, "cell")).value_or(Cell{});
    auto* chest = add_child<CaveChest>();
    chest->set_global_position(interior::cell_center(cell) + Vector2(0, 10));
    chest->setup(cell, engine::get_str(c, "table"));
    chest->open_requested.connect(this, [this](Cell at) { chest_open_request.emit(at); });
    // When two entries name the same cell the later one wins, and the earlier chest is freed
    // instead of staying on screen without a map entry.
    if (auto old = _chests.find(cell); old != _chests.end() && old->second) old->second->queue_free();
    _chests[cell] = engine::make_ref(chest);
  }
}

// A cell without a chest is ignored.
void InteriorManager::mark_chest_opened(Cell c) {
  if (auto it = _chests.find(c); it != _chests.end() && it->second) it->second->mark_opened();
}

}  // namespace client
