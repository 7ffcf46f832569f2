#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A read-only file's bytes, mapped into memory where the system allows it
// (pages are read when touched and shared with every other reader of the
// file), else read once into one buffer. Large files of which little is
// used (fonts) cost only what is read of them.
class MappedFile {
 public:
  // Null when the file is missing, unreadable, empty or over `max_bytes`.
  static std::shared_ptr<const MappedFile> open(const std::string& path, size_t max_bytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {_data, _size}; }
  bool is_mapped() const { return _mapped; }

 private:
  MappedFile() = default;
  const char* _data = nullptr;
  size_t _size = 0;
  bool _mapped = false;
  std::string _buffer;  // when mapping was not possible
};

}  // namespace engine
