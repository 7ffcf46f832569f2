#include "engine/render/texture_cache.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::get(const std::string& path, TextureFilter filter) {
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second;
  std::shared_ptr<Texture> tex;
  std::optional<std::string> bytes;
  if (_reader) bytes = _reader(path);
  if (!bytes) {
    log_warning_once("TextureCache:" + path, "[TextureCache] arquivo ausente: " + path);
  } else if (auto img = Image::decode(*bytes, path)) {
    img->set_identity(path);
    tex = Texture::create_from_image(std::move(*img), filter == TextureFilter::Inherit ? TextureFilter::Linear : filter);
    if (tex) tex->set_path(path);
  }
  // A decode failure was already logged by the decoder; misses are cached,
  // so it stays one line.
  _textures.emplace(path, tex);
  return tex;
}

bool TextureCache::has_cached(const std::string& path) const {
  auto it = _textures.find(path);
  return it != _textures.end() && it->second;
}

void TextureCache::put(const std::string& path, std::shared_ptr<Texture> texture) {
  if (texture && texture->path().empty()) texture->set_path(path);
  _textures[path] = std::move(texture);
}

void TextureCache::forget(const std::string& path) { _textures.erase(path); }
void TextureCache::clear() { _textures.clear(); }

size_t TextureCache::byte_size() const {
  size_t n = 0;
  for (auto& [k, t] : _textures)
    if (t) n += t->byte_size();
  return n;
}

TextureCache& texture_cache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
