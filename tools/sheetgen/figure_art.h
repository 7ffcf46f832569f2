#pragma once
// Drawn hero sheets: small shaded pixel figures with a dark outline, one
// layer per sheet folder the builder probes (bodies per race and sex, heads,
// eyes, ears, hair and beards, class clothes and weapons, the quiver, the
// gathering tools), in every animation of the layered character's table.
// Every layer is posed by the same table, so the layers line up in every
// frame; skin, cloth and hair are drawn in the palettes' source ramps, so the
// builder's recolouring gives each race, class and hair colour its own.
// The output depends only on the arguments: same call, same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheetgen {

// The outline every drawn part is closed with; far from every source ramp,
// so no recolouring touches it.
inline constexpr uint32_t OUTLINE = 0x2a1c18ff;
// Bowstrings and fishing lines: one pixel wide, laid over the outline.
inline constexpr uint32_t LINE = 0xdedccfff;

// What a sheet folder holds.
enum class Piece {
  Body,
  Head,
  Eyes,
  Ears,
  Torso,
  Legs,
  Feet,
  Weapon,        // drawn in front; the facing-up row stays empty
  WeaponBehind,  // the facing-up row only, behind the body
  Quiver,
  Arrow,
  Hair,
  Beard,
  Nose,
};

struct Look {
  std::string race = "human";  // human, elf, orc, dark_elf, skeleton
  bool female = false;
  std::string klass = "warrior";  // class folder name
  std::string style;              // hair, beard, ear or nose style
  uint32_t iris = 0x5a8ad0ff;     // eyes
  // The race's skin (light, mid, dark) for what its own eye sheets carry,
  // which are never recoloured; the source skin when empty.
  std::vector<uint32_t> skin;
};

// One animation sheet of one piece: ANIM_DEFS columns × rows cells of 64
// pixels, 0xRRGGBBAA rows of width × height.
struct Sheet {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0u : pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};
Sheet draw_piece(Piece piece, const Look& look, std::string_view anim);

// The gathering tools (pickaxe, axe, rod, hoe) as the layered character
// plays them: `front` the part drawn over the body, else the part behind.
Sheet draw_tool(std::string_view tool, bool front);

// Every drawn sheet under `lpc_root` for the given classes, hair and beard
// styles; false, with the failing file in `error`, when one cannot be written.
// The eye colours come from `palettes`/eyes.json (`lpc_root`/palettes when
// empty).
bool draw_figures(const std::string& lpc_root, const std::vector<std::string>& classes,
                  const std::vector<std::string>& hair_styles, const std::vector<std::string>& beard_styles,
                  std::string* error = nullptr, const std::string& palettes = "");

}  // namespace sheetgen
