#pragma once
// Species portraits cut from the monster sprite manifest: the idle sheet's
// first frame trimmed to its opaque pixels, squared with a pixel of margin.
// The manifest is read once and every key's result (none included) kept for
// the run: state of the tree, shared by every bestiary window.
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/dict_value.h"
#include "engine/io/image.h"

namespace engine {
class SceneTree;
class Texture;
}  // namespace engine

namespace client {

class MonsterPortraits {
 public:
  static constexpr const char* ROOT = "assets/monsters/sprites/";
  static constexpr const char* MANIFEST = "assets/monsters/sprites/manifest.json";

  using Reader = std::function<std::optional<std::string>(const std::string& path)>;
  MonsterPortraits();  // reads the game's data files
  explicit MonsterPortraits(Reader reader) : _reader(std::move(reader)) {}

  static MonsterPortraits& of(engine::SceneTree& tree);

  // Letters, digits, "_", "-" and "." only, and not "." or "..".
  static bool plain_name(std::string_view name);
  // The square portrait of a frame, or none when it has no opaque pixel.
  static std::optional<engine::Image> cut(const engine::Image& frame);

  // The key's portrait, or null when it has none.
  const engine::Image* image(const std::string& key);
  std::shared_ptr<engine::Texture> texture(const std::string& key);
  // Whether the key's result (a portrait or none) is known yet.
  bool has_result(const std::string& key) const { return _images.count(key) > 0; }
  int manifest_reads() const { return _manifest_reads; }

 private:
  std::optional<engine::Image> _load(const std::string& key);

  Reader _reader;
  bool _manifest_read = false;
  int _manifest_reads = 0;
  engine::Dict _entries = engine::Dict::object();
  std::unordered_map<std::string, std::optional<engine::Image>> _images;
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> _textures;
};

}  // namespace client
