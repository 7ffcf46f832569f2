#pragma once
// Hero sheets in the sheet layout (64-pixel cells, rows up, left, down,
// right), drawn in the source colours of the shipped palette files, so a
// built hero shows its skin, cloth and hair recoloured without any other
// art. The box sheets are small fixtures for tests; draw_all draws the
// whole figure set the sheetgen program fills drawn/assets/lpc/ with.
#include <cstdint>
#include <string>
#include <vector>

namespace sheetgen {

struct Box {
  int x, y, w, h;
  uint32_t rgba;  // 0xRRGGBBAA
};

// The source ramps the sheets are drawn in (assets/lpc/palettes/*.json
// "source"; the class cloth ramp is built in).
inline constexpr uint32_t SKIN_HEAD = 0xd09a7aff, SKIN_BODY = 0xc08a6aff, SKIN_SHADOW = 0x8a5a44ff;
inline constexpr uint32_t HAIR_LIGHT = 0xf4b070ff, HAIR_MID = 0xe08a3cff, HAIR_DARK = 0xb8682aff;
inline constexpr uint32_t EYE = 0x202020ff;
inline constexpr uint32_t CLOTH_1 = 0xe5e6c7ff, CLOTH_2 = 0xc4b59fff, CLOTH_3 = 0x958080ff;
inline constexpr uint32_t BONE = 0xe8e4d4ff, BLADE = 0xe5e6c7ff, GRIP = 0x723e2aff;

// Writes {lpc_root}/{folder}/walk.png, idle.png and slash.png (folders
// made as needed); the side rows are nudged two pixels so the facing shows.
// False, with the file in `error`, when one cannot be written.
bool draw_sheets(const std::string& lpc_root, const std::string& folder, const std::vector<Box>& boxes,
                 std::string* error = nullptr);

// A human body, head and eyes, and a warrior's torso, legs and sword: the
// least a built hero needs to be seen.
bool draw_human_warrior(const std::string& lpc_root, std::string* error = nullptr);

// Every sheet the builder looks for, drawn as figures (figure_art.h): the
// human, elf and skeleton bodies (both sexes; orcs and dark elves borrow
// and recolour them), every class's clothes and weapon, the shared legs and
// feet, the customization pieces, the tools; one hair sheet per style and
// one beard sheet per style named.
bool draw_all(const std::string& lpc_root, const std::vector<std::string>& classes,
              const std::vector<std::string>& hair_styles, const std::vector<std::string>& beard_styles,
              std::string* error = nullptr, const std::string& palettes = "");

}  // namespace sheetgen
