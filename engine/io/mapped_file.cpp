/*
 * Hands out a regular file's bytes as one shared read-only block. open maps the file on Unix and,
 * where mapping is not compiled in or mmap fails, reads it whole into _buffer. Either way _data
 * and _size describe the block, and _mapped tells the destructor whether there is a mapping to
 * undo.
 */
#include "engine/io/mapped_file.h"

#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define QUINTARRA_HAS_MMAP 1
#endif

namespace engine {

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, size_t max_bytes) {
  std::shared_ptr<MappedFile> f(new MappedFile());
#ifdef QUINTARRA_HAS_MMAP
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // An empty file is refused before mmap, which rejects a zero length; folders and devices fail
  // S_ISREG.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || size_t(st.st_size) > max_bytes) {
    ::close(fd);
    return nullptr;
  }
  void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (p != MAP_FAILED) {
    f->_data = static_cast<const char*>(p);
    f->_size = size_t(st.st_size);
    f->_mapped = true;
    return f;
  }
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const auto len = in.tellg();
  if (len <= 0 || size_t(len) > max_bytes) return nullptr;
  in.seekg(0, std::ios::beg);
  f->_buffer.resize(size_t(len));
  if (!in.read(f->_buffer.data(), len)) return nullptr;
  f->_data = f->_buffer.data();
  f->_size = f->_buffer.size();
  return f;
}

MappedFile::~MappedFile() {
#ifdef QUINTARRA_HAS_MMAP
  if (_mapped) ::munmap(const_cast<char*>(_data), _size);
#endif
}

}  // namespace engine
