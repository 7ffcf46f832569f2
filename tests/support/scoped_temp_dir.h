#pragma once
#include <string>
#include <string_view>

namespace engine::test {

// A fresh folder under /tmp, removed with everything in it at the end.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(std::string_view prefix = "quintarra-test");
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return _path; }
  std::string file(std::string_view relative) const { return _path + "/" + std::string(relative); }
  // Writes a file (and its folders) directly, for fixtures.
  bool put(std::string_view relative, std::string_view bytes) const;

 private:
  std::string _path;
};

}  // namespace engine::test
