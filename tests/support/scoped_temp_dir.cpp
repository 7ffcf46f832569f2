/*
 * Makes a uniquely named folder, fills it on request and deletes it with the object.
 */
#include "tests/support/scoped_temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine::test {

ScopedTempDir::ScopedTempDir(std::string_view prefix) {
  std::string tmpl = "/tmp/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp replaces the six X's in place, so the string holds the real path only afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  _path = tmpl;
}

ScopedTempDir::~ScopedTempDir() {
  // With an error code a failed removal is ignored instead of throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

bool ScopedTempDir::put(std::string_view relative, std::string_view bytes) const {
  std::filesystem::path p = file(relative);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace engine::test
