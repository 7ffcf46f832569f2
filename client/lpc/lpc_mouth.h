#pragma once
// Drawn mouths: the sheets have no mouth layer, so one is drawn for every
// frame a few pixels below where the eyes are in that frame, following the
// head through every animation and facing. Results are cached for the run
// by eye sheet identity, style and colour, as requested.
#include <array>
#include <span>
#include <string_view>

#include "client/lpc/lpc_images.h"
#include "engine/core/color.h"

namespace client {

class LPCMouth {
 public:
  LPCMouth() = delete;

  static constexpr int FRAME = 64;
  static constexpr int Y_BELOW_EYES = 2;

  struct Lip {
    std::string_view name;
    engine::Color color;
  };
  static constexpr std::array<Lip, 5> COLORS{{
      {"natural", {0.55f, 0.22f, 0.22f}},
      {"rose", {0.8f, 0.35f, 0.45f}},
      {"red", {0.7f, 0.1f, 0.12f}},
      {"dark", {0.25f, 0.1f, 0.1f}},
      {"purple", {0.45f, 0.15f, 0.5f}},
  }};
  static constexpr engine::Color INNER_COLOR{0.2f, 0.05f, 0.05f};

  struct Px {
    int dx, dy;
  };
  struct Shape {
    std::string_view style;
    std::array<Px, 4> pixels;
    int count;
  };
  static constexpr std::array<Shape, 6> SHAPES{{
      {"neutral", {{{-1, 0}, {0, 0}}}, 2},
      {"small", {{{0, 0}}}, 1},
      {"wide", {{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}}, 4},
      {"smile", {{{-2, -1}, {-1, 0}, {0, 0}, {1, -1}}}, 4},
      {"frown", {{{-2, 0}, {-1, -1}, {0, -1}, {1, 0}}}, 4},
      {"open", {{{-1, 0}, {0, 0}, {-1, 1}, {0, 1}}}, 4},
  }};
  // Horizontal shift of the mouth by sheet row: left-facing row 1 moves it
  // one pixel left, right-facing row 3 one pixel right.
  static int dir_shift(int row);

  // One mouth image per animation of `eyes` that has an image.
  static ImageSet build_textures(const ImageSet& eyes, std::span<const AnimDef> table = ANIM_DEFS,
                                 std::string_view style = "neutral", std::string_view color = "natural");
  // The mouths of one eye sheet cut into `cols` × `rows` frames.
  static engine::Image draw_sheet(const engine::Image& eyes, int cols, int rows, std::string_view style,
                                  std::string_view color);
};

}  // namespace client
