/*
 * Keeps the scene hierarchy: a node owns its children, and attaching or detaching one runs the
 * enter, ready and exit passes over its subtree. Callbacks in these passes may free or move nodes,
 * so the code holds Ref handles, which read null once the node is gone, and rechecks state between
 * callbacks. Names are mirrored in the parent's index and, inside a tree, names, groups and input
 * stages in the SceneTree's books; a change must update both sides. queue_free() only records a
 * node, and flush_queued_frees() later detaches and destroys it.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <unordered_map>

#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

std::atomic<size_t> g_live_nodes{0};

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// "Item12" → stem "Item", number 12; a name without a suffix of 1 to 15
// digits has no number (and takes no part in the suffix books).
struct NameParts {
  std::string_view stem;
  long long number = -1;
};
NameParts split_name(std::string_view name) {
  size_t cut = name.size();
  while (cut > 0 && std::isdigit(static_cast<unsigned char>(name[cut - 1]))) --cut;
  NameParts parts{name.substr(0, cut)};
  std::string_view digits = name.substr(cut);
  // Fifteen digits fit a long long, so stoll cannot go out of range. Leading zeros are lost:
  // "Item7" and "Item007" both give 7.
  if (!digits.empty() && digits.size() <= 15) parts.number = std::stoll(std::string(digits));
  return parts;
}

std::vector<Ref<Node>>& free_queue() {
  static std::vector<Ref<Node>> q;
  return q;
}

// '/' separates path steps, and "." and ".." are steps themselves in get_node_or_null(), so a
// child with such a name could not be found.
std::string sanitized(std::string name) {
  for (char& c : name)
    if (c == '/' || c == ':' || c == '%') c = '_';
  if (name == "." || name == "..") name = "_";
  return name;
}

}  // namespace

bool name_matches(std::string_view name, std::string_view pattern) {
  // Iterative glob with backtracking to the last '*'.
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Mismatch: the last '*' takes one more byte and matching resumes after it. For "Item12" and
      // "I*2", mark goes from 1 to 5 until '2' fits.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Index over _children for lookup by name. The pointers do not own, and an entry is found by the
// child's current name, so once indexed a name may change only between _unindex_child() and
// _index_child(). The suffix map is ordered so that the highest number is reached first from its
// end.
struct Node::ChildNames {
  std::unordered_map<std::string, Node*, NameHash, std::equal_to<>> by_name;
  // Per stem, how many siblings carry each numeric suffix.
  std::unordered_map<std::string, std::map<long long, int>, NameHash, std::equal_to<>> suffixes;
};

Node::Node(std::string name) : _name(sanitized(std::move(name))) { ++g_live_nodes; }

Node::~Node() {
  // Normal frees leave the tree first (free, remove_child); this only
  // keeps the tree's books straight if a node is destroyed while inside.
  if (_tree) {
    for (auto& g : _groups) _tree->_group_remove(this, g);
    _tree->_node_left(this);
    _tree->_structure_changed();
    _tree = nullptr;
  }
  --g_live_nodes;
  // Last child first. Each is out of the list and the index and has no parent by the time its own
  // destructor runs.
  while (!_children.empty()) {
    std::unique_ptr<Node> last = std::move(_children.back());
    _children.pop_back();
    _unindex_child(last.get());
    last->_parent = nullptr;
  }
}

// ---------------------------------------------------------------- names

void Node::_index_child(Node* child) {
  if (!_child_names) _child_names = std::make_unique<ChildNames>();
  _child_names->by_name[child->_name] = child;
  NameParts parts = split_name(child->_name);
  if (parts.number >= 0) {
    auto it = _child_names->suffixes.find(parts.stem);
    if (it == _child_names->suffixes.end()) it = _child_names->suffixes.emplace(std::string(parts.stem), std::map<long long, int>{}).first;
    ++it->second[parts.number];
  }
}

void Node::_unindex_child(Node* child) {
  if (!_child_names) return;
  auto named = _child_names->by_name.find(std::string_view(child->_name));
  if (named != _child_names->by_name.end() && named->second == child) _child_names->by_name.erase(named);
  NameParts parts = split_name(child->_name);
  if (parts.number < 0) return;
  auto it = _child_names->suffixes.find(parts.stem);
  if (it == _child_names->suffixes.end()) return;
  auto n = it->second.find(parts.number);
  // A count, because "Item7" and "Item007" share number 7. It is dropped at zero so that
  // _unique_child_name() does not step past a number no longer in use.
  if (n != it->second.end() && --n->second <= 0) it->second.erase(n);
  if (it->second.empty()) _child_names->suffixes.erase(it);
}

Node* Node::_child_named(std::string_view name) const {
  if (!_child_names) return nullptr;
  auto it = _child_names->by_name.find(name);
  return it == _child_names->by_name.end() ? nullptr : it->second;
}

std::string Node::_unique_child_name(const std::string& wanted, const Node* except) const {
  Node* holder = _child_named(wanted);
  if (!holder || holder == except) return wanted;
  // "Name" → "Name2"; "Item2" → "Item3": one past the highest number in use.
  size_t cut = wanted.size();
  while (cut > 0 && std::isdigit(static_cast<unsigned char>(wanted[cut - 1]))) --cut;
  const std::string base = wanted.substr(0, cut);
  // No suffix counts as 1, so a second "Name" becomes "Name2".
  long long highest = cut < wanted.size() ? std::stoll(wanted.substr(cut).substr(0, 15)) : 1;
  auto it = _child_names->suffixes.find(std::string_view(base));
  if (it != _child_names->suffixes.end()) {
    // The node being renamed gives its own suffix up, so it does not count. With siblings "Item"
    // and "Item5", renaming "Item5" to "Item" skips the 5 and gives "Item2", not "Item6".
    NameParts own = except ? split_name(except->_name) : NameParts{};
    bool own_counts = except && except->_parent == this && own.number >= 0 && own.stem == base;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
      int count = r->second - (own_counts && r->first == own.number ? 1 : 0);
      if (count > 0) {
        highest = std::max(highest, r->first);
        break;
      }
    }
  }
  return base + std::to_string(highest + 1);
}

void Node::set_name(std::string name) {
  name = sanitized(std::move(name));
  if (name.empty()) name = std::string(get_class());
  if (_parent) name = _parent->_unique_child_name(name, this);
  if (name == _name) return;
  // The index finds the node by its old name, so the removals come before the assignment and the
  // additions after it. The signal goes last, when the books agree.
  if (_parent) _parent->_unindex_child(this);
  if (_tree) _tree->_name_remove(this);
  _name = std::move(name);
  if (_parent) _parent->_index_child(this);
  if (_tree) _tree->_name_add(this);
  renamed.emit();
}

int Node::get_index() const {
  if (!_parent) return -1;
  auto& sib = _parent->_children;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

std::string Node::get_path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->_parent) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '/';
    out += (*it)->_name;
  }
  return out;
}

bool Node::is_ancestor_of(const Node* node) const {
  if (!node) return false;
  for (const Node* p = node->_parent; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

// ---------------------------------------------------------------- children

Node* Node::_add_child(std::unique_ptr<Node> child) {
  if (!child) {
    log_error("[Node] add_child: null child under '" + _name + "'");
    return nullptr;
  }
  Node* c = child.get();
  // The last test prevents a cycle: taking in the top of this node's own parent chain would make
  // it own itself.
  if (c == this || c->_parent || c->_tree || c->is_ancestor_of(this)) {
    // Owned elsewhere already: leave it with its owner rather than double-own it.
    (void)child.release();
    log_error("[Node] add_child: '" + c->_name + "' already has a place in a tree");
    return nullptr;
  }
  std::string name = c->_name.empty() ? std::string(c->get_class()) : c->_name;
  // Assigned directly, not through set_name(), so no renamed signal is sent even if the name gets
  // a number.
  c->_name = _unique_child_name(name, nullptr);
  c->_parent = this;
  _children.push_back(std::move(child));
  _index_child(c);
  c->_internal_place_changed();
  // While this node is leaving, a new child is attached but does not enter the tree.
  if (_tree && !_exiting) {
    SceneTree* tree = _tree;
    tree->_structure_changed();
    // The whole subtree enters before any of it gets ready. A handler may have removed or freed
    // the child by then, so ready needs a fresh check, and the result is null if the child died.
    Ref<Node> ref(c);
    c->_propagate_enter(tree);
    if (ref && c->_tree == tree) c->_propagate_ready();
    return ref.get();
  }
  return c;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  if (!child || child->_parent != this) {
    log_error("[Node] remove_child: not a child of '" + _name + "'");
    return nullptr;
  }
  Ref<Node> ref(child);
  child->_internal_place_changed();
  if (child->_tree) {
    SceneTree* tree = child->_tree;
    // Runs while the child is still in place, so exit handlers can see its parent and siblings.
    // They may also change the list, hence the search after it.
    child->_propagate_exit();
    tree->_structure_changed();
    if (!ref || child->_parent != this) return nullptr;  // an exit handler took it already
  }
  auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  _children.erase(it);
  _unindex_child(out.get());
  out->_parent = nullptr;
  out->tree_exited.emit();
  return out;
}

void Node::move_child(Node* child, int index) {
  if (!child || child->_parent != this) {
    log_error("[Node] move_child: not a child of '" + _name + "'");
    return;
  }
  const int n = static_cast<int>(_children.size());
  if (index < 0) index += n;
  index = std::clamp(index, 0, n - 1);
  int from = child->get_index();
  if (from == index) return;
  auto moving = std::move(_children[from]);
  _children.erase(_children.begin() + from);
  // The index is the final position, as the child has been taken out first: moving A to 2 in A B C
  // D gives B C A D.
  _children.insert(_children.begin() + index, std::move(moving));
  child->_internal_place_changed();
  if (_tree) _tree->_structure_changed();
}

void Node::_internal_place_changed() {
  for (auto& c : _children) c->_internal_place_changed();
}

bool Node::reparent(Node* new_parent) {
  if (!new_parent || !_parent) {
    log_error("[Node] reparent: '" + _name + "' needs a parent and a new parent");
    return false;
  }
  if (new_parent == this || is_ancestor_of(new_parent)) {
    log_error("[Node] reparent: '" + _name + "' cannot go under its own subtree");
    return false;
  }
  if (new_parent == _parent) return true;
  Ref<Node> target(new_parent);
  // A move within a tree runs the exit pass here and the enter pass in the add below, but _ready()
  // is not repeated, as _ready_done stays set.
  auto self = _parent->remove_child(this);
  if (!self) return false;
  if (!target) return false;  // the new parent died in an exit handler: drop with it
  target->_add_child(std::move(self));
  return true;
}

Node* Node::get_child(int index) const {
  const int n = static_cast<int>(_children.size());
  if (index < 0) index += n;
  if (index < 0 || index >= n) return nullptr;
  return _children[index].get();
}

std::vector<Node*> Node::get_children() const {
  std::vector<Node*> out;
  out.reserve(_children.size());
  for (auto& c : _children) out.push_back(c.get());
  return out;
}

void Node::free_children() {
  // Repeats until the list is empty, so children added by exit handlers go too. A null result can
  // mean that a handler took the child, so the loop goes on unless that child is still last.
  while (!_children.empty()) {
    Node* last = _children.back().get();
    auto owned = remove_child(last);
    if (!owned && !_children.empty() && _children.back().get() == last) break;  // cannot happen; no endless loop
  }
}

// ---------------------------------------------------------------- lookup

Node* Node::get_node_or_null(std::string_view path) const {
  // An empty path gives this node. From A, "../B/C" goes to the parent, then its child B, then C.
  const Node* cur = this;
  if (!path.empty() && path.front() == '/') {
    while (cur->_parent) cur = cur->_parent;
    path.remove_prefix(1);
    // The first name is the top node itself ("/root/...").
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (first != cur->_name) return nullptr;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->_parent;
      if (!cur) return nullptr;
      continue;
    }
    const Node* next = cur->_child_named(part);
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Node*>(cur);
}

Node* Node::get_node(std::string_view path) const {
  Node* n = get_node_or_null(path);
  if (!n) log_error("[Node] get_node: no node at '" + std::string(path) + "' from '" + get_path() + "'");
  return n;
}

// Depth first: a match deep under the first child comes before a match on the second child itself.
Node* Node::find_child(std::string_view pattern, bool recursive) const {
  for (auto& c : _children) {
    if (name_matches(c->_name, pattern)) return c.get();
    if (recursive)
      if (Node* found = c->find_child(pattern, true)) return found;
  }
  return nullptr;
}

void Node::_collect_matching(std::string_view pattern, bool recursive, std::vector<Node*>& out) const {
  for (auto& c : _children) {
    if (name_matches(c->_name, pattern)) out.push_back(c.get());
    if (recursive) c->_collect_matching(pattern, true, out);
  }
}

std::vector<Node*> Node::find_children(std::string_view pattern, bool recursive) const {
  std::vector<Node*> out;
  _collect_matching(pattern, recursive, out);
  return out;
}

Node* Node::find_parent(std::string_view pattern) const {
  for (Node* p = _parent; p; p = p->_parent)
    if (name_matches(p->_name, pattern)) return p;
  return nullptr;
}

// ---------------------------------------------------------------- groups, meta

void Node::add_to_group(std::string_view group) {
  if (group.empty() || is_in_group(group)) return;
  _groups.emplace_back(group);
  if (_tree) _tree->_group_add(this, _groups.back());
}

void Node::remove_from_group(std::string_view group) {
  auto it = std::find(_groups.begin(), _groups.end(), group);
  if (it == _groups.end()) return;
  // The tree goes first, because *it is the stored name and dies with the erase.
  if (_tree) _tree->_group_remove(this, *it);
  _groups.erase(it);
}

bool Node::is_in_group(std::string_view group) const {
  return std::find(_groups.begin(), _groups.end(), group) != _groups.end();
}

void Node::set_meta(std::string_view key, Dict value) {
  if (!_meta) _meta = std::make_unique<std::map<std::string, Dict, std::less<>>>();
  auto it = _meta->find(key);
  if (it != _meta->end())
    it->second = std::move(value);
  else
    _meta->emplace(std::string(key), std::move(value));
}

Dict Node::get_meta(std::string_view key) const { return get_meta(key, Dict()); }

Dict Node::get_meta(std::string_view key, const Dict& fallback) const {
  if (!_meta) return fallback;
  auto it = _meta->find(key);
  return it == _meta->end() ? fallback : it->second;
}

bool Node::has_meta(std::string_view key) const { return _meta && _meta->find(key) != _meta->end(); }

void Node::remove_meta(std::string_view key) {
  if (!_meta) return;
  auto it = _meta->find(key);
  if (it != _meta->end()) _meta->erase(it);
}

// ---------------------------------------------------------------- processing

void Node::set_process_mode(ProcessMode mode) {
  if (mode == _process_mode) return;
  _process_mode = mode;
  // Cached modes are out of date until the order is rebuilt; meanwhile can_process() walks up the
  // parents.
  if (_tree) _tree->_order_dirty = true;
}

// The nearest mode other than Inherit wins: an inheriting node under Always under Disabled
// resolves to Always.
ProcessMode Node::_resolved_mode() const {
  for (const Node* n = this; n; n = n->_parent)
    if (n->_process_mode != ProcessMode::Inherit) return n->_process_mode;
  return ProcessMode::Pausable;
}

void Node::set_process_priority(int priority) {
  if (priority == _process_priority) return;
  _process_priority = priority;
  if (_tree) _tree->_steppers[0].dirty = true;
}

void Node::set_process(bool on) {
  if (on == _process_on) return;
  _process_on = on;
  if (_tree) _tree->_stepper_update(this, 0);
}

void Node::set_physics_process(bool on) {
  if (on == _physics_on) return;
  _physics_on = on;
  if (_tree) _tree->_stepper_update(this, 1);
}

// Reaching this base body marks the node as having no process step of its own and tells the tree.
// An override that calls the base sets the mark too.
void Node::_process(double) {
  _step_none[0] = true;
  if (_tree) _tree->_stepper_update(this, 0);
}

void Node::_physics_process(double) {
  _step_none[1] = true;
  if (_tree) _tree->_stepper_update(this, 1);
}

void Node::set_input_stage(InputStage stage, bool on) {
  const uint8_t bit = uint8_t(1u << int(stage));
  if (bool(_listen & bit) == on) return;
  if (on) {
    _listen |= bit;
    if (_tree) _tree->_listen_add(this, stage);
  } else {
    if (_tree) _tree->_listen_remove(this, stage);
    _listen &= uint8_t(~bit);
  }
}

size_t Node::live_count() { return g_live_nodes.load(std::memory_order_relaxed); }

size_t Node::orphan_count() {
  size_t live = live_count(), inside = SceneTree::nodes_in_trees();
  // The two counts are read one after the other, so a negative difference is cut to 0 instead of
  // wrapping.
  return live > inside ? live - inside : 0;
}

bool Node::can_process() const {
  if (!_tree) return false;
  ProcessMode m = _tree->_order_dirty ? _resolved_mode() : _effective_mode;
  switch (m) {
    case ProcessMode::Disabled: return false;
    case ProcessMode::Always: return true;
    default: return !_tree->is_paused();
  }
}

// ---------------------------------------------------------------- lifecycle

void Node::_propagate_enter(SceneTree* tree) {
  if (_tree) return;  // entered already (added from a handler)
  // The callbacks below can free this node or take it out, so the pass stops unless it is still
  // alive and in the same tree.
  Ref<Node> self(this);
  _tree = tree;
  _exiting = false;
  for (auto& g : _groups) tree->_group_add(this, g);
  tree->_node_entered(this);
  _internal_enter();
  if (!self || _tree != tree) return;
  _enter_tree();
  if (!self || _tree != tree) return;
  tree_entered.emit();
  if (!self || _tree != tree) return;
  tree->node_added.emit(this);
  if (!self || _tree != tree) return;
  // A snapshot, as handlers may change the children. Those added meanwhile entered through
  // _add_child(), and the _tree test skips children that are already in.
  std::vector<Ref<Node>> kids;
  kids.reserve(_children.size());
  for (auto& c : _children) kids.emplace_back(c.get());
  for (auto& k : kids) {
    Node* c = k.get();
    if (c && c->_parent == this && !c->_tree && _tree == tree) c->_propagate_enter(tree);
    if (!self) return;
  }
}

void Node::_propagate_ready() {
  Ref<Node> self(this);
  SceneTree* tree = _tree;
  if (!tree) return;
  // Children get ready before their parent, so _ready() may rely on them.
  std::vector<Ref<Node>> kids;
  kids.reserve(_children.size());
  for (auto& c : _children) kids.emplace_back(c.get());
  for (auto& k : kids) {
    Node* c = k.get();
    if (c && c->_parent == this && c->_tree == tree) c->_propagate_ready();
    if (!self || _tree != tree) return;
  }
  // Tested after the children, so new ones still get ready when this node enters again.
  if (_ready_done) return;
  // Set before the callbacks, so a pass started from inside them does not run these twice.
  _ready_done = true;
  _internal_ready();
  if (!self || _tree != tree) return;
  _ready();
  if (!self || _tree != tree) return;
  ready.emit();
}

void Node::_propagate_exit() {
  SceneTree* tree = _tree;
  // _exiting stops a second pass when a handler removes this node again, and keeps _add_child()
  // from letting new children enter.
  if (!tree || _exiting) return;
  Ref<Node> self(this);
  _exiting = true;
  tree_exiting.emit();
  if (!self) return;
  // Children leave first, last child first.
  for (size_t i = _children.size(); i-- > 0;) {
    if (i >= _children.size()) continue;
    Node* c = _children[i].get();
    if (c->_tree) c->_propagate_exit();
    if (!self) return;
  }
  _exit_tree();
  if (!self) return;
  tree->node_removed.emit(this);
  if (!self) return;
  _internal_exit();
  // Groups and tree are cleared last, so the handlers above still see the node inside.
  for (auto& g : _groups) tree->_group_remove(this, g);
  tree->_node_left(this);
  _tree = nullptr;
  _exiting = false;
}

// ---------------------------------------------------------------- freeing

void Node::queue_free() {
  if (_queued_free) return;
  _queued_free = true;
  free_queue().emplace_back(this);
}

// Destroys the node at once rather than at the next flush; after a call on a node with a parent,
// treat the pointer as dead.
void Node::free() {
  if (!_parent) {
    log_error("[Node] free: '" + _name + "' has no parent; its owner must destroy it");
    _queued_free = false;
    return;
  }
  std::unique_ptr<Node> self = _parent->remove_child(this);
  // `self` goes out of scope here and destroys the subtree.
}

size_t flush_queued_frees() {
  size_t freed = 0;
  // Walked by index, because a queue_free() during the loop may reallocate the vector.
  auto& q = free_queue();
  // Exit handlers may queue more; take them in the same flush.
  for (size_t i = 0; i < q.size(); ++i) {
    Node* n = q[i].get();
    // Null when the node died earlier, for example with its parent: if a parent is queued before
    // its child, the two count as one freed.
    if (!n || !n->is_queued_for_deletion()) continue;
    if (!n->get_parent()) {
      log_warning("[Node] queue_free: '" + n->get_name() + "' has no parent; not freed");
      n->_queued_free = false;
      continue;
    }
    Ref<Node> ref = q[i];
    std::unique_ptr<Node> owned = n->get_parent()->remove_child(n);
    if (owned) {
      owned.reset();
      ++freed;
    }
  }
  q.clear();
  return freed;
}

std::unique_ptr<Node> Node::_visual_copy() const { return std::make_unique<Node>(_name); }

std::unique_ptr<Node> Node::duplicate_visual() const {
  std::unique_ptr<Node> copy = _visual_copy();
  if (!copy) copy = std::make_unique<Node>(_name);
  copy->_name = _name;
  // The copy is for show: it neither processes nor takes input, and as it is outside a tree, its
  // children attach without entering.
  copy->set_process(false);
  copy->set_physics_process(false);
  copy->_listen = 0;
  for (auto& c : _children) copy->_add_child(c->duplicate_visual());
  return copy;
}

Ref<Tween> Node::create_tween() {
  SceneTree* tree = _tree ? _tree : SceneTree::main();
  if (!tree) {
    log_error("[Node] create_tween: no scene tree for '" + _name + "'");
    // One shared, killed tween stands in, so callers can chain on it without a null test; steps a
    // former caller added are cleared each time.
    static Tween inert;
    inert._steps.clear();
    inert._killed = true;
    return Ref<Tween>(&inert);
  }
  return Ref<Tween>(tree->_new_tween(this));
}

}  // namespace engine
