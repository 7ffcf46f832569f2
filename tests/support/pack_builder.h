#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::test {

// Builds zip packs (stored, uncompressed) for file-system tests, so the
// tests need no zip tool.
class PackBuilder {
 public:
  PackBuilder& add(std::string path, std::string bytes);
  std::string bytes() const;
  bool write(const std::string& disk_path) const;

  static uint32_t crc32(std::string_view data);

 private:
  std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace engine::test
