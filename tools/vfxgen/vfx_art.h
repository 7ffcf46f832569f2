#pragma once
// The effect art, drawn as pixel art from a few colour rules: the arrow,
// lance and knife strips and the javelin, the projectile sheets, the rune
// and noise textures of the decals, the meteor, the sanctuary sheet and
// small placeholder sheets for every sheet name the effects play, plus the
// sheet table that lists them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/image.h"

namespace vfxgen {

struct Piece {
  std::string path;  // under the repository root
  engine::Image image;
};

// Every image, in a fixed order.
std::vector<Piece> draw_all();
// The sheet table's text (data/vfx/sprites.json), keys sorted.
std::string sheets_json();
inline constexpr const char* SHEETS_PATH = "data/vfx/sprites.json";
inline constexpr const char* SHEET_FOLDER = "assets/vfx/sheets/";
// Names of the placeholder sheets, with their frame counts.
struct SheetName {
  const char* name;
  int frames;
  const char* look;  // "burst", "star", "orb", "ground", "pillar", "cloud", "splash", "leaf"
  uint32_t color;    // 0xRRGGBBAA
};
const std::vector<SheetName>& sheet_names();
inline constexpr int SHEET_PX = 32;

bool write_all(const std::string& root);

}  // namespace vfxgen
