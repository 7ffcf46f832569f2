#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/text/font.h"

namespace engine::text {

enum class Autowrap {
  Off,        // only mandatory breaks
  Arbitrary,  // break anywhere
  Word,       // at word boundaries; a word longer than the line overflows
  WordSmart,  // at word boundaries; break inside a word only when it does not fit alone
};

enum class HAlign { Left, Center, Right };

inline constexpr char32_t ELLIPSIS = U'\u2026';

struct LayoutOptions {
  float width = 0.0f;  // box width; <= 0: unbounded (no wrapping, no clipping)
  Autowrap autowrap = Autowrap::Off;
  int max_lines = 0;      // visible lines, 0 = all
  bool ellipsis = false;  // "…" where lines are dropped or a line is too wide
  HAlign align = HAlign::Left;
};

// One line of a layout, in code-point indices of the laid-out text.
struct TextLine {
  int start = 0;            // first code point
  int end = 0;              // one past the last drawn code point; blanks at the end trimmed
  float width = 0.0f;       // drawn width, the ellipsis included
  float x = 0.0f;           // alignment offset in the box
  float y = 0.0f;           // top; the baseline is at y + ascent
  bool ellipsis = false;    // draw ELLIPSIS at x + width - ellipsis_width
  bool hard_break = false;  // ends at a mandatory break or the end of the text
};

// Advance of code point `cp` at `index`, kerning against `prev` (0 at a line
// start) included. A light non-owning callable so that rich text can measure
// each index with its own font or inline image width.
class AdvanceFn {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, AdvanceFn>>>
  AdvanceFn(const F& f)  // NOLINT(google-explicit-constructor)
      : _obj(&f), _call([](const void* o, int i, char32_t p, char32_t c) -> float {
          return (*static_cast<const F*>(o))(i, p, c);
        }) {}
  float operator()(int index, char32_t prev, char32_t cp) const { return _call(_obj, index, prev, cp); }

 private:
  const void* _obj;
  float (*_call)(const void*, int, char32_t, char32_t);
};

// A laid-out text: lines with their code-point ranges, shared by labels and
// paginators (line_starts() gives the offsets a page starts at).
struct TextLayout {
  std::vector<TextLine> lines;  // the visible lines (at most max_lines)
  int total_lines = 0;          // before max_lines cut them
  bool truncated = false;       // lines were dropped
  float width = 0.0f;           // widest visible line
  float height = 0.0f;          // visible lines × line height
  float line_height = 0.0f;
  float ascent = 0.0f;
  float ellipsis_width = 0.0f;

  std::vector<int> line_starts() const;
};

// Breaks `text` into lines: "\n", "\r\n" and a lone "\r" always break; blanks
// at the end of a line are trimmed and a wrapped line starts at its next
// word. Reuses `out`'s buffers.
void break_lines(std::u32string_view text, AdvanceFn advance, const LayoutOptions& options, float ellipsis_width,
                 TextLayout& out);

void layout_text(const Font& font, std::u32string_view text, const LayoutOptions& options, TextLayout& out);
TextLayout layout_text(const Font& font, std::u32string_view text, const LayoutOptions& options);

// The size a box needs to show `text` whole at this width (fit to text).
struct TextSize {
  float width = 0.0f, height = 0.0f;
};
TextSize measure_text(const Font& font, std::u32string_view text, const LayoutOptions& options);

}  // namespace engine::text
