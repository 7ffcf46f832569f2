// Rich text on arbitrary markup: the BBCode parser, then the layout of its
// text under a width, a line limit and an ellipsis taken from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/utf8.h"
#include "engine/text/bbcode.h"
#include "engine/text/test_font.h"
#include "engine/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  engine::text::LayoutOptions options;
  options.width = static_cast<float>(data[0]) * 2.0f;
  options.autowrap = static_cast<engine::text::Autowrap>(data[1] % 3);
  options.max_lines = data[1] >> 5;
  options.ellipsis = data[1] & 0x10;
  options.align = static_cast<engine::text::HAlign>((data[1] >> 2) % 3);
  const std::string markup(reinterpret_cast<const char*>(data + 2), size - 2);

  std::u32string text;
  for (const auto& run : engine::text::parse_bbcode(markup)) text += engine::utf8_decode(run.text);
  (void)engine::text::strip_bbcode(markup);
  (void)engine::text::parse_bbcode(engine::text::escape_bbcode(markup));

  static const engine::text::TestFont font(16);
  const auto layout = engine::text::layout_text(font, text, options);
  const int n = static_cast<int>(text.size());
  for (const auto& line : layout.lines)
    if (line.start < 0 || line.end < line.start || line.end > n) std::abort();
  if (options.max_lines > 0 && static_cast<int>(layout.lines.size()) > options.max_lines) std::abort();
  return 0;
}
