#pragma once
// Portrait pictures of pet species: the ghost's, one made for the species,
// the first idle frame of its monster sheet, else the default. The
// manifest is read once per run and each picture loaded once; a lookup then
// only makes a region view. State of the tree.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/dict_value.h"

namespace engine {
class SceneTree;
class Texture;
}  // namespace engine

namespace client {

class PetPortraitUtil {
 public:
  static constexpr const char* DEFAULT = "assets/ui/kit/pet_avatar_wolf.png";
  static constexpr const char* GHOST = "assets/ui/kit/ghost_pet.png";
  static constexpr const char* OWN = "assets/ui/kit/pet_avatar_%s.png";
  static constexpr const char* ROOT = "assets/monsters/sprites/";
  static constexpr const char* MANIFEST = "assets/monsters/sprites/manifest.json";

  using Reader = std::function<std::optional<std::string>(const std::string& path)>;
  PetPortraitUtil();  // reads the game's data files
  explicit PetPortraitUtil(Reader reader) : _reader(std::move(reader)) {}
  static PetPortraitUtil& of(engine::SceneTree& tree);

  // Letters, digits, "_" and "-": only such an id becomes part of a path.
  static bool plain_id(std::string_view id);

  struct Choice {
    std::string path;
    int frame = 0;  // the side of the idle sheet's first frame; 0: the whole picture
    bool operator==(const Choice&) const = default;
  };
  Choice choose(const std::string& species);
  std::shared_ptr<engine::Texture> get_portrait_texture(const std::string& species);

  int manifest_reads() const { return _manifest_reads; }
  int picture_loads() const { return _picture_loads; }

 private:
  const std::shared_ptr<engine::Texture>& _picture(const std::string& path);
  void _read_manifest();

  Reader _reader;
  bool _manifest_read = false;
  int _manifest_reads = 0, _picture_loads = 0;
  engine::Dict _entries = engine::Dict::object();
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> _pictures;
};

}  // namespace client
