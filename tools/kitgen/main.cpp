// kitgen: draws the interface kit from the palette.
//   kitgen ROOT            writes ROOT/assets/ui/kit/*.png and kit_margins.json,
//                          the notice, mail, stance and craft icons, the crest
//                          and the loading backdrop,
//                          and the touch kit's pictures under ROOT/assets/ui/mobile/
//   kitgen --check ROOT SCRATCH
//                          draws into SCRATCH and fails, naming each file,
//                          when ROOT's committed kit differs from it
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/kitgen/icon_art.h"
#include "tools/kitgen/kit_art.h"
#include "tools/kitgen/mobile_art.h"

namespace fs = std::filesystem;

namespace {

bool draw_into(const fs::path& root) {
  // One write, so the margins file sees every kit piece.
  std::vector<kitgen::KitPiece> pieces = kitgen::draw_kit(kitgen::palette_inks());
  for (auto& p : kitgen::draw_icons(kitgen::palette_inks())) pieces.push_back(std::move(p));
  return kitgen::write_kit(pieces, root.string()) &&
         kitgen::write_mobile(kitgen::draw_mobile(), root.string());
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file the generator writes must match the committed one byte for
// byte, and the kit folder may hold nothing the generator does not write.
int check(const fs::path& root, const fs::path& scratch) {
  fs::remove_all(scratch);
  if (!draw_into(scratch)) {
    std::fprintf(stderr, "[kitgen] could not draw the kit into %s\n", scratch.string().c_str());
    return 1;
  }
  int bad = 0;
  std::set<std::string> made;
  for (const auto& e : fs::recursive_directory_iterator(scratch)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), scratch).generic_string();
    made.insert(rel);
    const fs::path committed = root / rel;
    if (!fs::exists(committed)) {
      std::fprintf(stderr, "[kitgen] not committed: %s\n", rel.c_str());
      ++bad;
    } else if (bytes_of(committed) != bytes_of(e.path())) {
      std::fprintf(stderr, "[kitgen] differs from the generator: %s\n", rel.c_str());
      ++bad;
    }
  }
  std::vector<fs::path> owned = {root / kitgen::KIT_FOLDER};
  for (const char* f : kitgen::MOBILE_FOLDERS) owned.push_back(root / f);
  for (const char* f : kitgen::ICON_FOLDERS) owned.push_back(root / f);
  for (const fs::path& folder : owned) {
    if (!fs::is_directory(folder)) continue;  // a missing file is named above
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string rel = fs::relative(e.path(), root).generic_string();
      if (!made.count(rel)) {
        std::fprintf(stderr, "[kitgen] not drawn by the generator: %s\n", rel.c_str());
        ++bad;
      }
    }
  }
  if (bad) std::fprintf(stderr, "[kitgen] %d file(s) out of date: run kitgen on the repository and commit\n", bad);
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--check" && argc == 4) return check(argv[2], argv[3]);
  if (argc == 2 && first.rfind("--", 0) != 0) return draw_into(first) ? 0 : 1;
  std::fprintf(stderr, "usage: kitgen ROOT | kitgen --check ROOT SCRATCH\n");
  return 2;
}
