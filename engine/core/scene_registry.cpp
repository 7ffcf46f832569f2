/*
 * Maps scene paths to factories and builds a fresh node tree on each create() call, handing its
 * ownership to the caller. Failures are logged and come back as null.
 */
#include "engine/core/scene_registry.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

void SceneRegistry::add(std::string path, Factory factory) { _factories[std::move(path)] = std::move(factory); }

bool SceneRegistry::has(std::string_view path) const {
  auto it = _factories.find(path);
  // An empty std::function counts as not registered, matching create(), which must not call one.
  return it != _factories.end() && it->second;
}

std::unique_ptr<Node> SceneRegistry::create(std::string_view path) const {
  auto it = _factories.find(path);
  if (it == _factories.end() || !it->second) {
    log_error("[SceneRegistry] unknown scene: " + std::string(path));
    return nullptr;
  }
  auto node = it->second();
  if (!node) log_error("[SceneRegistry] scene factory built nothing: " + std::string(path));
  return node;
}

std::vector<std::string> SceneRegistry::paths() const {
  std::vector<std::string> out;
  // The map is ordered, so the paths come out sorted.
  for (auto& [k, v] : _factories) out.push_back(k);
  return out;
}

SceneRegistry& SceneRegistry::global() {
  static SceneRegistry registry;
  return registry;
}

}  // namespace engine
