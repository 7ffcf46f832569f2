#pragma once
#include <memory>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

// Textures drawn by code instead of loaded: made on first use, then the
// same instance for the whole run (they batch together and cost one upload).
namespace generated_textures {

// 128 x 128 opaque grey: white at the centre fading smoothly to black at the
// inscribed circle's edge, (1 - d)^2. Additive light and soft particle masks.
const std::shared_ptr<Texture>& radial_falloff();
// 128 x 128 opaque grey light: value = floor(12 (1 - d)^1.6 + t) / 12 inside
// the circle (d = distance from the centre / 64), t = (b + 0.5) / 16 with b
// the 4 x 4 ordered-dither entry of the pixel; 0 outside. Pixel-art lights.
const std::shared_ptr<Texture>& dithered_light();
// 128 x 128 ordered-dither thresholds: the recursive Bayer matrix of that
// size, each of its 16384 ranks scaled to 0..255 (grey, opaque).
const std::shared_ptr<Texture>& bayer();
// 64 x 64 magenta and black checks of 8 pixels, nearest filtering: drawn in
// place of art that is missing, so the gap shows.
const std::shared_ptr<Texture>& checker();

// The recipes, for other sizes.
Image make_radial_falloff(int size, float exponent);
Image make_dithered_light(int size, int levels, float exponent);
Image make_bayer(int size);  // size a power of two
Image make_checker(int size, int cell, Color even, Color odd);
// The 4 x 4 ordered-dither entry for (x mod 4, y mod 4).
int bayer4(int x, int y);

}  // namespace generated_textures
}  // namespace engine
