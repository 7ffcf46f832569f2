#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/state_slot.h"

namespace engine {
class SceneTree;
}

// Services: long-lived nodes under the root, created once in a fixed order
// before the first scene and reached by type or name. The registry belongs
// to the tree (the current one, SceneTree::main()), so it ends with it:
//
//   services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
//   ...                                     // in start-up order
//   services::create_all(tree);             // before the first change_scene
//   if (auto* net = services::get<NetworkClient>()) net->send(...);
//
// A service may also stand for a small interface its consumer owns: the
// provider installs itself for it, and the consumer asks for the interface
// only, never the provider's class:
//
//   services::install<LootSink>(hud);       // HUDManager implements LootSink
//   if (auto* sink = services::get<LootSink>()) sink->show(...);
//
// An entry ends when its node is freed, and every entry with its tree. Tests
// install fakes first (create_all skips what is installed), or build only
// the services they need; a fake outside any tree goes to the current tree's
// registry (while none is alive, to the one the next tree takes over) and is
// best held by Scoped.
namespace engine::services {

namespace detail {
// `self` is the object as the registered type, `node` the node behind it
// (null for a plain object, which is then never reported freed).
void put(std::type_index type, Node* node, void* self);
void forget(std::type_index type, void* self);
void* find(std::type_index type);
void* find_state(size_t slot);
void* make_state(size_t slot, std::shared_ptr<void> value);
void missed(std::type_index type);
struct Made {
  std::unique_ptr<Node> node;
  void* self = nullptr;
};
void define(std::type_index type, std::function<Made()> factory);
Node* add_node(SceneTree& tree, std::type_index type, std::unique_ptr<Node> node, void* self);
template <class T>
Node* node_of(T* p) {
  if constexpr (std::is_base_of_v<Node, T>)
    return p;
  else if constexpr (std::is_polymorphic_v<T>)
    return dynamic_cast<Node*>(p);
  else
    return nullptr;
}
}  // namespace detail

// Registers `obj` (a node placed anywhere, a fake outside any tree, or an
// object implementing the interface T) as the service of type T; a node is
// found by its name too. Null forgets T.
template <class T>
T* install(T* obj) {
  detail::put(std::type_index(typeid(T)), detail::node_of(obj), obj);
  return obj;
}
// Installs `obj` as T for the guard's lifetime (a test's fake on the stack).
template <class T>
class Scoped {
 public:
  explicit Scoped(T* obj) : _obj(obj) { install<T>(obj); }
  ~Scoped() { detail::forget(std::type_index(typeid(T)), static_cast<void*>(_obj)); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  T* _obj;
};
// Adds `node` under the tree's root and registers it as the service T.
template <class T>
T* add(SceneTree& tree, std::unique_ptr<T> node) {
  T* self = node.get();
  return detail::add_node(tree, std::type_index(typeid(T)), std::move(node), self) ? self : nullptr;
}
// Declares a service for create_all, in start-up order.
template <class T>
void define(std::function<std::unique_ptr<T>()> factory) {
  detail::define(std::type_index(typeid(T)), [f = std::move(factory)]() {
    auto p = f();
    T* self = p.get();
    return detail::Made{std::move(p), self};
  });
}
// Creates every defined service not yet installed, in definition order.
void create_all(SceneTree& tree);

// nullptr when missing or freed. A development build logs the first miss of
// each type, so a stand-in answering for an unconnected neighbour shows.
template <class T>
T* get() {
  void* p = detail::find(std::type_index(typeid(T)));
  if (!p) detail::missed(std::type_index(typeid(T)));
  return static_cast<T*>(p);
}
template <class T>
bool has() {
  return detail::find(std::type_index(typeid(T))) != nullptr;
}
Node* get(std::string_view name);
bool has(std::string_view name);
// Names of the live services, in the order they were registered.
std::vector<std::string> names();
// Types asked for with get<T>() while nothing was installed, in order.
std::vector<std::string> missing();
// Forgets every registration, definition and miss of the current tree and
// of the loose registry (frees nothing). A fresh tree needs no reset.
void reset();

// State that is no node but belongs to the run (a loaded file, a cache, a
// test seam): the current tree's T, made on first use and freed with the
// tree, so a fresh tree in a test starts clean. A live older tree's T is
// shared while it lives; one made while no tree is alive goes to the next
// tree made (a test's set-up before its tree).
template <class T>
T& state() {
  const size_t slot = state_slot<T>();
  if (void* p = detail::find_state(slot)) return *static_cast<T*>(p);
  return *static_cast<T*>(detail::make_state(slot, std::make_shared<T>()));
}

}  // namespace engine::services
