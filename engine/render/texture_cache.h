#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {

// Textures by resource path: the same path gives the same texture; a path
// that cannot be read or decoded gives null and one log line, and stays a miss
// until `forget` or `clear` (a mounted patch pack may bring it later).
class TextureCache {
 public:
  // Bytes of a resource path, nullopt when absent. The app points this at the
  // virtual file system.
  using FileReader = std::function<std::optional<std::string>(std::string_view path)>;

  void set_file_reader(FileReader reader) { _reader = std::move(reader); }
  std::shared_ptr<Texture> get(const std::string& path, TextureFilter filter = TextureFilter::Inherit);
  bool has_cached(const std::string& path) const;
  // Registers a texture made at run time under a path (placeholders, bakes).
  void put(const std::string& path, std::shared_ptr<Texture> texture);
  void forget(const std::string& path);
  void clear();
  size_t size() const { return _textures.size(); }
  // Sum of the bytes of every cached texture (video-memory accounting).
  size_t byte_size() const;

 private:
  FileReader _reader;
  std::unordered_map<std::string, std::shared_ptr<Texture>> _textures;  // null = known miss
};

// The program's texture cache (the app points its reader at the file system).
TextureCache& texture_cache();

}  // namespace engine
