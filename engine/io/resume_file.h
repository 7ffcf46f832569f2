#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"

namespace engine {

// A file opened read-write without truncation, for downloads that resume
// where they stopped: seek, write at an offset, read back, sync.
class ResumeFile {
 public:
  ResumeFile() = default;
  ~ResumeFile();
  ResumeFile(ResumeFile&& other) noexcept;
  ResumeFile& operator=(ResumeFile&& other) noexcept;
  ResumeFile(const ResumeFile&) = delete;
  ResumeFile& operator=(const ResumeFile&) = delete;

  // Creates the file (and its folder) when missing; keeps its content.
  IoResult open(const std::string& path);
  bool is_open() const { return _fd >= 0; }
  const std::string& path() const { return _path; }

  std::optional<int64_t> size() const;
  IoResult seek(int64_t offset);
  int64_t position() const { return _pos; }
  IoResult write(std::string_view bytes);  // at position(), which advances
  IoResult write_at(int64_t offset, std::string_view bytes);
  std::optional<std::string> read_at(int64_t offset, size_t count) const;
  IoResult truncate(int64_t size);
  IoResult sync();
  void close();

 private:
  int _fd = -1;
  int64_t _pos = 0;
  std::string _path;
};

}  // namespace engine
