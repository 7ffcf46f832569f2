#pragma once
// The insides of buildings and the levels of caves, built in the same scene
// as the outdoor world from INTERIOR_ORIGIN. Owns the outdoor entry points
// (a trigger per facade door and per cave mouth), builds one floor at a
// time (layers, walls, exit and link triggers, NPCs, chests) and moves the
// hero in and out. Local mode acts on touches at once; server mode only
// emits the requests, and the interior bridge calls back with the answers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/faces/interiors_view.h"
#include "client/player/world_walkability.h"
#include "client/world/places/interior_model.h"
#include "client/world/places/sound_context.h"
#include "client/world/ground/place_host.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/node_2d.h"

namespace engine {
class Texture;
class SceneTree;
}  // namespace engine

namespace client {

class CaveChest;
class NpcActor;

// An entry point or a floor's door: reports the hero, skipping a lock cell
// the hero arrived on and the first steps of a floor.
class InteriorTrigger : public engine::Area2D {
 public:
  InteriorTrigger(std::string name, engine::Vector2 size, std::optional<interior::Cell> lock);
  std::string_view get_class() const override { return "InteriorTrigger"; }
  engine::Vector2 size;
  std::optional<interior::Cell> lock;
  std::function<void()> action;
};

// One drawn layer of a floor: atlas tiles by cell, animated ones at the
// frame of the shared clock.
class InteriorLayer : public engine::Node2D {
 public:
  InteriorLayer(std::string name, std::shared_ptr<engine::Texture> atlas, int columns,
                std::vector<std::vector<int>> cells, const std::map<int, interior::Anim>* anims);
  std::string_view get_class() const override { return "InteriorLayer"; }
  bool animated() const;
  void redraw_at(uint64_t clock_ms);
  uint64_t clock_ms = 0;
  const std::vector<std::vector<int>>& cells() const { return _cells; }

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  std::shared_ptr<engine::Texture> _atlas;
  int _columns;
  std::vector<std::vector<int>> _cells;
  const std::map<int, interior::Anim>* _anims;
};

class InteriorManager : public engine::Node2D, public MapOffset, public InteriorState, public InteriorsView {
 public:
  static constexpr const char* NODE_NAME = "Interiors";
  InteriorManager() : Node2D(NODE_NAME) {}
  std::string_view get_class() const override { return "InteriorManager"; }
  // The manager the village places put under a loader, or null.
  static InteriorManager* of(const engine::Node* loader);
  // The manager last entered into the tree (the world's), or null.
  static InteriorManager* current_manager();

  // Local mode (the default) acts on touches; server mode only asks.
  bool auto_enter() const override { return _auto_enter; }
  void set_auto_enter(bool on) { _auto_enter = on; }
  engine::Node* loader = nullptr;
  engine::Dict last_facade = engine::Dict::object();
  // How the outdoor world is hidden and its streaming stopped; the loader
  // hands it over with setup.
  std::function<void(bool)> exterior_visible;

  void setup(engine::Node* loader_node);

  bool is_inside() const override { return _floor_root.is_valid(); }
  // Serves InteriorsView while in the tree (the last one placed wins).
  void _enter_tree() override;
  std::string current_floor() const { return _floor ? _floor->id : ""; }
  const std::vector<engine::Dict>& get_facades() const { return _facades; }
  std::vector<engine::Node*> get_npcs() const;
  // The facades' door triggers in the tree, where the door prompt looks for
  // the nearest.
  std::vector<engine::Node2D*> facade_doors() const;
  // The floor's record, read once and cached; an empty object when the file
  // is missing, corrupt or the id is not a plain name.
  const engine::Dict& get_interior_data(const std::string& id);
  engine::Vector2 feet_offset() const;
  engine::Vector2 place_in_cell(interior::Cell c) const { return interior::cell_center(c) - feet_offset(); }
  engine::Vector2 _cell_center(interior::Cell c) const { return interior::cell_center(c); }

  bool enter_interior(const std::string& id, interior::Cell spawn = interior::NO_CELL,
                      const engine::Dict& facade = engine::Dict::object(),
                      std::optional<engine::Vector2> return_px = std::nullopt);
  void exit_interior();
  void change_floor(const std::string& floor_id, interior::Cell arrival);
  void set_chests(const engine::Dict& chests);
  void mark_chest_opened(interior::Cell c);
  void _on_facade_door(const engine::Dict& facade);

  // Where interior-local pixels lie: the origin inside in server mode.
  engine::Vector2 current() const override;

  // Read-outs for the place label, the prompts and tests.
  const std::string& interior_id() const { return _ctx.interior; }
  const std::string& instance_id() const { return _ctx.instance; }
  engine::Vector2 return_point() const { return _ctx.return_px; }
  interior::Cell locked_cell() const { return _locked; }
  const std::map<interior::Cell, engine::Ref<CaveChest>>& chests() const { return _chests; }
  const interior::Floor* floor() const { return _floor ? &*_floor : nullptr; }
  engine::Node2D* floor_root() const { return _floor_root.get(); }

  engine::Signal<std::string, interior::Cell> interior_enter;
  engine::Signal<std::string, std::string, std::string> interior_entered;
  engine::Signal<std::string> interior_exited;
  engine::Signal<std::string, std::string> floor_changed;
  engine::Signal<engine::Node*> npc_added;
  engine::Signal<std::string> cave_enter_request;
  engine::Signal<interior::Cell> chest_open_request;
  engine::Signal<std::string> interior_exit_request;
  engine::Signal<std::string, std::string, interior::Cell> interior_stairs_request;

 protected:
  void _process(double delta) override;

 private:
  struct Entry {
    std::string interior;
    engine::Dict facade = engine::Dict::object();
    engine::Vector2 return_px;
    std::string instance;
  };
  struct SavedCamera {
    engine::Ref<engine::Node> camera;
    int limits[4];
  };
  engine::Node2D* hero() const;
  engine::Node* trigger_parent();
  InteriorTrigger* make_trigger(engine::Node* parent, const std::string& name, engine::Vector2 center,
                                engine::Vector2 size, std::optional<interior::Cell> lock, std::function<void()> action);
  void on_body_entered(InteriorTrigger* t, engine::Node* body);
  void on_body_exited(InteriorTrigger* t, engine::Node* body);
  void build_doors();
  void build_cave_mouths();
  void load_floor(const interior::Floor& f, interior::Cell arrival);
  void build_layers(const interior::Floor& f);
  void build_exits(const interior::Floor& f);
  void build_npcs(const interior::Floor& f);
  void unload_floor();
  void move_hero(engine::Vector2 p);
  void save_cameras();
  void bound_cameras(const interior::Floor& f);
  void restore_cameras();
  void sound(const std::string& context);
  void show_exterior(bool on);
  std::shared_ptr<engine::Texture> texture(const std::string& path);
  uint64_t physics_steps() const;

  bool _auto_enter = true;

  std::vector<engine::Dict> _facades;
  std::vector<engine::Ref<InteriorTrigger>> _facade_doors;
  std::vector<engine::Ref<NpcActor>> _npcs;  // the floor's, in the order placed
  std::map<std::string, engine::Dict> _data;
  std::map<std::string, std::optional<interior::Floor>> _floors;
  std::map<std::string, std::shared_ptr<engine::Texture>> _textures;
  std::optional<interior::Floor> _floor;
  engine::Ref<engine::Node2D> _floor_root;
  std::vector<engine::Ref<engine::Node>> _floor_nodes;  // triggers and markers
  Entry _ctx;
  interior::Cell _locked = interior::LOCK_NONE;
  uint64_t _grace_end = 0;
  std::vector<SavedCamera> _cameras;
  int _instances = 0;
  uint64_t _facade_cool = 0, _cave_cool = 0;
  std::map<interior::Cell, engine::Ref<CaveChest>> _chests;
  std::vector<engine::Ref<InteriorLayer>> _animated;
  double _anim_acc = 0;
};

// The map offset of the world's interior manager.
engine::Vector2 map_offset_current(engine::SceneTree& tree);

}  // namespace client
