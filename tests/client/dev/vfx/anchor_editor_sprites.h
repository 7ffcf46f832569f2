#pragma once
// The sprite table both the editor's rules and its screen start from: three
// base-anchored auras out of name order, one centred and one broken entry.
namespace client::dev::test {

inline constexpr const char* SPRITES = R"({
  "aura_b": {"anchor": "base", "path": "assets/vfx/test/ring.png", "cols": 2, "frames": 2, "fh": 96, "squash": 0.5},
  "aura_a": {"anchor": "base", "path": "assets/vfx/test/ring.png", "base_off": -10, "base_x_off": 4,
             "base_scale": 1.5, "zfront": true},
  "aura_c": {"anchor": "base", "path": "assets/vfx/test/ring.png", "cols": 0, "frames": -3, "squash": 0, "fh": 0},
  "spark": {"anchor": "center", "path": "assets/vfx/test/ring.png"},
  "broken": 7})";

}  // namespace client::dev::test
