/*
 * Runs a tree of nodes frame by frame: step() spends elapsed time on fixed physics steps, then
 * processes nodes, timers and tweens, drains deferred calls and queued frees, and only then swaps
 * the scene if one was requested. Entering and leaving nodes update unsorted member lists, which
 * are sorted on demand by a depth-first number. The sorted lists hold weak handles, so a node
 * freed during a frame reads as null and is skipped. States kept by slot belong to the tree and
 * are destroyed after its nodes.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

std::vector<SceneTree*>& live_trees() {
  static std::vector<SceneTree*> trees;
  return trees;
}

// Values indexed by slot number, plus the slots in the order they were first filled, so that
// teardown can run newest first.
struct States {
  std::vector<std::shared_ptr<void>> by_slot;
  std::vector<size_t> order;
};
States& unowned_states() {
  static States s;
  return s;
}

void put_state(States& s, size_t slot, std::shared_ptr<void> value) {
  if (slot >= s.by_slot.size()) s.by_slot.resize(slot + 1);
  // Replacing a value that is still present keeps its original place in the teardown order.
  if (!s.by_slot[slot]) s.order.push_back(slot);
  s.by_slot[slot] = std::move(value);
}

std::atomic<size_t> g_nodes_in_trees{0};

// Deferred calls and queued frees may feed each other (an exit handler
// defers a call that frees a node...); a frame stops after this many rounds.
constexpr int MAX_DRAIN_ROUNDS = 64;

}  // namespace

SceneTree::SceneTree() : _registry(&SceneRegistry::global()) {
  // States made while no tree existed pass to the first tree created, which then destroys them;
  // the exchange leaves the unowned store empty.
  if (live_trees().empty()) {
    States adopted = std::exchange(unowned_states(), {});
    _states = std::move(adopted.by_slot);
    _state_order = std::move(adopted.order);
  }
  live_trees().push_back(this);
  _root = std::make_unique<Node>("root");
  _root->_process_mode = ProcessMode::Pausable;
  _structure_changed();
  _root->_propagate_enter(this);
  _root->_propagate_ready();
}

SceneTree::~SceneTree() {
  // A requested scene that was never applied has not entered the tree, so it is simply freed,
  // while the states still exist.
  _pending_node.reset();
  if (_root) {
    _root->_propagate_exit();
    _root.reset();
  }
  _tweens.clear();
  _timers.clear();
  _gui.reset();  // after the nodes: leaving controls still report to it
  // After the nodes too (a leaving node may still reach its service or its
  // body in the space), newest first; one freed may make another.
  while (!_state_order.empty()) {
    // The value is moved to a local before it is destroyed: its destructor may add a state, which
    // can resize _states. A slot added that way lands in _state_order and the loop frees it too.
    const size_t slot = _state_order.back();
    _state_order.pop_back();
    auto last = std::move(_states[slot]);
    last.reset();
  }
  _states.clear();
  // The tree stays listed until here, so code run by its dying nodes and states can still find it
  // through live().
  std::erase(live_trees(), this);
  if (live_trees().empty()) {
    // Calls deferred by exit handlers would run against freed nodes in some
    // later tree; with the last tree gone, nothing is left to run them for.
    clear_deferred();
    flush_queued_frees();
  }
}

const std::vector<SceneTree*>& SceneTree::live() { return live_trees(); }

size_t detail::number_state_type() {
  // Each call gives a new number, so a caller has to keep its own to find the same state again.
  static std::atomic<size_t> next{0};
  return next++;
}

void SceneTree::add_state(size_t slot, std::shared_ptr<void> value) {
  // Lends both vectors to put_state and takes them back, so owned and unowned states follow the
  // same rules.
  States s{std::move(_states), std::move(_state_order)};
  put_state(s, slot, std::move(value));
  _states = std::move(s.by_slot);
  _state_order = std::move(s.order);
}

void SceneTree::add_unowned_state(size_t slot, std::shared_ptr<void> value) {
  put_state(unowned_states(), slot, std::move(value));
}

void* SceneTree::find_unowned_state(size_t slot) {
  const auto& s = unowned_states().by_slot;
  return slot < s.size() ? s[slot].get() : nullptr;
}

SceneTree* SceneTree::main() {
  auto& t = live_trees();
  // The most recently created tree that is still alive wins.
  return t.empty() ? nullptr : t.back();
}

// ---------------------------------------------------------------- order

void SceneTree::_renumber(Node* n, ProcessMode inherited, uint32_t& counter) {
  // Numbers a node before its children, and sets _subtree_end one past its last descendant. With
  // root holding A and C, and A holding B, the orders are root 0, A 1, B 2, C 3; A's end is 3. A
  // subtree is thus the half-open range from _tree_order to _subtree_end.
  n->_tree_order = counter++;
  n->_effective_mode = n->_process_mode == ProcessMode::Inherit ? inherited : n->_process_mode;
  for (auto& c : n->_children) _renumber(c.get(), n->_effective_mode, counter);
  n->_subtree_end = counter;
}

void SceneTree::_ensure_order() {
  if (!_order_dirty) return;
  uint32_t counter = 0;
  _renumber(_root.get(), ProcessMode::Pausable, counter);
  _order_dirty = false;
}

void SceneTree::_stepper_update(Node* n, int which) {
  auto& l = _steppers[size_t(which)];
  const bool on = which == 0 ? n->_process_on : n->_physics_on;
  // Membership needs all three: the node is in this tree, its switch is on, and it is not marked
  // as having nothing to do for this kind of step.
  const bool want = n->_tree == this && on && !n->_step_none[which];
  int32_t& slot = n->_step_slot[which];
  // A slot of -1 means not listed. Returning when the list already agrees makes repeated calls
  // harmless.
  if (want == (slot >= 0)) return;
  if (want) {
    slot = int32_t(l.members.size());
    l.members.push_back(n);
  } else {
    // Removal in constant time: the last member fills the hole. Removing A from A, B, C leaves C,
    // B with C at slot 0. The node's own slot is set to -1 last, because the node may itself be
    // the last member.
    Node* last = l.members.back();
    l.members[size_t(slot)] = last;
    last->_step_slot[which] = slot;
    l.members.pop_back();
    slot = -1;
  }
  l.dirty = true;
}

const std::vector<Ref<Node>>& SceneTree::_sorted_steppers(int which) {
  auto& l = _steppers[size_t(which)];
  // The cached order is reused until a member or the tree's structure changes.
  if (!l.dirty && !_order_dirty) return l.sorted;
  _ensure_order();
  std::vector<Node*>& members = l.members;
  // Sorting the members in place keeps the slots to fix small; ties of
  // priority keep tree order.
  if (which == 0) {
    std::sort(members.begin(), members.end(), [](const Node* x, const Node* y) {
      return x->_process_priority != y->_process_priority ? x->_process_priority < y->_process_priority
                                                         : x->_tree_order < y->_tree_order;
    });
  } else {
    std::sort(members.begin(), members.end(), [](const Node* x, const Node* y) { return x->_tree_order < y->_tree_order; });
  }
  l.sorted.clear();  // keeps its capacity
  for (size_t i = 0; i < members.size(); ++i) {
    // Sorting moved the members, so their slots are rewritten; a later removal would otherwise
    // overwrite the wrong entry.
    members[i]->_step_slot[which] = int32_t(i);
    l.sorted.emplace_back(members[i]);
  }
  l.dirty = false;
  return l.sorted;
}

size_t SceneTree::nodes_in_trees() { return g_nodes_in_trees.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------- books kept per node

void SceneTree::_node_entered(Node* n) {
  ++_inside;
  ++g_nodes_in_trees;
  _name_add(n);
  for (int s = 0; s < INPUT_STAGE_COUNT; ++s)
    if (n->_listen & (1u << s)) _listen_add(n, InputStage(s));
  _stepper_update(n, 0);
  _stepper_update(n, 1);
}

void SceneTree::_node_left(Node* n) {
  --_inside;
  --g_nodes_in_trees;
  _name_remove(n);
  for (int s = 0; s < INPUT_STAGE_COUNT; ++s)
    if (n->_listen_slot[s] >= 0) _listen_remove(n, InputStage(s));
  // Removes the node whatever its switches say. _stepper_update would keep it while they are on
  // and _tree still points here.
  const auto leave = [this, n](int which) {
    auto& l = _steppers[size_t(which)];
    int32_t& slot = n->_step_slot[which];
    if (slot < 0) return;
    Node* last = l.members.back();
    l.members[size_t(slot)] = last;
    last->_step_slot[which] = slot;
    l.members.pop_back();
    slot = -1;
    l.dirty = true;
  };
  leave(0);
  leave(1);
}

void SceneTree::_name_add(Node* n) { _names[n->_name].push_back(n); }

void SceneTree::_name_remove(Node* n) {
  // Looks under the node's present name, so a rename has to remove the old entry before changing
  // it.
  auto it = _names.find(std::string_view(n->_name));
  if (it == _names.end()) return;
  std::erase(it->second, n);
  if (it->second.empty()) _names.erase(it);
}

Node* SceneTree::find_node_by_name(std::string_view name) {
  auto it = _names.find(name);
  if (it == _names.end() || it->second.empty()) return nullptr;
  // A unique name needs no tree order, which avoids a renumbering; among duplicates the first in
  // tree order is returned.
  if (it->second.size() == 1) return it->second.front();
  _ensure_order();
  return *std::min_element(it->second.begin(), it->second.end(),
                           [](Node* a, Node* b) { return a->_tree_order < b->_tree_order; });
}

// ---------------------------------------------------------------- input listeners

void SceneTree::_listen_add(Node* n, InputStage stage) {
  const int s = int(stage);
  if (n->_listen_slot[s] >= 0) return;
  auto& l = _listeners[s];
  n->_listen_slot[s] = int32_t(l.members.size());
  l.members.push_back(n);
  l.dirty = true;
}

void SceneTree::_listen_remove(Node* n, InputStage stage) {
  const int s = int(stage);
  const int32_t slot = n->_listen_slot[s];
  if (slot < 0) return;
  auto& l = _listeners[s];
  Node* last = l.members.back();
  l.members[size_t(slot)] = last;
  last->_listen_slot[s] = slot;
  l.members.pop_back();
  n->_listen_slot[s] = -1;
  l.dirty = true;
}

void SceneTree::_sort_listeners(int s) {
  auto& l = _listeners[s];
  if (!l.dirty && !_order_dirty) return;
  _ensure_order();
  // A copy is sorted here, so the slots stored in the nodes keep matching l.members.
  std::vector<Node*> members = l.members;
  std::sort(members.begin(), members.end(), [](Node* a, Node* b) { return a->_tree_order < b->_tree_order; });
  l.sorted.clear();
  l.orders.clear();
  for (Node* n : members) {
    l.sorted.emplace_back(n);
    // Kept parallel to l.sorted as plain numbers for the binary search in has_listener_below.
    l.orders.push_back(n->_tree_order);
  }
  l.dirty = false;
  ++l.version;
}

const std::vector<Ref<Node>>& SceneTree::input_listeners(InputStage stage) {
  _sort_listeners(int(stage));
  return _listeners[int(stage)].sorted;
}

bool SceneTree::has_listener_below(const Node* node, InputStage stage) {
  if (!node || node->_tree != this) return false;
  _sort_listeners(int(stage));
  auto& orders = _listeners[int(stage)].orders;
  // Finds the first listener at or after the node, so the node itself counts. For a node with
  // range 5 to 9, listeners at 2, 7 and 12 yield 7, which is inside; with only 2 and 12 the search
  // yields 12 and the answer is false.
  auto it = std::lower_bound(orders.begin(), orders.end(), node->_tree_order);
  return it != orders.end() && *it < node->_subtree_end;
}

void SceneTree::set_gui_stage(std::unique_ptr<GuiStage> stage) { _gui = std::move(stage); }

// ---------------------------------------------------------------- groups

void SceneTree::_group_add(Node* n, const std::string& group) {
  auto& members = _groups[group];
  // Adding a node twice leaves one entry, so the group count is a count of distinct nodes.
  if (std::find(members.begin(), members.end(), n) == members.end()) members.push_back(n);
}

void SceneTree::_group_remove(Node* n, const std::string& group) {
  auto it = _groups.find(group);
  if (it == _groups.end()) return;
  std::erase(it->second, n);
  // Empty groups are erased, which lets has_group treat the presence of a key as having members.
  if (it->second.empty()) _groups.erase(it);
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) {
  auto it = _groups.find(group);
  if (it == _groups.end()) return {};
  _ensure_order();
  // The caller gets a snapshot and may change groups while walking it. These are raw pointers,
  // though, and do not turn null when a node is freed.
  std::vector<Node*> out = it->second;
  std::sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->_tree_order < b->_tree_order; });
  return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) {
  auto it = _groups.find(group);
  if (it == _groups.end() || it->second.empty()) return nullptr;
  _ensure_order();
  return *std::min_element(it->second.begin(), it->second.end(),
                           [](Node* a, Node* b) { return a->_tree_order < b->_tree_order; });
}

Node* SceneTree::get_last_node_in_group(std::string_view group) {
  auto it = _groups.find(group);
  if (it == _groups.end() || it->second.empty()) return nullptr;
  _ensure_order();
  return *std::max_element(it->second.begin(), it->second.end(),
                           [](Node* a, Node* b) { return a->_tree_order < b->_tree_order; });
}

bool SceneTree::has_group(std::string_view group) const { return _groups.find(group) != _groups.end(); }

size_t SceneTree::get_node_count_in_group(std::string_view group) const {
  auto it = _groups.find(group);
  return it == _groups.end() ? 0 : it->second.size();
}

// ---------------------------------------------------------------- timers, tweens

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always, bool ignore_time_scale) {
  auto t = std::make_shared<SceneTreeTimer>();
  t->_time_left = seconds;
  t->_process_always = process_always;
  t->_ignore_time_scale = ignore_time_scale;
  _timers.push_back(t);
  return t;
}

size_t SceneTree::pending_timer_count() const {
  // A timer that has fired stays listed until the sweep in _step_timers, so it is left out here.
  return std::count_if(_timers.begin(), _timers.end(), [](auto& t) { return !t->_done; });
}

void SceneTree::_register_timer(Timer* t) {
  // A timer that left and came back within a frame is still listed.
  for (auto& r : _node_timers)
    if (r.get() == t) return;
  _node_timers.emplace_back(t);
}

Tween* SceneTree::_new_tween(Node* bound) {
  auto tw = std::make_unique<Tween>();
  tw->_tree = this;
  if (bound) {
    tw->_bound = Ref<Node>(bound);
    // A null handle alone could mean either never bound or bound to a node since freed; the flag
    // tells them apart.
    tw->_has_bound = true;
  }
  Tween* raw = tw.get();
  _tweens.push_back(std::move(tw));
  return raw;
}

Ref<Tween> SceneTree::create_tween() { return Ref<Tween>(_new_tween(_root.get())); }

void SceneTree::_step_timers(double delta) {
  const double scaled = delta * _time_scale;
  // Timers created by a timeout handler start counting next frame.
  const size_t n = _timers.size();
  for (size_t i = 0; i < n; ++i) {
    // Holds its own reference, since a timeout handler may create timers and make the vector
    // reallocate.
    std::shared_ptr<SceneTreeTimer> t = _timers[i];
    if (t->_done) continue;
    if (_paused && !t->_process_always) continue;
    // With delta 0.1, time scale 0.5 and 0.08 left, a scaled timer keeps 0.03, while one that
    // ignores the scale drops to -0.02, is clamped to 0 and fires.
    t->_time_left -= t->_ignore_time_scale ? delta : scaled;
    if (t->_time_left <= 0) {
      t->_time_left = 0;
      // Marked done before the signal, so handlers already see this timer as no longer pending.
      t->_done = true;
      t->timeout.emit();
    }
  }
  std::erase_if(_timers, [](auto& t) { return t->_done; });

  const size_t m = _node_timers.size();
  for (size_t i = 0; i < m; ++i) {
    Timer* t = _node_timers[i].get();
    if (!t || t->get_tree() != this || !t->_running || t->_paused || !t->can_process()) continue;
    t->_advance(t->_ignore_time_scale ? delta : scaled);
  }
  std::erase_if(_node_timers, [this](Ref<Timer>& r) {
    Timer* t = r.get();
    // Stopped or paused timers stay registered; only freed ones and those no longer in this tree
    // are dropped.
    return !t || t->get_tree() != this;
  });
}

void SceneTree::_step_tweens(double delta) {
  const size_t n = _tweens.size();
  for (size_t i = 0; i < n; ++i) {
    // A callback may add tweens and move the vector's storage, but not the tween itself, which is
    // held by pointer. Additions wait for the next frame, and finished tweens are erased only
    // after the loop.
    Tween* tw = _tweens[i].get();
    if (!tw->is_running() || !tw->_can_run_now()) continue;
    tw->custom_step(tw->_ignore_time_scale ? delta : delta * _time_scale);
  }
  std::erase_if(_tweens, [](std::unique_ptr<Tween>& tw) { return !tw->is_valid(); });
}

// ---------------------------------------------------------------- the frame

void SceneTree::_physics_step(double delta) {
  ++_physics_frames;
  physics_frame.emit();
  // A copy is walked: nodes joining or leaving the list meanwhile change
  // only the next step's.
  const auto& order = _sorted_steppers(1);
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i) {
    Node* node = order[i].get();
    // Checked again for each node because one that ran earlier in this step may have freed it,
    // moved it out or switched it off.
    if (!node || node->_tree != this || !node->_physics_on || !node->can_process()) continue;
    node->_physics_process(delta);
  }
  physics_frame_done.emit();
}

void SceneTree::_process_nodes(double delta) {
  const auto& order = _sorted_steppers(0);
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i) {
    Node* node = order[i].get();
    if (!node || node->_tree != this || !node->_process_on || !node->can_process()) continue;
    node->_process(delta);
  }
}

void SceneTree::_drain() {
  for (int round = 0; round < MAX_DRAIN_ROUNDS; ++round) {
    size_t ran = flush_deferred();
    size_t freed = flush_queued_frees();
    // Frees can defer new calls through exit handlers, so a round that freed something is followed
    // by another. The loop ends early only when nothing ran, nothing was freed and nothing is
    // waiting.
    if (ran == 0 && freed == 0 && pending_deferred() == 0) return;
  }
  log_warning("[SceneTree] deferred calls keep queueing more; the rest waits for the next frame");
}

void SceneTree::step(double delta) {
  // Negative time counts as zero, so timers and the accumulator do not run backwards.
  if (delta < 0) delta = 0;
  _unscaled_delta = delta;
  _process_delta = delta * _time_scale;

  const double fixed = 1.0 / PHYSICS_TICKS_PER_SECOND;
  _physics_accumulator += delta;
  int steps = 0;
  // Two clock reads in a frame without physics; a third only when it ran.
  const Clock& clk = clock();
  uint64_t mark = clk.ticks_usec();
  // A small tolerance keeps 1/60 s frames from drifting a step behind.
  while (_physics_accumulator + 1e-9 >= fixed && steps < MAX_PHYSICS_STEPS_PER_FRAME) {
    // At 60 ticks per second, a 0.05 s frame starting from an empty accumulator runs three steps.
    // What is left below one step carries over to the next frame.
    _physics_accumulator -= fixed;
    ++steps;
    // Time scale changes the length of a step, not how many run: at 0.5 the same steps each cover
    // half the time.
    _physics_step(fixed * _time_scale);
  }
  // A long stall drops the steps it could not run rather than spiralling.
  if (_physics_accumulator >= fixed) _physics_accumulator = std::fmod(_physics_accumulator, fixed);
  // The tolerance can let the last step take slightly more than was stored; that tiny debt is
  // dropped.
  if (_physics_accumulator < 0) _physics_accumulator = 0;
  FrameTimes& times = state<FrameTimes>();
  if (steps > 0) {
    const uint64_t now = clk.ticks_usec();
    times.physics_ms = static_cast<double>(now - mark) / 1000.0;
    mark = now;
  } else {
    times.physics_ms = 0;
  }

  ++_process_frames;
  process_frame.emit();
  _process_nodes(_process_delta);
  // Timers and tweens get the unscaled delta because each applies or ignores the time scale
  // itself.
  _step_timers(delta);
  _step_tweens(delta);
  _drain();
  // Applied after the node loops and the drain, so this call does not free the old scene under a
  // running _process. The second drain handles what leaving and entering nodes have queued.
  if (_change_pending) {
    _apply_scene_change();
    _drain();
  }
  times.process_ms = static_cast<double>(clk.ticks_usec() - mark) / 1000.0;
}

// ---------------------------------------------------------------- scenes

bool SceneTree::change_scene(std::string_view path) {
  // Checked at once so the caller learns of a bad path now; the switch itself waits for the end of
  // step().
  if (!_registry->has(path)) {
    log_error("[SceneTree] change_scene: unknown scene '" + std::string(path) + "'");
    return false;
  }
  _change_pending = true;
  _pending_path = std::string(path);
  // The latest request wins: a node handed over earlier must go, or it would be used instead of
  // this path.
  _pending_node.reset();
  return true;
}

void SceneTree::change_scene_to_node(std::unique_ptr<Node> scene, std::string path) {
  if (!scene) {
    log_error("[SceneTree] change_scene_to_node: no scene");
    return;
  }
  _change_pending = true;
  // The path is not checked against the registry. If it is empty, a later reload_current_scene()
  // refuses.
  _pending_path = std::move(path);
  _pending_node = std::move(scene);
}

bool SceneTree::reload_current_scene() {
  if (_current_scene_path.empty()) {
    log_error("[SceneTree] reload_current_scene: no current scene path");
    return false;
  }
  // Reloading builds through the registry, so a scene supplied as a node can be reloaded only if
  // its path is registered there.
  return change_scene(_current_scene_path);
}

void SceneTree::_apply_scene_change() {
  // The flag and the pending fields are emptied before any scene code runs, so a change requested
  // while the scenes swap is kept for the next step.
  _change_pending = false;
  std::unique_ptr<Node> next = std::move(_pending_node);
  std::string path = std::move(_pending_path);
  _pending_path.clear();
  if (!next) {
    // Built while the old scene is still in the tree, so both exist for a moment and a failed
    // build loses nothing.
    next = _registry->create(path);
    if (!next) return;  // logged by the registry; the old scene stays
  }
  // A current scene already freed reads as null here, and one that was taken out of its parent is
  // not freed.
  if (Node* old = _current_scene.get()) {
    if (old->get_parent())
      old->free();
  }
  // Set before it enters, so the scene's own start-up sees itself current.
  _current_scene = Ref<Node>(next.get());
  _current_scene_path = std::move(path);
  _root->add_child(std::move(next));
  // Emitted once the new scene is in the tree and current, so handlers can look it up.
  scene_changed.emit();
}

}  // namespace engine
