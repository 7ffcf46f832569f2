#pragma once
// A run of a figure's layers that share one place and scale can draw as one
// picture: their frames' boxes laid over each other once rather than
// blended one by one on every frame. Laying a texel over another gives what
// blending both over any ground gives only when the upper one is opaque or
// the lower one clear; a faint texel over a drawn one mixes differently by
// the ground's rounding, so such a stack is refused and its layers draw one
// by one as before.
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/io/image.h"

namespace client {

struct CompositePart {
  const engine::Image* image = nullptr;
  engine::Rect2i from;  // in `image`
  engine::Vector2i at;  // its top-left in the picture
};

// The parts, lowest first, laid into a clear picture of `size`; nothing
// when a texel neither clear nor opaque would lie over one that is not
// clear. Parts reaching past the picture or their image are cut to both.
std::optional<engine::Image> compose_parts(std::span<const CompositePart> parts, engine::Vector2i size);

}  // namespace client
