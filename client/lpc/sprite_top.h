#pragma once
// Where the drawn pixels of a sprite or a layered character begin and end,
// from the alpha of their textures, so names, bubbles and plates sit on
// what is really drawn rather than on the nominal cell. Whole-sheet scans
// are cached per texture and cell size (bounded, least recently used out,
// keyed so a later texture at a freed address never reads an old answer),
// the cache being state of the current tree; the layered character's
// frames are measured once per texture and region, so asking every frame
// costs lookups, not pixel scans.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Image;
class Sprite2D;
class Texture;
}  // namespace engine

namespace client {

class LPCCharacter;

namespace sprite_top {

// Layers that never count: weapon tips, arrows, quivers and shadows.
inline constexpr std::array<std::string_view, 5> SKIP{"weapon", "weapon_behind", "quiver", "arrow", "shadow"};
inline constexpr float NO_BOTTOM_DROP = 56.0f;
inline constexpr size_t CACHE_LIMIT = 512;
// Frame answers kept before the table starts afresh (a few players' sheets
// of every animation fit many times over).
inline constexpr size_t FRAME_CACHE_LIMIT = 16384;

// Smallest rect holding every pixel of the region with alpha above 0
// (clipped to the image); size zero when there is none.
engine::Rect2 used_rect(const engine::Image& image, engine::Rect2i region);

// Over every whole cell of the sheet (a sheet smaller than a cell is one
// cell): the smallest top of visible pixels, the cell height when none;
// 0 without a texture.
float sheet_top(const std::shared_ptr<engine::Texture>& texture, engine::Vector2i cell);
// The union of the cells' used rects in cell pixels; the whole cell when
// nothing is visible.
engine::Rect2 sheet_used(const std::shared_ptr<engine::Texture>& texture, engine::Vector2i cell);

// In the sprite's parent's space, over all frames of its sheet.
engine::Rect2 sprite_rect(const engine::Sprite2D* sprite);
float sprite_top(const engine::Sprite2D* sprite);

// In the character's parent's space, on the frame shown now.
float lpc_top(const LPCCharacter& character);
float lpc_bottom(const LPCCharacter& character);
// The top of what is drawn now: the counted layers and the fallback figure
// while it shows; none while nothing is (a character not built yet).
std::optional<float> lpc_drawn_top(const LPCCharacter& character);

// Tests: cached sheet and frame answers and how many scans (of sheets or
// frames) ran.
size_t cache_size();
size_t frame_cache_size();
size_t scans();
void clear_cache();

}  // namespace sprite_top
}  // namespace client
