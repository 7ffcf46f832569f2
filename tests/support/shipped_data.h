#pragma once
// The source tree's shipped art and data (fonts, kit), found above the test
// binary; empty when the binary runs elsewhere.
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::test {

inline std::string shipped_data_dir() {
  std::error_code ec;
  auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (; !ec && !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets/fonts/Inter-Variable.ttf")) return dir.string();
  return {};
}

}  // namespace engine::test
