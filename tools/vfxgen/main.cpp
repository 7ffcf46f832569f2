// vfxgen: draws the effect art and its sheet table.
//   vfxgen ROOT            writes ROOT/assets/vfx/... and ROOT/data/vfx/sprites.json
//   vfxgen --check ROOT SCRATCH
//                          draws into SCRATCH and fails, naming each file,
//                          when ROOT's committed art differs from it
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/vfxgen/vfx_art.h"

namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int check(const fs::path& root, const fs::path& scratch) {
  fs::remove_all(scratch);
  if (!vfxgen::write_all(scratch.string())) {
    std::fprintf(stderr, "[vfxgen] could not draw the art into %s\n", scratch.string().c_str());
    return 1;
  }
  int bad = 0;
  for (const auto& e : fs::recursive_directory_iterator(scratch)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), scratch).generic_string();
    const fs::path committed = root / rel;
    if (!fs::exists(committed)) {
      std::fprintf(stderr, "[vfxgen] not committed: %s\n", rel.c_str());
      ++bad;
    } else if (bytes_of(committed) != bytes_of(e.path())) {
      std::fprintf(stderr, "[vfxgen] differs from the generator: %s\n", rel.c_str());
      ++bad;
    }
  }
  if (bad) std::fprintf(stderr, "[vfxgen] %d file(s) out of date: run vfxgen on the repository and commit\n", bad);
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--check" && argc == 4) return check(argv[2], argv[3]);
  if (argc == 2 && first.rfind("--", 0) != 0) return vfxgen::write_all(first) ? 0 : 1;
  std::fprintf(stderr, "usage: vfxgen ROOT | vfxgen --check ROOT SCRATCH\n");
  return 2;
}
