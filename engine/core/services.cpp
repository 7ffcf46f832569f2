#include "engine/core/services.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine::services {
namespace {

struct Entry {
  std::type_index type;
  Ref<Node> node;
  void* self = nullptr;
  bool tracked = false;  // a node stands behind it: gone when that is freed
};
struct Definition {
  std::type_index type;
  std::function<detail::Made()> factory;
};
struct Registry {
  std::vector<Entry> entries;  // registration order
  std::vector<Definition> definitions;
  std::vector<std::type_index> missed;
};
// Each tree holds its own registry; the loose one serves only while no
// tree is alive (a fake installed before the test's tree is built), and the
// next tree made takes it over.
Registry* loose_if_any() { return static_cast<Registry*>(SceneTree::find_unowned_state(state_slot<Registry>())); }
Registry& loose() {
  if (Registry* r = loose_if_any()) return *r;
  auto made = std::make_shared<Registry>();
  Registry* r = made.get();
  SceneTree::add_unowned_state(state_slot<Registry>(), std::move(made));
  return *r;
}
Registry& of(SceneTree& tree) { return tree.state<Registry>(); }
Registry& registry() {
  SceneTree* t = SceneTree::main();
  return t ? of(*t) : loose();
}
// The registries to search: the current tree's, then older live trees'
// (a test's second tree still sees the first one's services), then the
// loose one.
template <class F>
void each_registry(F&& f) {
  const auto& trees = SceneTree::live();
  for (auto it = trees.rbegin(); it != trees.rend(); ++it)
    if (auto* r = (*it)->find_state<Registry>())
      if (f(*r)) return;
  if (Registry* r = loose_if_any()) f(*r);
}

std::string readable(std::type_index type) {
  int status = 0;
  char* s = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && s ? s : type.name();
  std::free(s);
  return out;
}

}  // namespace

namespace detail {

void put(std::type_index type, Node* node, void* self) {
  if (!self) {
    each_registry([&](Registry& r) {
      std::erase_if(r.entries, [&](const Entry& x) { return x.type == type; });
      return false;
    });
    return;
  }
  // A node in a tree serves that tree; anything else the current one.
  SceneTree* tree = node ? node->get_tree() : nullptr;
  auto& e = (tree ? of(*tree) : registry()).entries;
  std::erase_if(e, [&](const Entry& x) { return x.type == type; });
  e.push_back(Entry{type, Ref<Node>(node), self, node != nullptr});
}

void forget(std::type_index type, void* self) {
  each_registry([&](Registry& r) {
    std::erase_if(r.entries, [&](const Entry& x) { return x.type == type && x.self == self; });
    return false;
  });
}

void* find(std::type_index type) {
  void* out = nullptr;
  each_registry([&](Registry& r) {
    for (auto& e : r.entries)
      if (e.type == type && (!e.tracked || e.node.get())) {
        out = e.self;
        return true;
      }
    return false;
  });
  return out;
}

void missed(std::type_index type) {
#ifdef QUINTARRA_DEV
  auto& m = registry().missed;
  if (std::find(m.begin(), m.end(), type) != m.end()) return;
  m.push_back(type);
  log_line("[Services] nothing installed for " + readable(type) + "; its stand-in answers");
#else
  (void)type;
#endif
}

void define(std::type_index type, std::function<Made()> factory) {
  auto& d = registry().definitions;
  std::erase_if(d, [&](const Definition& x) { return x.type == type; });
  d.push_back(Definition{type, std::move(factory)});
}

Node* add_node(SceneTree& tree, std::type_index type, std::unique_ptr<Node> node, void* self) {
  if (!node) {
    log_error("[Services] add: no node");
    return nullptr;
  }
  Node* n = tree.get_root()->add_child(std::move(node));
  put(type, n, self);
  return n;
}

}  // namespace detail

void create_all(SceneTree& tree) {
  // Copy: a service's _ready may define more.
  auto defs = registry().definitions;
  for (auto& d : defs) {
    if (detail::find(d.type)) continue;
    detail::Made made = d.factory ? d.factory() : detail::Made{};
    if (!made.node) {
      log_error("[Services] a service factory built nothing");
      continue;
    }
    detail::add_node(tree, d.type, std::move(made.node), made.self);
  }
}

Node* get(std::string_view name) {
  Node* out = nullptr;
  each_registry([&](Registry& r) {
    for (auto& e : r.entries)
      if (Node* n = e.node.get(); n && n->get_name() == name) {
        out = n;
        return true;
      }
    return false;
  });
  return out;
}

bool has(std::string_view name) { return get(name) != nullptr; }

std::vector<std::string> names() {
  std::vector<std::string> out;
  std::vector<Node*> seen;  // a node serving several types is named once
  for (auto& e : registry().entries)
    if (Node* n = e.node.get(); n && std::find(seen.begin(), seen.end(), n) == seen.end()) {
      seen.push_back(n);
      out.push_back(n->get_name());
    }
  return out;
}

std::vector<std::string> missing() {
  std::vector<std::string> out;
  for (auto t : registry().missed) out.push_back(readable(t));
  return out;
}

void reset() {
  registry() = Registry{};
  if (Registry* r = loose_if_any()) *r = Registry{};
}

namespace detail {
void* find_state(size_t slot) {
  const auto& trees = SceneTree::live();
  if (trees.empty()) return SceneTree::find_unowned_state(slot);
  for (auto it = trees.rbegin(); it != trees.rend(); ++it)
    if (void* p = (*it)->find_state(slot)) return p;
  return nullptr;
}

void* make_state(size_t slot, std::shared_ptr<void> value) {
  void* p = value.get();
  const auto& trees = SceneTree::live();
  if (trees.empty())
    SceneTree::add_unowned_state(slot, std::move(value));
  else
    trees.back()->add_state(slot, std::move(value));
  return p;
}
}  // namespace detail

}  // namespace engine::services
