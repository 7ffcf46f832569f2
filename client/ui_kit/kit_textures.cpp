#include "client/ui_kit/kit_textures.h"

#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_cache.h"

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
}  // namespace

std::shared_ptr<engine::Texture> KitTextures::get(const std::string& path) {
  if (!engine::vfs::is_initialised()) return nullptr;  // no files at all: nothing to report
  if (!engine::vfs::exists(path)) {
    engine::log_warning_once("KitTextures:" + path, "[KitTextures] arquivo ausente: " + path);
    return nullptr;
  }
  return cache().get(path);
}

bool KitTextures::exists(const std::string& path) {
  return engine::vfs::is_initialised() && engine::vfs::exists(path);
}

std::shared_ptr<engine::text::Font> KitTextures::font(const std::string& path, int size) {
  if (!exists(path)) return nullptr;
  return fonts().get(path, size);
}

void KitTextures::clear() { cache().clear(); }

}  // namespace client
