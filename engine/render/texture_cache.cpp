/*
 * Turns resource paths into textures by two roads that meet in _make(): get() reads and decodes at
 * once, while request() gives that work to a worker and collect() makes the texture from the
 * outcome. The map also keeps null entries as remembered misses. Requests wait in a table of their
 * own, and an entry that reached the map in the meantime wins over a request's own result.
 */
#include "engine/render/texture_cache.h"

#include "engine/core/log.h"

namespace engine {

void TextureCache::set_file_reader(FileReader reader) {
  _reader = std::move(reader);
  // Only null entries go. Textures already made stay, and remake their pixels with the reader they
  // were made under.
  std::erase_if(_textures, [](const auto& entry) { return !entry.second; });
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path, TextureFilter filter) {
  auto it = _textures.find(path);
  // A remembered miss returns null here without another read. On a hit the `filter` argument has
  // no effect.
  if (it != _textures.end()) return it->second;
  std::optional<std::string> bytes;
  if (_reader) bytes = _reader(path);
  std::optional<Image> img;
  if (bytes) img = Image::decode(*bytes, path);
  return _make(path, filter, bytes.has_value(), std::move(img));
}

// `found` with no image means the bytes did not decode or the task failed: no line is logged here,
// but the null is cached all the same.
std::shared_ptr<Texture> TextureCache::_make(const std::string& path, TextureFilter filter, bool found,
                                             std::optional<Image> image) {
  std::shared_ptr<Texture> tex;
  if (!found) {
    log_warning_once("TextureCache:" + path, "[TextureCache] missing file: " + path);
  } else if (image) {
    image->set_identity(path);
    // Once uploaded, the file gives these pixels again if a reader asks.
    auto remake = [reader = _reader, path]() -> std::optional<Image> {
      std::optional<std::string> bytes = reader ? reader(path) : std::nullopt;
      return bytes ? Image::decode(*bytes, path) : std::nullopt;
    };
    tex = Texture::create_remakeable(std::move(*image), std::move(remake),
                                     filter == TextureFilter::Inherit ? TextureFilter::Linear : filter);
    if (tex) tex->set_path(path);
  }
  // A decode failure was already logged by the decoder; misses are cached,
  // so it stays one line.
  _textures.emplace(path, tex);
  return tex;
}

TextureCache::LoadRequest TextureCache::request(const std::string& path, TextureFilter filter) {
  const LoadRequest id = _next_request++;
  Pending p{path, filter, {}};
  if (_textures.find(path) == _textures.end()) {
    // Requests for one path share a task. The first collect puts the texture in the map, where the
    // later ones find it.
    for (auto& [other, q] : _pending)
      if (q.path == path && q.task.is_valid()) {
        p.task = q.task;
        break;
      }
    if (!p.task.is_valid()) {
      WorkerPool& pool = _pool ? *_pool : worker_pool();
      // The task works on its own copies of the reader and the path, so the cache's maps are not
      // touched from the worker.
      p.task = pool.submit_for([reader = _reader, path]() {
        Decoded out;
        std::optional<std::string> bytes = reader ? reader(path) : std::nullopt;
        out.found = bytes.has_value();
        if (bytes) out.image = Image::decode(*bytes, path);
        return out;
      });
    }
  }
  _pending.emplace(id, std::move(p));
  return id;
}

TextureCache::LoadStatus TextureCache::status(LoadRequest request) const {
  auto it = _pending.find(request);
  if (it == _pending.end()) return LoadStatus::Invalid;
  const Pending& p = it->second;
  // Cached already (before the request, or by another request's collect).
  if (auto cached = _textures.find(p.path); cached != _textures.end())
    return cached->second ? LoadStatus::Loaded : LoadStatus::Failed;
  if (!p.task.is_valid()) return LoadStatus::Failed;
  if (!p.task.is_completed()) return LoadStatus::InProgress;
  const Decoded* d = p.task.result();
  return d && d->image ? LoadStatus::Loaded : LoadStatus::Failed;
}

std::shared_ptr<Texture> TextureCache::collect(LoadRequest request) {
  auto it = _pending.find(request);
  if (it == _pending.end()) return nullptr;
  Pending p = std::move(it->second);
  _pending.erase(it);
  // Another request for the path may have made the texture already.
  if (auto cached = _textures.find(p.path); cached != _textures.end()) return cached->second;
  // Without a task the path was cached when requested; its entry has gone since, so it is loaded
  // here and now.
  if (!p.task.is_valid()) return get(p.path, p.filter);
  std::optional<Decoded> d = p.task.take();
  // Passed as found, so that a failed task is not also logged as a missing file.
  if (!d) return _make(p.path, p.filter, true, std::nullopt);  // the task failed (logged by the pool)
  return _make(p.path, p.filter, d->found, std::move(d->image));
}

bool TextureCache::has_cached(const std::string& path) const {
  auto it = _textures.find(path);
  return it != _textures.end() && it->second;
}

void TextureCache::put(const std::string& path, std::shared_ptr<Texture> texture) {
  // A texture that already has a path keeps it, even when registered under another.
  if (texture && texture->path().empty()) texture->set_path(path);
  _textures[path] = std::move(texture);
}

void TextureCache::forget(const std::string& path) { _textures.erase(path); }
void TextureCache::clear() { _textures.clear(); }

size_t TextureCache::release_unheld() { return erase_unheld(_textures); }

bool TextureCache::forget_unheld(const std::string& path) {
  auto it = _textures.find(path);
  if (it == _textures.end()) return true;
  // A count of 1 is the map's own hold. A remembered miss is erased too and gives true.
  if (it->second && it->second.use_count() > 1) return false;
  _textures.erase(it);
  return true;
}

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
