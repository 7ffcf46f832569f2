/*
 * Splits text at mandatory breaks and wraps each paragraph greedily, asking the caller's advance
 * function for one code point's width at a time. break_lines first fills ranges and widths, then
 * cuts to max_lines, then places ellipses, and aligns last because alignment needs the final
 * widths. layout_text supplies an advance taken from a font and afterwards sets the vertical
 * positions and height, which break_lines leaves alone.
 */
#include "engine/text/text_layout.h"

#include <algorithm>


namespace engine::text {

namespace {

// Slack for float sums, so that advances adding up to exactly the box width do not wrap through
// rounding.
constexpr float EPS = 0.001f;

bool is_break(char32_t cp) { return cp == U'\n' || cp == U'\r'; }

struct Breaker {
  std::u32string_view text;
  AdvanceFn advance;
  const LayoutOptions& opt;
  std::vector<TextLine>& lines;

  void emit(int start, int end, float width, bool hard) {
    TextLine l;
    l.start = start;
    l.end = end;
    l.width = width;
    l.hard_break = hard;
    lines.push_back(l);
  }

  // Width of [start, end) measured as it sits on a line starting at `start`.
  float width_of(int start, int end) const {
    float w = 0.0f;
    char32_t prev = 0;
    for (int i = start; i < end; ++i) {
      w += advance(i, prev, text[i]);
      prev = text[i];
    }
    return w;
  }

  int trim_end(int start, int end) const {
    while (end > start && is_blank(text[end - 1])) --end;
    return end;
  }

  // Emits at least one line even when ps equals pe, so an empty paragraph keeps its row. Only the
  // last line of a paragraph is a hard break.
  void paragraph(int ps, int pe) {
    const bool wrap = opt.autowrap != Autowrap::Off && opt.width > 0.0f;
    if (!wrap) {
      const int end = trim_end(ps, pe);
      emit(ps, end, width_of(ps, end), true);
      return;
    }
    const float limit = opt.width + EPS;
    int pos = ps;
    for (;;) {
      float w = 0.0f;
      char32_t prev = 0;
      // content_end and content_w stop at the last non-blank, so blanks at a line's end never
      // count towards its width.
      int content_end = pos;
      float content_w = 0.0f;
      int brk_end = -1, brk_next = -1;
      float brk_w = 0.0f;
      bool in_blank = false;
      int next = -1;
      int cur = pos;
      while (cur < pe) {
        const char32_t cp = text[cur];
        if (is_blank(cp)) {
          // Indentation before the first word is no break opportunity.
          if (!in_blank && content_end > pos) {
            // The break is held back until the next word is found: brk_next stays -1 through the
            // blanks, then takes that word's first index.
            brk_end = content_end;
            brk_w = content_w;
            brk_next = -1;
          }
          in_blank = true;
          w += advance(cur, prev, cp);
          prev = cp;
          ++cur;
          continue;
        }
        if (in_blank) {
          in_blank = false;
          if (brk_end >= 0) brk_next = cur;
        }
        const float a = advance(cur, prev, cp);
        // Requiring content_end > pos puts at least one visible code point on each line. Without
        // it a box narrower than one glyph would loop forever.
        if (w + a > limit && content_end > pos) {
          if (opt.autowrap == Autowrap::Arbitrary) {
            emit(pos, content_end, content_w, false);
            next = cur;
          } else if (brk_next >= 0) {
            emit(pos, brk_end, brk_w, false);
            // With advances of 8 and a width of 40, "ab cdef" overflows at "e" (48). Word modes
            // emit [0, 2) with width 16 and resume at 3; Arbitrary emits [0, 5) with width 40.
            next = brk_next;
          } else if (opt.autowrap == Autowrap::WordSmart) {
            emit(pos, content_end, content_w, false);
            next = cur;
          }
          // In Word mode with no break found, next is still -1, so the long word goes on growing
          // past the limit.
          if (next >= 0) break;
        }
        w += a;
        prev = cp;
        ++cur;
        content_end = cur;
        content_w = w;
      }
      if (next < 0) {
        emit(pos, content_end, content_w, true);
        return;
      }
      pos = next;
    }
  }

  void run() {
    const int n = static_cast<int>(text.size());
    int i = 0;
    // The loop ends only after the paragraph that reaches n, so "a\n" gives two lines, the second
    // empty, and empty text gives one.
    for (;;) {
      int pe = i;
      while (pe < n && !is_break(text[pe])) ++pe;
      paragraph(i, pe);
      if (pe >= n) break;
      i = pe + 1;
      if (text[pe] == U'\r' && i < n && text[i] == U'\n') ++i;
    }
  }
};

}  // namespace

std::vector<int> TextLayout::line_starts() const {
  std::vector<int> starts;
  starts.reserve(lines.size());
  for (const TextLine& l : lines) starts.push_back(l.start);
  return starts;
}

void break_lines(std::u32string_view text, AdvanceFn advance, const LayoutOptions& opt, float ellipsis_width,
                 TextLayout& out) {
  out.lines.clear();
  out.ellipsis_width = ellipsis_width;
  Breaker b{text, advance, opt, out.lines};
  b.run();
  out.total_lines = static_cast<int>(out.lines.size());
  out.truncated = opt.max_lines > 0 && out.total_lines > opt.max_lines;
  if (out.truncated) out.lines.resize(static_cast<size_t>(opt.max_lines));

  // Cut a line so that it and the ellipsis fit the box.
  auto fit_ellipsis = [&](TextLine& l, int scan_end) {
    // A box narrower than the ellipsis makes the target negative, so no text is kept and the line
    // is the mark alone.
    const float target = opt.width > 0.0f ? opt.width - ellipsis_width + EPS : 1e30f;
    float w = 0.0f;
    char32_t prev = 0;
    int end = l.start;
    for (int i = l.start; i < scan_end; ++i) {
      const float a = advance(i, prev, text[i]);
      if (w + a > target) break;
      w += a;
      prev = text[i];
      end = i + 1;
    }
    // Trimming again lets the mark follow the last word directly instead of a blank.
    const int trimmed = b.trim_end(l.start, end);
    l.end = trimmed;
    l.width = b.width_of(l.start, trimmed) + ellipsis_width;
    l.ellipsis = true;
  };
  if (opt.ellipsis) {
    for (size_t k = 0; k < out.lines.size(); ++k) {
      TextLine& l = out.lines[k];
      const bool last_cut = out.truncated && k + 1 == out.lines.size();
      if (last_cut) {
        // Unbounded or roomy lines just gain the mark; others lose what it covers.
        if (opt.width <= 0.0f || l.width + ellipsis_width <= opt.width + EPS) {
          l.width += ellipsis_width;
          l.ellipsis = true;
        } else {
          fit_ellipsis(l, l.end);
        }
      } else if (opt.width > 0.0f && l.width > opt.width + EPS) {
        fit_ellipsis(l, l.end);
      }
    }
  }

  float widest = 0.0f;
  for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
  out.width = widest;
  // Unbounded text is aligned against its own widest line.
  const float box = opt.width > 0.0f ? opt.width : widest;
  for (TextLine& l : out.lines) {
    switch (opt.align) {
      case HAlign::Left: l.x = 0.0f; break;
      case HAlign::Center: l.x = (box - l.width) * 0.5f; break;
      case HAlign::Right: l.x = box - l.width; break;
    }
  }
}

void layout_text(const Font& font, std::u32string_view text, const LayoutOptions& options, TextLayout& out) {
  // AdvanceFn keeps only a pointer to this lambda, so it must be a named local that outlives the
  // break_lines call.
  auto adv = [&font](int, char32_t prev, char32_t cp) {
    return (prev ? font.kerning(prev, cp) : 0.0f) + font.advance(cp);
  };
  break_lines(text, adv, options, font.advance(ELLIPSIS), out);
  out.line_height = font.line_height();
  out.ascent = font.ascent();
  for (size_t i = 0; i < out.lines.size(); ++i) out.lines[i].y = static_cast<float>(i) * out.line_height;
  out.height = static_cast<float>(out.lines.size()) * out.line_height;
}

TextLayout layout_text(const Font& font, std::u32string_view text, const LayoutOptions& options) {
  TextLayout out;
  layout_text(font, text, options, out);
  return out;
}

TextSize measure_text(const Font& font, std::u32string_view text, const LayoutOptions& options) {
  const TextLayout l = layout_text(font, text, options);
  return TextSize{l.width, l.height};
}

}  // namespace engine::text
