#pragma once
// A guild's emblem: 24 by 24 cells of a 16-colour palette, carried as a text
// of 576 hexadecimal digits, row by row from the top. Players always see the
// default design in place of a blank or malformed code; only the editor's
// preview shows a blank code as it is.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/image.h"

namespace engine {
class Texture;
class TextureRect;
}  // namespace engine

namespace client::guild_emblem {

inline constexpr int N = 24;
inline constexpr int LEN = N * N;
// A digit's place is its value.
inline constexpr std::string_view HEX = "0123456789abcdef";
// 0xRRGGBBAA; index 0 is the only transparent one.
inline constexpr std::array<uint32_t, 16> PALETTE = {
    0x00000000u, 0x0b0705ffu, 0x5a4222ffu, 0x8c6c3cffu, 0xc9a45cffu, 0xfff0a8ffu, 0xf2ede0ffu, 0x8a8f99ffu,
    0xd23a2bffu, 0x8f241bffu, 0xe8832affu, 0x3fb043ffu, 0x1f6b2affu, 0x3a78e0ffu, 0x1f3f8fffu, 0x7a3fb0ffu};

using Cells = std::array<int, LEN>;

std::string blank();
// Exactly LEN digits, either case.
bool valid(std::string_view code);
// A gold-edged shield, red and dark red, with a pale cross.
std::string default_code();
// What players are shown for a code: the code itself when valid and not
// blank, else the default design.
std::string shown(std::string_view code);

// The cells of a valid code; all 0 for any other.
Cells cells(std::string_view code);
// Lower-case digits; values outside 0..15 are clamped.
std::string code_of(const Cells& cells);

// Pixel (x, y) is cell (x, y); a transparent picture for an invalid code.
engine::Image to_image(std::string_view code);
// Nearest sampling, so cells stay sharp when scaled.
std::shared_ptr<engine::Texture> texture(std::string_view code);
// A size × size picture of what players are shown, square and centred,
// letting the mouse through.
std::unique_ptr<engine::TextureRect> view(std::string_view code, int size = 48);

// The editor's mirror: the cell of the same row at this column.
constexpr int mirror_column(int x) { return N - 1 - x; }
// Fills the side-connected region of (x, y)'s value with `value`, from a
// stack that pushes left, right, above, below. Nothing when the value is
// already there or (x, y) is off the grid.
void flood_fill(Cells& cells, int x, int y, int value);

}  // namespace client::guild_emblem
