#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class SceneTree;
}

// Global services: long-lived nodes under the root, created once in a fixed
// order before the first scene and reached by type or name:
//
//   services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
//   ...                                     // in start-up order
//   services::create_all(tree);             // before the first change_scene
//   if (auto* net = services::get<NetworkClient>()) net->send(...);
//
// Tests install fakes first (create_all skips what is installed), or build
// only the services they need, and call services::reset() when done.
namespace engine::services {

namespace detail {
void put(std::type_index type, Node* node);
Node* find(std::type_index type);
void define(std::type_index type, std::function<std::unique_ptr<Node>()> factory);
}  // namespace detail

// Registers `node` (already placed anywhere, or a fake outside any tree) as
// the service of type T; the node is found by its name too.
template <class T>
T* install(T* node) {
  detail::put(std::type_index(typeid(T)), node);
  return node;
}
// Adds `node` under the tree's root and registers it as the service T.
template <class T>
T* add(SceneTree& tree, std::unique_ptr<T> node);
// Declares a service for create_all, in start-up order.
template <class T>
void define(std::function<std::unique_ptr<T>()> factory) {
  detail::define(std::type_index(typeid(T)), [f = std::move(factory)]() -> std::unique_ptr<Node> { return f(); });
}
// Creates every defined service not yet installed, in definition order.
void create_all(SceneTree& tree);

// nullptr when missing or freed.
template <class T>
T* get() {
  return static_cast<T*>(detail::find(std::type_index(typeid(T))));
}
template <class T>
bool has() {
  return get<T>() != nullptr;
}
Node* get(std::string_view name);
bool has(std::string_view name);
// Names of the live services, in the order they were registered.
std::vector<std::string> names();
// Forgets every registration and definition (frees nothing).
void reset();

Node* add_node(SceneTree& tree, std::type_index type, std::unique_ptr<Node> node);
template <class T>
T* add(SceneTree& tree, std::unique_ptr<T> node) {
  return static_cast<T*>(add_node(tree, std::type_index(typeid(T)), std::move(node)));
}

}  // namespace engine::services
