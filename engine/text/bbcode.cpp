/*
 * Turns BBCode markup into a flat list of styled runs in one left-to-right pass, with helpers that
 * escape or flatten text. The run loop cuts the source at brackets and hands each bracketed piece
 * to apply, which changes the current style, adds an image or a literal bracket, or refuses the
 * piece so that it is shown as written. Opening tags save the style in force on a stack and
 * closing tags restore it. A run copies the style when it is made, so later tags do not alter it.
 */
#include "engine/text/bbcode.h"

#include <charconv>

namespace engine::text {

namespace {

// Bounds the stack of open tags. At the limit a further style tag is shown as text, while escapes,
// images and closing tags still work.
constexpr size_t MAX_DEPTH = 64;

// These fields mirror the style fields of RichRun, so a new one must also be added to styled and
// same_style, or runs that differ in it would be merged.
struct Style {
  std::optional<Color> color;
  bool bold = false, italic = false, underline = false, centered = false;
  int font_size = 0;
  std::string url;
};

struct Open {
  std::string name;
  Style saved;  // style before this tag opened
};

// The whole view must be a number: "12px" stops at the 'p' and fails the pointer test. A number
// too large for int gives an error code, not a wrapped value.
bool parse_int(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "W", "WxH"; sizes 1..4096.
bool parse_size(std::string_view s, int& w, int& h) {
  w = h = 0;
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return parse_int(s, w) && w > 0 && w <= 4096;
  // "64x32" splits at index 2 into 64 and 32. "64x" fails because parse_int refuses an empty view,
  // and "8x8x8" fails because "8x8" is no number.
  return parse_int(s.substr(0, x), w) && parse_int(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 4096 &&
         h <= 4096;
}

class Parser {
 public:
  explicit Parser(std::string_view src) : _src(src) {}

  std::vector<RichRun> run() {
    size_t i = 0;
    while (i < _src.size()) {
      const size_t open = _src.find('[', i);
      if (open == std::string_view::npos) {
        text(_src.substr(i));
        break;
      }
      text(_src.substr(i, open - i));
      const size_t close = _src.find(']', open + 1);
      const size_t next_open = _src.find('[', open + 1);
      // In "[a [b]" the first ']' is at 5 but another '[' is at 3, so only the first bracket
      // becomes text and the scan goes on at 1, where "[b]" can still be found as a tag.
      if (close == std::string_view::npos || (next_open != std::string_view::npos && next_open < close)) {
        // A '[' that starts no tag is text.
        text(_src.substr(open, 1));
        i = open + 1;
        continue;
      }
      const std::string_view tag = _src.substr(open + 1, close - open - 1);
      const size_t after = close + 1;
      // apply moves this only for an image, to skip the path and its closing tag; otherwise
      // parsing goes on right after the ']'.
      size_t resume = after;
      if (!apply(tag, after, resume)) text(_src.substr(open, after - open));
      i = resume;
    }
    return std::move(_runs);
  }

 private:
  void text(std::string_view s) {
    if (s.empty()) return;
    // Text in an unchanged style joins the last run, so "a[lb]b" gives one run "a[b". An image run
    // never takes text.
    if (!_runs.empty() && !_runs.back().is_image && same_style(_runs.back())) {
      _runs.back().text.append(s);
      return;
    }
    RichRun r = styled();
    r.text.assign(s);
    _runs.push_back(std::move(r));
  }

  RichRun styled() const {
    RichRun r;
    r.color = _style.color;
    r.bold = _style.bold;
    r.italic = _style.italic;
    r.underline = _style.underline;
    r.font_size = _style.font_size;
    r.url = _style.url;
    r.centered = _style.centered;
    return r;
  }

  bool same_style(const RichRun& r) const {
    return r.color == _style.color && r.bold == _style.bold && r.italic == _style.italic &&
           r.underline == _style.underline && r.font_size == _style.font_size && r.url == _style.url &&
           r.centered == _style.centered;
  }

  // Call this after the value has been checked and before _style changes: a refused tag must leave
  // no entry, and the entry must hold the style to go back to.
  void push(std::string name) {
    _stack.push_back(Open{std::move(name), _style});
  }

  // Returns false when `tag` is no tag of ours: the caller shows it as text.
  bool apply(std::string_view tag, size_t after, size_t& resume) {
    if (tag == "lb") return text("["), true;
    if (tag == "rb") return text("]"), true;
    if (!tag.empty() && tag.front() == '/') {
      const std::string_view name = tag.substr(1);
      // Searches from the innermost tag outwards. In "[b][i]x[/b]" the match is at k = 0: the
      // style from before [b] returns and both entries go, so a later "[/i]" finds nothing and is
      // shown as text.
      for (size_t k = _stack.size(); k-- > 0;) {
        if (_stack[k].name == name) {
          _style = _stack[k].saved;
          _stack.resize(k);
          return true;
        }
      }
      return false;
    }
    // Only the first '=' splits, so a value may contain more of them. Without one, substr takes
    // the whole tag as the name.
    const size_t eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    const bool has_value = eq != std::string_view::npos;
    const std::string_view value = has_value ? tag.substr(eq + 1) : std::string_view();

    if (name == "img") {
      int w = 0, h = 0;
      if (has_value && !parse_size(value, w, h)) return false;
      const size_t end = find_close("[/img]", after, _img_close);
      if (end == std::string_view::npos) return false;
      RichRun r = styled();
      r.is_image = true;
      r.image_path.assign(_src.substr(after, end - after));
      r.image_width = w;
      r.image_height = h;
      _runs.push_back(std::move(r));
      // 6 is the length of "[/img]".
      resume = end + 6;
      return true;
    }
    if (_stack.size() >= MAX_DEPTH) return false;
    if (name == "b" && !has_value) {
      push("b");
      _style.bold = true;
    } else if (name == "i" && !has_value) {
      push("i");
      _style.italic = true;
    } else if (name == "u" && !has_value) {
      push("u");
      _style.underline = true;
    } else if (name == "center" && !has_value) {
      push("center");
      _style.centered = true;
    } else if (name == "color" && has_value) {
      const std::optional<Color> c = Color::from_html(value);
      if (!c) return false;
      push("color");
      _style.color = c;
    } else if (name == "font_size" && has_value) {
      int size = 0;
      if (!parse_int(value, size) || size < 1 || size > 512) return false;
      push("font_size");
      _style.font_size = size;
    } else if (name == "url") {
      std::string meta;
      if (has_value) {
        meta.assign(value);
      } else {
        // [url]target[/url]: the shown text is the meta.
        const size_t end = find_close("[/url]", after, _url_close);
        if (end == std::string_view::npos) return false;
        // resume stays as it is, so the same characters are then parsed as markup too:
        // "[url][b]x[/b][/url]" has the meta "[b]x[/b]" and shows a bold x.
        meta.assign(_src.substr(after, end - after));
      }
      push("url");
      _style.url = std::move(meta);
    } else {
      return false;
    }
    return true;
  }

  // Position of the next `closer` at or after `from`, npos when none. The
  // answer is remembered, so markup full of unclosed tags stays linear.
  struct CloseCache {
    size_t from = std::string_view::npos;
    size_t found = std::string_view::npos;
  };
  size_t find_close(std::string_view closer, size_t from, CloseCache& cache) const {
    // A search from 10 that found 50 also answers for every start from 10 to 50, and one that
    // found nothing answers for every later start. The closer is not part of the check, so each
    // closer needs its own cache.
    if (cache.from != std::string_view::npos && from >= cache.from &&
        (cache.found == std::string_view::npos || from <= cache.found))
      return cache.found;
    cache.from = from;
    cache.found = _src.find(closer, from);
    return cache.found;
  }

  std::string_view _src;
  CloseCache _img_close, _url_close;
  std::vector<RichRun> _runs;
  std::vector<Open> _stack;
  Style _style;
};

}  // namespace

std::vector<RichRun> parse_bbcode(std::string_view markup) { return Parser(markup).run(); }

std::string one_line(std::string_view text) {
  std::string out(text);
  // Works byte by byte without harming UTF-8, whose multi-byte sequences use only values from 0x80
  // up. The cast matters where char is signed: those bytes would be negative and count as
  // controls.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

// Every bracket is replaced, so "a[b]" becomes "a[lb]b[rb]", which the parser turns back into
// "a[b]" as plain text.
std::string escape_bbcode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '[') {
      out += "[lb]";
    } else if (c == ']') {
      out += "[rb]";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string strip_bbcode(std::string_view markup) {
  std::string out;
  for (const RichRun& r : parse_bbcode(markup))
    if (!r.is_image) out += r.text;
  return out;
}

}  // namespace engine::text
