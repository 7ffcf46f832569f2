#include "client/ui_kit/kit_textures.h"

#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_cache.h"

#include <unordered_set>

namespace client {

namespace {
// The program-wide caches. The app points the texture reader at the virtual
// file system; without an app (tools, tests) the kit does the same once, so
// art is found either way.
engine::TextureCache& cache() {
  static const bool pointed = [] {
    engine::texture_cache().set_file_reader([](std::string_view p) -> std::optional<std::string> {
      if (!engine::vfs::is_initialised()) return std::nullopt;
      return engine::vfs::read(p);
    });
    return true;
  }();
  (void)pointed;
  return engine::texture_cache();
}
// Fonts keep the reader the app gave them (the disk until then).
engine::text::FontCache& fonts() { return engine::text::font_cache(); }
// Paths read whole at once: not a PNG whose size its header tells.
std::unordered_set<std::string>& eager() {
  static std::unordered_set<std::string> paths;
  return paths;
}
}  // namespace

std::optional<engine::Vector2i> KitTextures::png_size(std::string_view bytes) {
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the first chunk: its length, "IHDR", width, height.
  if (bytes.size() < 24 || bytes.compare(0, 8, std::string_view(reinterpret_cast<const char*>(SIGNATURE), 8)) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
  return engine::Vector2i(static_cast<int>(w), static_cast<int>(h));
}

std::shared_ptr<engine::Texture> KitTextures::get(const std::string& path) {
  if (!engine::vfs::is_initialised()) return nullptr;  // no files at all: nothing to report
  if (cache().has_cached(path) || eager().count(path)) return cache().get(path);
  // One look-up per picture (the file system searches every mount): the
  // read tells a missing file too.
  std::optional<std::string> bytes = engine::vfs::read(path);
  if (!bytes) {
    engine::log_warning_once("KitTextures:" + path, "[KitTextures] arquivo ausente: " + path);
    return nullptr;
  }
  // Most of the kit never shows on a given screen: its pictures decode when
  // first drawn or read, at the size their header gives.
  const auto size = png_size(*bytes);
  if (!size) {
    eager().insert(path);
    return cache().get(path);  // decoded now; a bad file is logged and kept a miss
  }
  auto tex = engine::Texture::create_deferred(
      size->x, size->y,
      [bytes = std::move(*bytes), path]() { return engine::Image::decode(bytes, path); }, path);
  tex->set_path(path);
  cache().put(path, tex);
  return tex;
}

bool KitTextures::exists(const std::string& path) {
  return engine::vfs::is_initialised() && engine::vfs::exists(path);
}

std::shared_ptr<engine::text::Font> KitTextures::font(const std::string& path, int size) {
  if (!exists(path)) return nullptr;
  return fonts().get(path, size);
}

void KitTextures::clear() {
  eager().clear();
  cache().clear();
}

}  // namespace client
