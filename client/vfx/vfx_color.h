#pragma once
// Colour texts of effect data: 3, 4, 6 or 8 hexadecimal digits, with or
// without "#". Anything else is opaque black, logged once per text so a bad
// data file never floods the log from a per-frame caller.
#include <string_view>

#include "engine/core/color.h"

namespace client::vfx {

engine::Color parse_color(std::string_view text);

}  // namespace client::vfx
