/*
 * Turns a monster key into a small still portrait, cut from the first frame of its Idle sheet. A
 * request runs from texture through image to _load, which finds the sheet in a manifest read once,
 * decodes it and passes the frame to cut. Images and textures are cached by key, failures
 * included, so a missing sprite costs one attempt.
 */
#include "client/windows/bestiary/monster_portraits.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

using engine::Dict;
using engine::Image;

MonsterPortraits::MonsterPortraits() : _reader([](const std::string& path) { return engine::vfs::read(path); }) {}

MonsterPortraits& MonsterPortraits::of(engine::SceneTree& tree) { return tree.state<MonsterPortraits>(); }

// Accepts a single path step: "wolf_2.png" passes, while "a/b", ".." and an empty name do not.
bool MonsterPortraits::plain_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// Cuts a square around the drawn pixels with a margin of about one pixel. A used area of 20 by 30
// at (10, 20) gives side 32 and centre (20, 35), so the cut starts at (4, 19). A blank frame gives
// nothing.
std::optional<Image> MonsterPortraits::cut(const Image& frame) {
  const Image::Rect used = frame.used_rect();
  if (used.w <= 0 || used.h <= 0) return std::nullopt;
  const int side = std::max(used.w, used.h) + 2;
  const int cx = used.x + used.w / 2, cy = used.y + used.h / 2;
  int x0 = cx - side / 2, y0 = cy - side / 2;
  // The far corner comes from the unclamped start, so clamping at an edge trims the cut and does
  // not shift it; the result may then not be square.
  int x1 = x0 + side, y1 = y0 + side;
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(frame.width(), x1);
  y1 = std::min(frame.height(), y1);
  return frame.sub_image(x0, y0, x1 - x0, y1 - y0);
}

std::optional<Image> MonsterPortraits::_load(const std::string& key) {
  if (!_manifest_read) {
    // Set before the read, so a missing or invalid manifest is not read again for every key.
    _manifest_read = true;
    ++_manifest_reads;
    std::optional<std::string> text = _reader ? _reader(MANIFEST) : std::nullopt;
    std::optional<Dict> doc = text ? engine::parse_json(*text) : std::nullopt;
    if (doc && doc->is_object()) _entries = engine::dict_ref(*doc, "entries");
    if (!doc || !doc->is_object()) engine::log_warning("[Bestiary] manifesto de sprites ausente ou inválido");
  }
  // The key becomes a folder name in the path below, so it must be a plain name too.
  if (!plain_name(key)) {
    engine::log_warning_once("portrait key " + key, "[Bestiary] chave de retrato recusada: " + key);
    return std::nullopt;
  }
  const Dict& entry = engine::dict_ref(_entries, key);
  const Dict& idle = engine::dict_ref(engine::dict_ref(entry, "anims"), "Idle");
  const std::string file = engine::get_str(idle, "file");
  if (file.empty()) return std::nullopt;
  // The sheet lies in the key's folder; each step of its path must be a plain name.
  for (const std::string& part : engine::split(file, "/"))
    if (!plain_name(part)) {
      engine::log_warning_once("portrait file " + file, "[Bestiary] arquivo de retrato recusado: " + file);
      return std::nullopt;
    }
  const std::string path = std::string(ROOT) + key + "/" + file;
  std::optional<std::string> bytes = _reader ? _reader(path) : std::nullopt;
  std::optional<Image> sheet = bytes ? Image::decode(*bytes, path) : std::nullopt;
  if (!sheet || sheet->empty()) return std::nullopt;
  const int fs = std::max(1, engine::get_int(entry, "frame_size", 64));
  // A sheet smaller than the frame size is used whole: 32 by 32 with a frame size of 64 gives 32
  // by 32.
  const Image frame = sheet->sub_image(0, 0, std::min(fs, sheet->width()), std::min(fs, sheet->height()));
  return cut(frame);
}

// The pointer refers to the entry inside _images, which keeps ownership.
const Image* MonsterPortraits::image(const std::string& key) {
  if (key.empty()) return nullptr;
  auto it = _images.find(key);
  if (it == _images.end()) it = _images.emplace(key, _load(key)).first;
  return it->second ? &*it->second : nullptr;
}

std::shared_ptr<engine::Texture> MonsterPortraits::texture(const std::string& key) {
  if (auto it = _textures.find(key); it != _textures.end()) return it->second;
  const Image* img = image(key);
  std::shared_ptr<engine::Texture> tex =
      img ? engine::Texture::create_from_image(*img, engine::TextureFilter::Nearest) : nullptr;
  _textures.emplace(key, tex);
  return tex;
}

}  // namespace client
