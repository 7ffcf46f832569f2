#include "tools/sheetgen/placeholder_art.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/io/image.h"

namespace sheetgen {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// The female sheets are a little narrower, so the two read apart.
std::vector<Box> narrower(std::vector<Box> boxes) {
  for (Box& b : boxes)
    if (b.w >= 8) {
      b.x += 1;
      b.w -= 2;
    }
  return boxes;
}

}  // namespace

bool draw_sheets(const std::string& lpc_root, const std::string& folder, const std::vector<Box>& boxes,
                 std::string* error) {
  const fs::path dir = fs::path(lpc_root) / folder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail(error, dir.string() + ": " + ec.message());
  for (const auto& [anim, cols] : {std::pair{"walk", 9}, std::pair{"idle", 2}, std::pair{"slash", 6}}) {
    engine::Image img(cols * 64, 256);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < cols; ++c)
        for (const Box& b : boxes)
          img.fill_rect(c * 64 + b.x + (r == 1 ? -2 : r == 3 ? 2 : 0), r * 64 + b.y, b.w, b.h, b.rgba);
    const fs::path file = dir / (std::string(anim) + ".png");
    if (!img.save_png(file.string())) return fail(error, file.string());
  }
  return true;
}

bool draw_human_warrior(const std::string& root, std::string* error) {
  return draw_sheets(root, "races/human/body", {{27, 22, 10, 36, SKIN_BODY}}, error) &&
         draw_sheets(root, "races/human/head", {{26, 8, 12, 14, SKIN_HEAD}}, error) &&
         draw_sheets(root, "races/human/eyes", {{29, 15, 2, 1, EYE}, {33, 15, 2, 1, EYE}}, error) &&
         draw_sheets(root, "classes/warrior/torso", {{24, 24, 16, 9, CLOTH_1}, {24, 33, 16, 9, CLOTH_2}}, error) &&
         draw_sheets(root, "classes/shared/legs", {{27, 42, 10, 14, CLOTH_3}}, error) &&
         draw_sheets(root, "classes/warrior/weapon", {{42, 16, 3, 28, BLADE}, {41, 40, 5, 3, GRIP}}, error);
}

bool draw_all(const std::string& root, const std::vector<std::string>& classes,
              const std::vector<std::string>& hair_styles, const std::vector<std::string>& beard_styles,
              std::string* error) {
  const std::vector<Box> body{{27, 22, 10, 36, SKIN_BODY}, {27, 54, 10, 4, SKIN_SHADOW}};
  const std::vector<Box> head{{26, 8, 12, 14, SKIN_HEAD}};
  const std::vector<Box> eyes{{29, 15, 2, 1, EYE}, {33, 15, 2, 1, EYE}};
  const std::vector<Box> ears{{24, 13, 2, 4, SKIN_HEAD}, {38, 13, 2, 4, SKIN_HEAD}};
  const std::vector<Box> elf_ears{{22, 10, 4, 5, SKIN_HEAD}, {38, 10, 4, 5, SKIN_HEAD}};
  // Race sheets: human and elf with both sexes; the skeleton has none.
  for (const char* race : {"human", "elf"}) {
    const bool elf = std::string(race) == "elf";
    for (const char* sex : {"", "female/"}) {
      const std::string base = std::string("races/") + race + "/" + sex;
      const bool female = *sex != 0;
      if (!draw_sheets(root, base + "body", female ? narrower(body) : body, error) ||
          !draw_sheets(root, base + "head", head, error) || !draw_sheets(root, base + "eyes", eyes, error) ||
          !draw_sheets(root, base + "ears", elf ? elf_ears : ears, error))
        return false;
    }
  }
  // Borrowing races keep their own eyes (the mouth is drawn from them).
  for (const char* race : {"orc", "dark_elf"})
    for (const char* sex : {"", "female/"})
      if (!draw_sheets(root, std::string("races/") + race + "/" + sex + "eyes", eyes, error)) return false;
  if (!draw_sheets(root, "races/skeleton/body", {{28, 22, 8, 34, BONE}, {31, 24, 2, 30, 0xb8b4a4ff}}, error) ||
      !draw_sheets(root, "races/skeleton/head", {{26, 8, 12, 13, BONE}, {29, 14, 2, 2, EYE}, {33, 14, 2, 2, EYE}},
                   error))
    return false;
  // Class clothes in the built-in cloth ramp, so each class's colours show.
  const std::vector<Box> torso{{24, 24, 16, 9, CLOTH_1}, {24, 33, 16, 9, CLOTH_2}};
  for (const std::string& k : classes) {
    if (!draw_sheets(root, "classes/" + k + "/torso", torso, error) ||
        !draw_sheets(root, "classes/" + k + "/female/torso", narrower(torso), error) ||
        !draw_sheets(root, "classes/" + k + "/weapon", {{42, 16, 3, 28, BLADE}, {41, 40, 5, 3, GRIP}}, error))
      return false;
  }
  for (const char* sex : {"", "female/"}) {
    const std::string base = std::string("classes/shared/") + sex;
    if (!draw_sheets(root, base + "legs", {{27, 42, 10, 14, CLOTH_3}}, error) ||
        !draw_sheets(root, base + "feet", {{26, 55, 5, 3, CLOTH_3}, {33, 55, 5, 3, CLOTH_3}}, error))
      return false;
  }
  // Hair above the head in the hair ramp (the builder recolours it); longer
  // styles hang lower at the back.
  for (const std::string& style : hair_styles) {
    if (style == "none") continue;
    const bool long_hair = style.find("long") != std::string::npos;
    if (!draw_sheets(root, "customization/hair/" + style,
                     {{25, 5, 14, 4, HAIR_LIGHT}, {25, 9, 3, long_hair ? 16 : 6, HAIR_MID},
                      {36, 9, 3, long_hair ? 16 : 6, HAIR_DARK}},
                     error))
      return false;
  }
  for (const std::string& style : beard_styles) {
    if (style == "none") continue;
    const bool mustache = style.starts_with("mustache");
    if (!draw_sheets(root, "customization/beards/" + style,
                     {{28, 18, 8, mustache ? 1 : 4, HAIR_MID}}, error))
      return false;
  }
  return true;
}

}  // namespace sheetgen
