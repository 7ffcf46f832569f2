#pragma once
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/signal.h"
#include "engine/core/state_slot.h"

namespace engine {

class Timer;
class Tween;

// A one-shot timer of the tree, bound to no node. The tree keeps it until
// it fires or is cancelled; connect with an owner so a freed node's handler
// never runs.
class SceneTreeTimer : public Object {
 public:
  double time_left() const { return _time_left; }
  void set_time_left(double s) { _time_left = s; }
  bool is_process_always() const { return _process_always; }
  bool is_ignoring_time_scale() const { return _ignore_time_scale; }
  bool is_pending() const { return !_done; }
  // Drops the timer without firing.
  void cancel() { _done = true; }
  Signal<> timeout;

 private:
  friend class SceneTree;
  double _time_left = 0;
  bool _process_always = false;
  bool _ignore_time_scale = false;
  bool _done = false;
};

// The tree of nodes and the frame. One step(dt) runs one frame:
//   (input, dispatched by the app before step)
//   → fixed physics steps at 60 Hz (accumulated, at most 8 a frame):
//     physics_frame, _physics_process in tree order, physics_frame_done
//   → _process in tree order
//   → tree timers, Timer nodes, tweens
//   → deferred calls (until none are left) and queued frees, repeated
//   → a pending scene change.
// Nodes added during a stage are processed from the next frame on; nodes
// freed or removed during a stage are skipped. Each stage walks only its
// own list (nodes whose class overrides the step, with the step switched
// on), kept as nodes enter, leave and switch, so nodes that never process
// cost nothing per frame.
class SceneTree {
 public:
  static constexpr int PHYSICS_TICKS_PER_SECOND = 60;
  static constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 8;

  SceneTree();
  // Every node leaves the tree (exit handlers run), then is destroyed. With
  // the last live tree gone, pending deferred calls and frees are dropped.
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // The most recently built tree still alive (for code with no node at hand).
  static SceneTree* main();
  // Every live tree, oldest first.
  static const std::vector<SceneTree*>& live();

  Node* get_root() const { return _root.get(); }
  Node* root() const { return _root.get(); }

  // ---- the frame
  void step(double delta);
  uint64_t process_frames() const { return _process_frames; }
  uint64_t physics_frames() const { return _physics_frames; }
  // Delta of the current (last) frame, time scale applied.
  double get_process_delta_time() const { return _process_delta; }
  double get_physics_delta_time() const { return _time_scale / PHYSICS_TICKS_PER_SECOND; }
  // Unscaled delta of the current (last) frame.
  double get_unscaled_delta_time() const { return _unscaled_delta; }

  // Game timers, tweens and process/physics deltas follow the time scale;
  // timers and tweens set to ignore it (real time) do not.
  void set_time_scale(double scale) { _time_scale = scale < 0 ? 0 : scale; }
  double get_time_scale() const { return _time_scale; }

  void set_pause(bool paused) { _paused = paused; }
  bool is_paused() const { return _paused; }

  // ---- timers and tweens
  std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = false,
                                               bool ignore_time_scale = false);
  // A tween bound to the root (lives as long as the tree).
  Ref<Tween> create_tween();
  size_t pending_timer_count() const;

  // ---- groups, in tree order
  std::vector<Node*> get_nodes_in_group(std::string_view group);
  Node* get_first_node_in_group(std::string_view group);
  Node* get_last_node_in_group(std::string_view group);
  bool has_group(std::string_view group) const;
  size_t get_node_count_in_group(std::string_view group) const;
  // Nodes in this tree, the root included.
  size_t get_node_count() const { return _inside; }
  // Nodes inside any live tree of the process.
  static size_t nodes_in_trees();

  // ---- names
  // The first node named exactly `name` in tree order (the root counts), or
  // null. Kept by entering, leaving and renames, so a miss costs one hash
  // lookup like a hit.
  Node* find_node_by_name(std::string_view name);

  // ---- input
  // The nodes listening to `stage`, in tree order. The list is rebuilt only
  // after the tree or the listeners changed.
  const std::vector<Ref<Node>>& input_listeners(InputStage stage);
  // Changes whenever input_listeners(stage) was rebuilt: a view kept from
  // the list is still good while it holds.
  uint64_t input_listeners_version(InputStage stage) {
    input_listeners(stage);
    return _listeners[int(stage)].version;
  }
  // Does `node` or a node below it listen to `stage`?
  bool has_listener_below(const Node* node, InputStage stage);

  // ---- stepping
  // Nodes on the process or physics list: those not yet known to lack the
  // step, with it switched on.
  size_t processing_count() const { return _steppers[0].members.size(); }
  size_t physics_processing_count() const { return _steppers[1].members.size(); }

  // The GUI stage of this tree (installed by the UI layer when the first
  // control enters); owned by the tree and dropped after its nodes.
  class GuiStage {
   public:
    virtual ~GuiStage() = default;
    // True when the event was consumed.
    virtual bool handle_input(InputEvent& event) = 0;
  };
  GuiStage* gui_stage() const { return _gui.get(); }
  void set_gui_stage(std::unique_ptr<GuiStage> stage);

  // ---- what belongs to the tree but is no node
  // A subsystem's per-tree data (its services, its physics space, a cache),
  // one per type: made on first use, freed after the nodes have left, newest
  // first. A fresh tree starts with none, so a test needs no resets.
  template <class T>
  T& state() {
    if (T* p = find_state<T>()) return *p;
    return add_state(std::make_unique<T>());
  }
  template <class T>
  T& add_state(std::unique_ptr<T> value) {
    T* p = value.get();
    add_state(state_slot<T>(), std::shared_ptr<void>(std::move(value)));
    return *p;
  }
  template <class T>
  T* find_state() const {
    return static_cast<T*>(find_state(state_slot<T>()));
  }
  // The same by slot (engine/core/state_slot.h; a value of that type, its deleter
  // kept): a lookup is an index, cheap enough for every frame.
  void add_state(size_t slot, std::shared_ptr<void> value);
  void* find_state(size_t slot) const { return slot < _states.size() ? _states[slot].get() : nullptr; }
  // State made while no tree is alive (a test's set-up before its tree is
  // built): held here and handed to the next tree made, so it ends with it.
  static void add_unowned_state(size_t slot, std::shared_ptr<void> value);
  static void* find_unowned_state(size_t slot);

  // ---- scenes
  void set_scene_registry(const SceneRegistry* registry) { _registry = registry ? registry : &SceneRegistry::global(); }
  const SceneRegistry& scene_registry() const { return *_registry; }
  // Swaps the current scene at the end of the frame. An unknown path is
  // logged and returns false; nothing changes then.
  bool change_scene(std::string_view path);
  // Same, with a scene built by the caller; `path` names the scene it stands
  // for (a scene made ahead of time), empty for none.
  void change_scene_to_node(std::unique_ptr<Node> scene, std::string path = {});
  bool reload_current_scene();
  Node* current_scene() const { return _current_scene.get(); }
  const std::string& current_scene_path() const { return _current_scene_path; }
  void set_main_scene(std::string path) { _main_scene = std::move(path); }
  const std::string& main_scene() const { return _main_scene; }
  bool is_current_main_scene() const { return !_main_scene.empty() && _main_scene == _current_scene_path; }

  // ---- signals
  Signal<Node*> node_added;    // any node entering the tree
  Signal<Node*> node_removed;  // any node leaving the tree
  Signal<> process_frame;      // start of each frame's process stage
  Signal<> physics_frame;      // start of each physics step
  Signal<> physics_frame_done; // end of each physics step, after every _physics_process
  Signal<> frame_post_draw;    // emitted by the app after a frame is drawn
  Signal<> scene_changed;

 private:
  friend class Node;
  friend class Timer;
  friend class Tween;

  void _structure_changed() {
    _order_dirty = true;
    for (auto& l : _listeners) l.dirty = true;
    for (auto& l : _steppers) l.dirty = true;
  }
  void _ensure_order();
  void _renumber(Node* n, ProcessMode inherited, uint32_t& counter);
  // Puts `n` on or off list `which` (0 process, 1 physics) as its flags say.
  void _stepper_update(Node* n, int which);
  const std::vector<Ref<Node>>& _sorted_steppers(int which);
  void _node_entered(Node* n);
  void _node_left(Node* n);
  void _name_add(Node* n);
  void _name_remove(Node* n);
  void _listen_add(Node* n, InputStage stage);
  void _listen_remove(Node* n, InputStage stage);
  void _sort_listeners(int stage);
  void _group_add(Node* n, const std::string& group);
  void _group_remove(Node* n, const std::string& group);
  void _register_timer(Timer* t);
  Tween* _new_tween(Node* bound);
  void _physics_step(double delta);
  void _process_nodes(double delta);
  void _step_timers(double delta);
  void _step_tweens(double delta);
  void _drain();
  void _apply_scene_change();

  std::unique_ptr<Node> _root;
  const SceneRegistry* _registry;
  bool _paused = false;
  double _time_scale = 1.0;
  double _physics_accumulator = 0;
  double _process_delta = 0;
  double _unscaled_delta = 0;
  uint64_t _process_frames = 0;
  uint64_t _physics_frames = 0;

  bool _order_dirty = true;

  struct Steppers {
    std::vector<Node*> members;   // any order; Node::_step_slot is the place
    std::vector<Ref<Node>> sorted;  // tree order (process: by priority first)
    bool dirty = true;
  };
  std::array<Steppers, 2> _steppers;  // process, physics

  size_t _inside = 0;  // nodes in this tree
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Node*>, NameHash, std::equal_to<>> _names;

  struct Listeners {
    std::vector<Node*> members;  // any order; Node::_listen_slot is the place
    std::vector<Ref<Node>> sorted;
    std::vector<uint32_t> orders;  // tree order of `sorted`
    bool dirty = true;
    uint64_t version = 0;
  };
  std::array<Listeners, INPUT_STAGE_COUNT> _listeners;
  std::unique_ptr<GuiStage> _gui;
  std::vector<std::shared_ptr<void>> _states;  // by slot
  std::vector<size_t> _state_order;            // slots in order of making

  std::map<std::string, std::vector<Node*>, std::less<>> _groups;
  std::vector<std::shared_ptr<SceneTreeTimer>> _timers;
  std::vector<Ref<Timer>> _node_timers;
  std::vector<std::unique_ptr<Tween>> _tweens;

  Ref<Node> _current_scene;
  std::string _current_scene_path;
  std::string _main_scene;
  bool _change_pending = false;
  std::string _pending_path;
  std::unique_ptr<Node> _pending_node;
};

}  // namespace engine
