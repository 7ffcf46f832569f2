#pragma once
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace engine {

struct InputEvent;  // engine/core/input_event.h
class SceneTree;
class Tween;

// The input stages a node can listen to. The router only visits nodes that
// asked for a stage (set_process_input and friends); controls and canvas
// layers take part in the GUI stage by themselves.
enum class InputStage : uint8_t {
  Input,         // _input, before the GUI
  Gui,           // picked by the GUI stage (controls, canvas layers)
  UnhandledKey,  // _unhandled_key_input
  Unhandled,     // _unhandled_input
};
inline constexpr int INPUT_STAGE_COUNT = 4;

enum class ProcessMode {
  Inherit,   // as the parent (the root counts as Pausable)
  Pausable,  // stops while the tree is paused
  Always,    // runs while paused too (overlays, services)
  Disabled,  // never processes
};

// A node of the scene tree. A node owns its children; the tree owns the
// root. Keep other nodes through Ref<T>, never a raw pointer across frames.
//
// Lifecycle, for each node of a subtree that joins a tree:
//   _enter_tree (parents first) → node_added → _ready (children first, once
//   per node for its whole life). On leaving: _exit_tree (children first),
//   exactly once per exit, whatever the cause (remove, reparent, free).
// Processing is on by default; switch it off with set_process(false).
size_t flush_queued_frees();

// What a node is, for the walks that run every frame (drawing, picking):
// set once by the constructors, so those walks test a bit, not a cast.
enum NodeKind : uint8_t {
  NODE_KIND_CANVAS_ITEM = 1,
  NODE_KIND_CANVAS_LAYER = 2,
  NODE_KIND_SUB_VIEWPORT = 4,
  NODE_KIND_CONTROL = 8,
  NODE_KIND_CONTAINER = 16,
};

class Node : public Object {
 public:
  explicit Node(std::string name = {});
  ~Node() override;

  // NodeKind bits of this node's class and its bases.
  uint8_t node_kind() const { return _kind; }
  bool is_kind(NodeKind k) const { return (_kind & k) != 0; }

  // Stable type name of the class ("Node", "Timer", "Button"...). Every
  // subclass that others look up by class overrides it.
  virtual std::string_view get_class() const { return "Node"; }

  // ---- name and place
  const std::string& get_name() const { return _name; }
  // Renames; a clash with a sibling gets a number suffix ("Name2").
  void set_name(std::string name);
  void rename(std::string name) { set_name(std::move(name)); }
  Node* get_parent() const { return _parent; }
  // Position among the siblings, -1 without a parent.
  int get_index() const;
  // "/root/Main/Player" inside a tree; outside, the path from the topmost ancestor.
  std::string get_path() const;
  bool is_ancestor_of(const Node* node) const;

  // ---- children
  // Takes ownership; returns the child (nullptr if `child` is null). A name
  // that clashes with a sibling gets a number suffix. When this node is in
  // the tree, the child's subtree enters it and becomes ready.
  template <class T>
    requires std::derived_from<T, Node>
  T* add_child(std::unique_ptr<T> child) {
    return static_cast<T*>(_add_child(std::unique_ptr<Node>(child.release())));
  }
  // Builds a T(args...) and adds it: auto* label = box->add_child<Label>("Title");
  template <class T, class... A>
    requires(std::derived_from<T, Node> && std::constructible_from<T, A...> &&
           !(sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, std::unique_ptr<T>> && ...)))
  T* add_child(A&&... args) {
    return static_cast<T*>(_add_child(std::make_unique<T>(std::forward<A>(args)...)));
  }
  // Gives the child back (its subtree leaves the tree first); nullptr if
  // `child` is not a child of this node.
  std::unique_ptr<Node> remove_child(Node* child);
  // Moves a child to `index` among its siblings (negative counts from the end).
  void move_child(Node* child, int index);
  // Moves this node under `new_parent` keeping its local values (exit, then enter).
  bool reparent(Node* new_parent);
  int get_child_count() const { return static_cast<int>(_children.size()); }
  // Negative `index` counts from the end; nullptr when out of range.
  Node* get_child(int index) const;
  std::vector<Node*> get_children() const;
  // Frees every child now (last first).
  void free_children();

  // ---- lookup
  // Relative ("VBox/TitleBar/CloseButton", "..", "../Sibling") or absolute
  // ("/root/Main"). get_node logs a miss; get_node_or_null stays quiet.
  Node* get_node(std::string_view path) const;
  Node* get_node_or_null(std::string_view path) const;
  bool has_node(std::string_view path) const { return get_node_or_null(path) != nullptr; }
  template <class T>
  T* get_node(std::string_view path) const {
    return dynamic_cast<T*>(get_node(path));
  }
  template <class T>
  T* get_node_or_null(std::string_view path) const {
    return dynamic_cast<T*>(get_node_or_null(path));
  }
  // First node below this one whose name matches `pattern` ("*" any run,
  // "?" one character), depth first in child order.
  Node* find_child(std::string_view pattern, bool recursive = true) const;
  std::vector<Node*> find_children(std::string_view pattern, bool recursive = true) const;
  // By class (dynamic_cast): first direct child of class T, all below of class T.
  template <class T>
  T* get_first_child_of() const {
    for (auto& c : _children)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_children_of(bool recursive = true) const {
    std::vector<T*> out;
    _collect_of<T>(out, recursive);
    return out;
  }
  // Nearest ancestor named `name`.
  Node* find_parent(std::string_view pattern) const;

  // ---- groups (tree-wide queries live on SceneTree)
  void add_to_group(std::string_view group);
  void remove_from_group(std::string_view group);
  bool is_in_group(std::string_view group) const;
  const std::vector<std::string>& get_groups() const { return _groups; }

  // ---- metadata
  void set_meta(std::string_view key, Dict value);
  // A missing key gives `fallback` (null without one).
  Dict get_meta(std::string_view key) const;
  Dict get_meta(std::string_view key, const Dict& fallback) const;
  bool has_meta(std::string_view key) const;
  void remove_meta(std::string_view key);

  // ---- tree and processing
  bool is_inside_tree() const { return _tree != nullptr; }
  SceneTree* get_tree() const { return _tree; }
  bool is_node_ready() const { return _ready_done; }
  void set_process(bool on);
  bool is_processing() const { return _process_on; }
  void set_physics_process(bool on);
  bool is_physics_processing() const { return _physics_on; }
  void set_process_mode(ProcessMode mode);
  ProcessMode get_process_mode() const { return _process_mode; }
  // Would this node process now (tree in place, mode, pause)?
  bool can_process() const;
  // Higher priorities run their _process after lower ones (0 is ordinary);
  // equal priorities keep tree order. Physics steps keep tree order.
  void set_process_priority(int priority);
  int get_process_priority() const { return _process_priority; }

  // ---- input: a node sees a stage only after asking for it
  void set_input_stage(InputStage stage, bool on);
  bool is_listening(InputStage stage) const { return (_listen >> int(stage)) & 1u; }
  void set_process_input(bool on) { set_input_stage(InputStage::Input, on); }
  bool is_processing_input() const { return is_listening(InputStage::Input); }
  void set_process_unhandled_input(bool on) { set_input_stage(InputStage::Unhandled, on); }
  bool is_processing_unhandled_input() const { return is_listening(InputStage::Unhandled); }
  void set_process_unhandled_key_input(bool on) { set_input_stage(InputStage::UnhandledKey, on); }
  bool is_processing_unhandled_key_input() const { return is_listening(InputStage::UnhandledKey); }

  // ---- counts for the performance monitors
  // Nodes alive in the process, inside a tree or not.
  static size_t live_count();
  // Nodes alive outside every tree (built and never added, or removed and
  // kept): a steadily growing number is a leak.
  static size_t orphan_count();

  // ---- freeing
  // Frees at the end of the frame (after the deferred calls).
  void queue_free();
  bool is_queued_for_deletion() const { return _queued_free; }
  // Frees now, through the parent (safe from any handler, even this node's
  // own _ready or _exit_tree). Do not touch `this` afterwards. A node without
  // a parent is owned elsewhere and is not freed (logged).
  void free();

  // A copy of this node and its subtree for drawing only (afterimages): each
  // node copies how it looks (transform, modulate, textures, frames) and
  // nothing it does: no processing, signals, groups, metadata or input, and
  // animations stand still on their current frame. Owned by the caller.
  std::unique_ptr<Node> duplicate_visual() const;

  // A tween bound to this node: it stops and is dropped when the node is freed.
  Ref<Tween> create_tween();

  // ---- signals
  Signal<> tree_entered;
  Signal<> tree_exiting;
  Signal<> tree_exited;
  Signal<> ready;
  Signal<> renamed;

  // ---- lifecycle, overridden by subclasses
  virtual void _enter_tree() {}
  virtual void _ready() {}
  virtual void _exit_tree() {}
  // The tree steps only the nodes whose class overrides these: the base
  // bodies take their node off the tree's list when first reached, so an
  // override must not call them.
  virtual void _process(double delta);
  virtual void _physics_process(double delta);
  // This node alone as it looks, for duplicate_visual; the base gives a
  // plain node of the same name. Visual classes override it.
  virtual std::unique_ptr<Node> _visual_copy() const;

  // Input stages, dispatched by the input router to the nodes that listen
  // (set_process_input, set_process_unhandled_input, ...).
  virtual void _input(InputEvent& event) {}
  virtual void _unhandled_input(InputEvent& event) {}
  virtual void _unhandled_key_input(InputEvent& event) {}

 protected:
  void _add_node_kind(uint8_t bits) { _kind = uint8_t(_kind | bits); }

 private:
  friend class SceneTree;
  friend size_t flush_queued_frees();
  friend class InputRouter;

  // Engine-internal hooks run just before the public virtuals, so engine
  // subclasses (Timer) keep working whatever a further subclass overrides.
  virtual void _internal_enter() {}
  virtual void _internal_exit() {}
  virtual void _internal_ready() {}
  // This node came, went or moved among its siblings (called while it is
  // still or already linked to its parent). Drawing nodes mark their canvas;
  // others pass it to their children.
  virtual void _internal_place_changed();

  // Siblings by name, and per name stem the numeric suffixes in use, so the
  // name-clash rule costs the same for 8 or 8,000 siblings. Made with the
  // first child.
  struct ChildNames;
  Node* _add_child(std::unique_ptr<Node> child);
  std::string _unique_child_name(const std::string& wanted, const Node* except) const;
  void _index_child(Node* child);
  void _unindex_child(Node* child);
  Node* _child_named(std::string_view name) const;
  void _propagate_enter(SceneTree* tree);
  void _propagate_ready();
  void _propagate_exit();
  ProcessMode _resolved_mode() const;
  template <class T>
  void _collect_of(std::vector<T*>& out, bool recursive) const {
    for (auto& c : _children) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      if (recursive) c->_collect_of<T>(out, true);
    }
  }
  void _collect_matching(std::string_view pattern, bool recursive, std::vector<Node*>& out) const;

  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::unique_ptr<ChildNames> _child_names;
  SceneTree* _tree = nullptr;
  std::vector<std::string> _groups;
  std::unique_ptr<std::map<std::string, Dict, std::less<>>> _meta;
  ProcessMode _process_mode = ProcessMode::Inherit;
  ProcessMode _effective_mode = ProcessMode::Pausable;  // cached by the tree
  uint32_t _tree_order = 0;                             // cached by the tree
  uint32_t _subtree_end = 0;                            // one past the last descendant's order
  int _process_priority = 0;
  int32_t _listen_slot[INPUT_STAGE_COUNT] = {-1, -1, -1, -1};  // place in the tree's listener lists
  uint8_t _listen = 0;                                  // bit per InputStage
  int32_t _step_slot[2] = {-1, -1};                     // place in the tree's process and physics lists
  bool _step_none[2] = {false, false};                  // the class does not override that step
  uint8_t _kind = 0;                                    // NodeKind bits
  bool _process_on = true;
  bool _physics_on = true;
  bool _ready_done = false;
  bool _exiting = false;
  bool _queued_free = false;
};

// Runs the queued frees now (the tree does this each frame; tests without a
// tree may call it). Returns how many nodes were freed.
size_t flush_queued_frees();

// "*" matches any run, "?" one character.
bool name_matches(std::string_view name, std::string_view pattern);

}  // namespace engine
