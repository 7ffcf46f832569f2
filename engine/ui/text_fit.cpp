/*
 * Shortens a line by adding up advances and kerning until the next character no longer fits, then
 * encodes what is left as UTF-8.
 */
#include "engine/ui/text_fit.h"

#include "engine/core/utf8.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine {

std::string fit_text_line(const text::Font& font, std::u32string_view text, float width, TextOverrun overrun,
                          float* out_width) {
  const float full = font.string_width(text);
  if (width <= 0 || full <= width + 0.001f) {
    if (out_width) *out_width = full;
    return utf8_encode(text);
  }
  const float mark = overrun == TextOverrun::Ellipsis ? font.advance(text::ELLIPSIS) : 0.0f;
  // Room for the mark is set aside first: a width of 50 with a mark of 8 leaves 42 for text. The
  // small addend absorbs float rounding.
  const float room = width - mark + 0.001f;
  float w = 0;
  size_t end = 0;
  char32_t prev = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    float a = font.advance(text[i]) + (prev ? font.kerning(prev, text[i]) : 0.0f);
    if (w + a > room) break;
    w += a;
    prev = text[i];
    end = i + 1;
  }
  // Blanks before the mark go, so "one two" cut after its space becomes "one…".
  if (overrun == TextOverrun::Ellipsis) {
    while (end > 0 && text::is_blank(text[end - 1])) w -= font.advance(text[--end]);
  }
  std::string out = utf8_encode(text.substr(0, end));
  // A width too small for the mark itself gets no mark.
  if (overrun == TextOverrun::Ellipsis && mark <= width + 0.001f) {
    utf8_append(out, text::ELLIPSIS);
    w += mark;
  }
  if (out_width) *out_width = w;
  return out;
}

}  // namespace engine
