#include "engine/core/services.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine::services {
namespace {

struct Entry {
  std::type_index type;
  Ref<Node> node;
};
struct Definition {
  std::type_index type;
  std::function<std::unique_ptr<Node>()> factory;
};
struct Registry {
  std::vector<Entry> entries;  // registration order
  std::vector<Definition> definitions;
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

namespace detail {

void put(std::type_index type, Node* node) {
  auto& e = registry().entries;
  std::erase_if(e, [&](const Entry& x) { return x.type == type; });
  if (node) e.push_back(Entry{type, Ref<Node>(node)});
}

Node* find(std::type_index type) {
  for (auto& e : registry().entries)
    if (e.type == type) return e.node.get();
  return nullptr;
}

void define(std::type_index type, std::function<std::unique_ptr<Node>()> factory) {
  auto& d = registry().definitions;
  std::erase_if(d, [&](const Definition& x) { return x.type == type; });
  d.push_back(Definition{type, std::move(factory)});
}

}  // namespace detail

Node* add_node(SceneTree& tree, std::type_index type, std::unique_ptr<Node> node) {
  if (!node) {
    log_error("[Services] add: no node");
    return nullptr;
  }
  Node* n = tree.get_root()->add_child(std::move(node));
  detail::put(type, n);
  return n;
}

void create_all(SceneTree& tree) {
  // Copy: a service's _ready may define more.
  auto defs = registry().definitions;
  for (auto& d : defs) {
    if (detail::find(d.type)) continue;
    auto node = d.factory ? d.factory() : nullptr;
    if (!node) {
      log_error("[Services] a service factory built nothing");
      continue;
    }
    add_node(tree, d.type, std::move(node));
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
  for (auto& e : registry().entries)
    if (Node* n = e.node.get()) out.push_back(n->get_name());
  return out;
}

void reset() {
  registry().entries.clear();
  registry().definitions.clear();
}

}  // namespace engine::services
