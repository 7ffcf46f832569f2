// sheetgen: draws the hero sheets, so the hero lists, creation, the world
// and its NPCs show figures on a machine without other art.
//   sheetgen ROOT OUT   fills OUT/assets/lpc/ for every race, every class
//                       record under ROOT/resources/lpc/classes/, every hair
//                       and beard style, in the colours of the palettes
//                       under ROOT/assets/lpc/palettes/
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "client/lpc/lpc_customization.h"
#include "tools/sheetgen/placeholder_art.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sheetgen ROOT OUT\n");
    return 2;
  }
  const fs::path root = argv[1], out = fs::path(argv[2]) / "assets/lpc";
  std::vector<std::string> classes;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "resources/lpc/classes", ec))
    if (e.path().extension() == ".json") classes.push_back(e.path().stem().string());
  if (ec || classes.empty()) {
    std::fprintf(stderr, "sheetgen: no class records under %s\n", (root / "resources/lpc/classes").c_str());
    return 1;
  }
  std::sort(classes.begin(), classes.end());
  std::string error;
  if (!sheetgen::draw_all(out.string(), classes, client::LPCCustomization::HAIR_STYLES(),
                          client::LPCCustomization::BEARD_STYLES(), &error,
                          (root / "assets/lpc/palettes").string())) {
    std::fprintf(stderr, "sheetgen: could not write %s\n", error.c_str());
    return 1;
  }
  std::printf("sheetgen: hero sheets drawn under %s\n", out.c_str());
  return 0;
}
