#pragma once
// Images for a second weapon: a mirrored copy of a weapon's sheets for the
// off hand, attack sheets whose second arm swings half an attack ahead, and
// a guard-pose idle image of the weapon drawn behind the body. Results are
// cached for the run by the source image's identity (and the parameters).
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "client/lpc/lpc_images.h"

namespace client {

class LPCDualWield {
 public:
  LPCDualWield() = delete;

  static constexpr int FRAME = 64;
  static constexpr std::array<std::string_view, 5> BODY_ARM_LAYERS{"body", "torso", "eq_chest", "eq_gloves",
                                                                   "eq_shoulders"};
  static constexpr std::array<std::string_view, 2> ATTACK_ANIMS{"thrust", "slash"};
  static constexpr int ARM_EDGE_X = 24;
  struct Shift {
    int x, y;
    bool operator==(const Shift&) const = default;
  };
  // By side row: [0] for row 1 (left), [1] for row 3 (right).
  static constexpr int IDLE_GUARD_COL = 0;
  static constexpr std::array<Shift, 2> IDLE_SHIFT{{{13, 2}, {-13, 2}}};
  static constexpr int OFF_IDLE_COL = 0;
  static constexpr std::array<Shift, 2> OFF_IDLE_SHIFT{{{0, 0}, {0, 0}}};

  // Every image mirrored for the off hand; images that cannot be are left out.
  static ImageSet mirror_textures(const ImageSet& set, std::span<const AnimDef> table = ANIM_DEFS);
  // The listed attack animations replaced by their arm-mirrored images.
  static ImageSet mirror_arms(const ImageSet& set, std::span<const AnimDef> table = ANIM_DEFS, double shift = 0.0,
                              std::span<const std::string_view> anims = ATTACK_ANIMS);
  // Guard-pose idle image (128 × 256) from a walk sheet with 64-pixel frames;
  // none when the side cells are empty. Not cached.
  static std::optional<engine::Image> idle_from_walk(const engine::Image& walk);

  // One sheet mirrored: cells flipped in place, rows 1 and 3 swapped (for
  // four rows). None for a frame size of 0.
  static std::optional<engine::Image> mirror_sheet(const engine::Image& sheet, int rows);
  static engine::Image mirror_arm_sheet(const engine::Image& sheet, double shift);
};

}  // namespace client
