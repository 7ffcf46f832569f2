#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/worker_pool.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"

namespace engine {

// Erases the entries of a cache (a map to shared pointers) that nothing
// outside it holds, what a screen left behind showed: the cache makes them
// again when asked. The bytes let go (each value's byte_size()).
template <class Cache>
size_t erase_unheld(Cache& cache) {
  size_t bytes = 0;
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second && it->second.use_count() == 1) {
      bytes += it->second->byte_size();
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
  return bytes;
}

// Textures by resource path: the same path gives the same texture; a path
// that cannot be read or decoded gives null and one log line, and stays a miss
// until `forget`, `clear` or a new reader (a mounted patch pack may bring it
// later).
class TextureCache {
 public:
  // Bytes of a resource path, nullopt when absent. The app points this at the
  // virtual file system. Misses remembered under the old reader are dropped:
  // the new one may have what it could not read.
  using FileReader = std::function<std::optional<std::string>(std::string_view path)>;

  void set_file_reader(FileReader reader);
  std::shared_ptr<Texture> get(const std::string& path, TextureFilter filter = TextureFilter::Inherit);
  bool has_cached(const std::string& path) const;
  // Registers a texture made at run time under a path (placeholders, bakes).
  void put(const std::string& path, std::shared_ptr<Texture> texture);
  void forget(const std::string& path);
  void clear();
  // Lets go of every texture that nothing outside the cache holds (the art
  // of a screen left behind), with its driver copy; a later get() reads it
  // again. Misses stay remembered. The bytes let go.
  size_t release_unheld();
  // The same for one path: true when its texture went (or it was no entry).
  bool forget_unheld(const std::string& path);
  size_t size() const { return _textures.size(); }
  // Sum of the bytes of every cached texture (video-memory accounting).
  size_t byte_size() const;

  // ---- loading off the main thread
  // The file read and the image decode run on the worker pool; the texture
  // itself is made on the main thread when the request is collected, and
  // kept here like one from get() (which stays the synchronous road). The
  // reader runs on a worker, so it must be safe to call from any thread (the
  // virtual file system is).
  enum class LoadStatus { Invalid, InProgress, Loaded, Failed };
  using LoadRequest = uint64_t;
  // A cached path is ready at once; a path already requested shares its work.
  LoadRequest request(const std::string& path, TextureFilter filter = TextureFilter::Inherit);
  // Pollable each frame: InProgress until the worker finished, then Loaded
  // or Failed (missing or undecodable); Invalid for an unknown or collected request.
  LoadStatus status(LoadRequest request) const;
  // Waits while the request is in progress, then the texture (null on
  // failure, logged once). The request is spent.
  std::shared_ptr<Texture> collect(LoadRequest request);
  // The pool the reads run on (the program's pool unless a test sets one).
  void set_worker_pool(WorkerPool* pool) { _pool = pool; }

 private:
  FileReader _reader;
  struct Decoded {
    bool found = false;  // the reader had the bytes
    std::optional<Image> image;
  };
  struct Pending {
    std::string path;
    TextureFilter filter = TextureFilter::Inherit;
    TaskFor<Decoded> task;  // invalid when the path was cached at request time
  };
  std::shared_ptr<Texture> _make(const std::string& path, TextureFilter filter, bool found, std::optional<Image> image);

  std::unordered_map<std::string, std::shared_ptr<Texture>> _textures;  // null = known miss
  std::unordered_map<LoadRequest, Pending> _pending;
  LoadRequest _next_request = 1;
  WorkerPool* _pool = nullptr;
};

// The program's texture cache (the app points its reader at the file system).
TextureCache& texture_cache();

}  // namespace engine
