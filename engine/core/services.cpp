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
Registry& registry() {
  static Registry r;
  return r;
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
  auto& e = registry().entries;
  std::erase_if(e, [&](const Entry& x) { return x.type == type; });
  if (self) e.push_back(Entry{type, Ref<Node>(node), self, node != nullptr});
}

void* find(std::type_index type) {
  for (auto& e : registry().entries)
    if (e.type == type) return !e.tracked || e.node.get() ? e.self : nullptr;
  return nullptr;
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
  for (auto& e : registry().entries)
    if (Node* n = e.node.get(); n && n->get_name() == name) return n;
  return nullptr;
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
  registry().entries.clear();
  registry().definitions.clear();
  registry().missed.clear();
}

}  // namespace engine::services
