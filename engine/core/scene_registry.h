#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Scene path ("scenes/hud/login_screen") → factory that builds the scene's
// node tree in code. The client fills the global registry once at start-up;
// tests build their own and hand it to their tree.
class SceneRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;

  // Registering a path again replaces its factory.
  void add(std::string path, Factory factory);
  bool has(std::string_view path) const;
  // nullptr (logged) for an unknown path or a factory that built nothing.
  std::unique_ptr<Node> create(std::string_view path) const;
  std::vector<std::string> paths() const;
  void clear() { _factories.clear(); }

  static SceneRegistry& global();

 private:
  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace engine
