#pragma once
// Where a nearest-sampled picture's texel lines fall on screen. A pixel
// whose centre lies exactly on the line between two texels takes the texel
// on one side or the other by the rounding of the quad it belongs to, so
// two quads over the same texels (a frame and its box, a figure's layers
// and their laid picture) agree pixel for pixel only where no line lies on
// a centre.
#include "engine/core/math.h"

namespace client::texel_ties {

// True when a picture whose top-left texel corner lies at `rect_origin` (its
// item's space) and whose texels are one unit of that space, drawn through
// `to_screen`, puts every line between texels well clear of pixel centres:
// an unturned drawing whose texel is a whole number of sixty-fourths of a
// pixel, its corner off that grid by more than TIE_PX or on it where no
// whole number of texels from it reaches a pixel centre (at the world's
// zoom of 1.25, a corner on no quarter pixel).
inline constexpr float TIE_PX = 1.0f / 4096;
bool tie_free(const engine::Transform2D& to_screen, engine::Vector2 rect_origin);

}  // namespace client::texel_ties
