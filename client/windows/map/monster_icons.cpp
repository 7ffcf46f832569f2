/*
 * Turns three text patterns into coloured pixel grids, one for each icon kind. A '.' is empty, an
 * 'e' takes the dark outline colour and any other character takes the body colour.
 */
#include "client/windows/map/monster_icons.h"

#include <string_view>

#include "client/tokens/palette.h"

namespace client {
namespace {

constexpr std::string_view NORMAL[] = {".#####.", "#######", "#e###e#", "#######", "#.#.#.#", ".#####."};
constexpr std::string_view ELITE[] = {"#.......#", "##.....##", ".#######.", "#e#####e#",
                                      "#########", ".#.#.#.#.", "..#####.."};
constexpr std::string_view BOSS[] = {"#.#.#.#.#.#", "###########", ".#########.", "#ee#####ee#",
                                     "#ee#####ee#", ".####.####.", "..#######..", "..#.#.#.#.."};

// The width comes from the first row, so the rows of a pattern must be equally long. Seven columns
// by six rows give a 9 by 8 picture.
template <size_t N>
MonsterIconPixels draw(const std::string_view (&rows)[N], engine::Color body) {
  MonsterIconPixels p;
  p.w = static_cast<int>(rows[0].size()) + 2;
  p.h = static_cast<int>(N) + 2;
  p.rgba.assign(static_cast<size_t>(p.w * p.h), engine::Color(0, 0, 0, 0));
  // Picture coordinates are one ahead of the pattern's; the bounds test also lets the neighbour
  // checks below step outside the picture.
  auto opaque = [&](int x, int y) {
    if (x < 1 || y < 1 || x > p.w - 2 || y > p.h - 2) return false;
    return rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] != '.';
  };
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      engine::Color& c = p.rgba[static_cast<size_t>(y * p.w + x)];
      if (opaque(x, y)) {
        c = rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == 'e' ? Palette::BG_DEEPEST : body;
      } else if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)) {
        c = Palette::BG_DEEPEST;
      }
    }
  }
  return p;
}

}  // namespace

MonsterIconPixels monster_icon_pixels(MonsterIconKind kind) {
  switch (kind) {
    case MonsterIconKind::Elite:
      return draw(ELITE, Palette::GOLD_BRIGHT);
    case MonsterIconKind::Boss:
      return draw(BOSS, Palette::ELEM_FIRE);
    case MonsterIconKind::Normal:
      break;
  }
  return draw(NORMAL, Palette::HP_GREEN);
}

}  // namespace client
