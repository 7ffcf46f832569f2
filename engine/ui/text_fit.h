#pragma once
#include <string>
#include <string_view>

#include "engine/ui/alignment.h"

namespace engine {

namespace text {
class Font;
}

// One line of text made to fit `width` (<= 0: any width): cut at the last
// code point that fits, with "…" when `overrun` asks for it. Returns the
// UTF-8 to draw; `out_width` gets its width.
std::string fit_text_line(const text::Font& font, std::u32string_view text, float width, TextOverrun overrun,
                          float* out_width = nullptr);

}  // namespace engine
