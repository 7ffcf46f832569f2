/*
 * Picks a portrait file for a species and returns it as a texture, trying the more specific
 * pictures first. choose decides on a path and frame size, loading candidates through _picture to
 * see whether they exist; get_portrait_texture then takes the same picture from the cache. File
 * access goes through the injected reader, and failures are remembered like successes, so repeated
 * lookups do not read again.
 */
#include "client/windows/pets/pet_portraits.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

using engine::Dict;

PetPortraitUtil::PetPortraitUtil() : _reader([](const std::string& path) { return engine::vfs::read(path); }) {}

PetPortraitUtil& PetPortraitUtil::of(engine::SceneTree& tree) { return tree.state<PetPortraitUtil>(); }

// Without "/" and "." in the id, a path built from it stays inside the intended folder.
bool PetPortraitUtil::plain_id(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// A missing or undecodable file is stored as null and not tried again. The returned reference
// stays valid when later pictures are added, because an unordered_map does not move its elements.
const std::shared_ptr<engine::Texture>& PetPortraitUtil::_picture(const std::string& path) {
  auto it = _pictures.find(path);
  if (it != _pictures.end()) return it->second;
  ++_picture_loads;
  std::optional<std::string> bytes = _reader ? _reader(path) : std::nullopt;
  std::optional<engine::Image> img = bytes ? engine::Image::decode(*bytes, path) : std::nullopt;
  std::shared_ptr<engine::Texture> tex;
  if (img && !img->empty()) tex = engine::Texture::create_from_image(std::move(*img), engine::TextureFilter::Nearest);
  return _pictures.emplace(path, std::move(tex)).first->second;
}

void PetPortraitUtil::_read_manifest() {
  if (_manifest_read) return;
  // Set before reading, so a missing or broken manifest is read and warned about only once.
  _manifest_read = true;
  ++_manifest_reads;
  std::optional<std::string> text = _reader ? _reader(MANIFEST) : std::nullopt;
  std::optional<Dict> doc = text ? engine::parse_json(*text) : std::nullopt;
  const Dict* entries = doc && doc->is_object() ? engine::find(*doc, "entries") : nullptr;
  if (entries && entries->is_object()) {
    _entries = *entries;
  } else {
    engine::log_warning("[Pets] sprite manifest missing or not an object with \"entries\"; default portraits");
  }
}

// The order is ghost, own picture, idle sheet, default. The manifest is read only when a species
// has no picture of its own.
PetPortraitUtil::Choice PetPortraitUtil::choose(const std::string& species) {
  if (species == "ghost" || species == "pet_ghost_1") return {GHOST};
  if (plain_id(species)) {
    const std::string own = engine::format(OWN, {species});
    if (_picture(own)) return {own};
    _read_manifest();
    const Dict* entry = engine::find(_entries, species);
    const Dict* anims = entry && entry->is_object() ? engine::find(*entry, "anims") : nullptr;
    if (anims && anims->is_object() && anims->contains("Idle")) {
      // A missing frame_size means 64. A size below 1 is refused, since a frame of 0 would mean
      // the whole picture.
      const int side = engine::get_int(*entry, "frame_size", 64);
      // For "boar" this gives "assets/monsters/sprites/boar/Idle/boar_Idle_full.png".
      const std::string sheet = std::string(ROOT) + species + "/Idle/" + species + "_Idle_full.png";
      if (side >= 1 && _picture(sheet)) return {sheet, side};
      if (side < 1) engine::log_warning_once("pet frame_size " + species, "[Pets] bad frame_size for " + species);
    }
  } else if (!species.empty()) {
    engine::log_warning_once("pet species " + species, "[Pets] species id not used in a path: " + species);
  }
  // The ghost is the last resort and is not checked here, so the final texture can still be null.
  return {_picture(DEFAULT) ? DEFAULT : GHOST};
}

std::shared_ptr<engine::Texture> PetPortraitUtil::get_portrait_texture(const std::string& species) {
  const Choice c = choose(species);
  const std::shared_ptr<engine::Texture>& tex = _picture(c.path);
  // A whole picture is returned as the shared cached texture. For a sheet, a new view of its top
  // left square is made on each call.
  if (!tex || c.frame <= 0) return tex;
  return engine::Texture::create_region(tex, engine::Rect2(0, 0, float(c.frame), float(c.frame)));
}

}  // namespace client
