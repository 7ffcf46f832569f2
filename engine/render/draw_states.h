#pragma once
// What a software driver builds its drawing code for, draw by draw, under
// the plain program: the texels' layout and sides, the sampler and the
// blending. Each new state costs the draw that meets it first a build of
// its own (on software GL, a fraction of a millisecond from the driver's
// cache, milliseconds without it); the renderer's warm-up draws the first
// frame's states before that frame, beside the game's own start.
#include <optional>

#include "engine/render/batch_builder.h"
#include "engine/render/texture.h"

namespace engine {

struct DrawState {
  TexelFormat format = TexelFormat::Rgba;
  bool nearest = false;
  // Each side a power of two, or not: drivers build apart for each.
  bool pot_width = true;
  bool pot_height = true;
  BlendMode blend = BlendMode::Mix;
  bool operator==(const DrawState&) const = default;
};

// A one-texel picture (the white of flat fills) samples alike under either
// filter. Taking the linear sampler for it spares a software driver the
// shader variant it builds on the first draw of every sampler state.
inline bool nearest_sampling(const Batch& b) {
  if (b.filter != TextureFilter::Nearest) return false;
  const Texture& root = *b.texture->root();
  return root.width() != 1 || root.height() != 1;
}

// The state `b` draws with, when it draws with the plain program and no
// stencil: none for a rounded clip's mask or what it clips (the stencil's
// states), a material's program or white pixel art (which the renderer
// draws with a program of its own).
inline std::optional<DrawState> plain_draw_state(const Batch& b) {
  if (b.mask || b.stencil || b.material || !b.texture) return std::nullopt;
  if (b.white && nearest_sampling(b)) return std::nullopt;
  const Texture& root = *b.texture->root();
  const auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  return DrawState{root.format(), nearest_sampling(b), pot(root.width()), pot(root.height()), b.blend};
}

// The states of the login's first frame, which the warm-up draws: flat
// fills (colour), texts (grey and alpha) and the interface kit's fields
// and buttons (colour, 32 x 24), all smooth. The states of any first frame
// belong here, under mixed blending (the warm-up's pixel is drawn clear,
// which that blending keeps as it was), and no others: each adds to the
// warm-up, which the first frame waits for.
inline constexpr DrawState FIRST_FRAME_STATES[] = {
    {TexelFormat::Rgba, false, true, true, BlendMode::Mix},
    {TexelFormat::LuminanceAlpha, false, true, true, BlendMode::Mix},
    {TexelFormat::Rgba, false, true, false, BlendMode::Mix},
};

}  // namespace engine
