/*
 * Turns BBCode and plain text into styled runs, lays them out as lines and draws them with links,
 * inline images and scrolling. Edits change _runs and _markup together, then call _changed to lay
 * everything out again or _appended to lay out only the tail. Layout is lazy: measuring, hit
 * testing and drawing first call _ensure_layout, which flattens the runs into _flat, lets
 * text::break_lines choose the lines and has _lay_lines place them. The results sit in mutable
 * caches indexed by code point or by run, so code that drops text must shift all of them together.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/test_font.h"

namespace engine {

namespace {
// An image takes exactly one code point, so _flat, _run_of and _adv stay index for index in step.
constexpr char32_t OBJECT_CP = 0xFFFC;  // stands for an inline image in the flat text

// One loader shared by all labels. As a function-local static it is built on first use, so it can
// be set during static initialisation too.
RichTextLabel::ImageLoader& image_loader() {
  static RichTextLabel::ImageLoader loader;
  return loader;
}

// Bit 0 is bold and bit 1 is italic, so bold italic is 3; the value indexes the two name tables
// below.
int font_kind(const text::RichRun& r) { return (r.bold ? 1 : 0) | (r.italic ? 2 : 0); }
const char* font_name(int kind) {
  static const char* names[] = {"normal_font", "bold_font", "italics_font", "bold_italics_font"};
  return names[kind & 3];
}
const char* size_name(int kind) {
  static const char* names[] = {"normal_font_size", "bold_font_size", "italics_font_size", "bold_italics_font_size"};
  return names[kind & 3];
}
}  // namespace

// Paths a label has already looked up keep their cached result in _images, so the loader should be
// set before labels are measured or drawn.
void RichTextLabel::set_image_loader(ImageLoader loader) { image_loader() = std::move(loader); }

RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {}

// For changes that can move existing lines. The flag goes up first, so a size measured from here
// on sees the new state.
void RichTextLabel::_changed() {
  _dirty = true;
  if (_fit_content) update_minimum_size();
  queue_redraw();
}

// Appending never changes what is laid out already.
void RichTextLabel::_appended() {
  // _dirty stays as it is: _ensure_layout sees that _runs has outgrown _laid_runs and adds only
  // the tail.
  if (_fit_content) update_minimum_size();
  queue_redraw();
}

void RichTextLabel::set_text(std::string_view bbcode) {
  _markup = std::string(bbcode);
  auto parsed = text::parse_bbcode(bbcode);
  _runs.assign(std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
  _scroll = 0;
  _changed();
  // Comes last because following the end forces a layout, which needs the new runs and the dirty
  // flag in place.
  _follow();
}

// The new piece is parsed by itself, so a tag left open by earlier text does not style it.
void RichTextLabel::append_text(std::string_view bbcode) {
  _markup += bbcode;
  auto more = text::parse_bbcode(bbcode);
  _runs.insert(_runs.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  _appended();
  _follow();
}

// The run keeps the characters as given while _markup gets the escaped form, so feeding get_text
// back to set_text shows the same characters.
void RichTextLabel::add_text(std::string_view plain) {
  if (plain.empty()) return;
  _markup += text::escape_bbcode(plain);
  text::RichRun run;
  run.text = utf8_sanitize(plain);
  _runs.push_back(std::move(run));
  _appended();
  _follow();
}

void RichTextLabel::clear() {
  _markup.clear();
  _runs.clear();
  _scroll = 0;
  _changed();
}

// Finds the cut in runs and in code points, trims _markup and _runs, then either shifts the
// existing layout or falls back to a full one. With the runs "a\nb" and "c" and a count of 1, cut
// is 2 and cut_bytes is 2: the first run stays as "b" and no whole run goes.
void RichTextLabel::remove_first_paragraphs(int count) {
  if (count <= 0 || _runs.empty()) return;
  // The runs (and code points) up to and including the count-th '\n'.
  size_t run = 0, cut_bytes = 0;
  int cut = 0, seen = 0;
  for (; run < _runs.size() && seen < count; ++run) {
    const text::RichRun& r = _runs[run];
    if (r.is_image) {
      ++cut;
      continue;
    }
    size_t i = 0;
    for (; i < r.text.size() && seen < count; ++i) {
      const unsigned char c = static_cast<unsigned char>(r.text[i]);
      // Counts code points, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
      // skipped. cut must match indices in _flat, while cut_bytes indexes the run's string.
      if ((c & 0xC0) != 0x80) ++cut;
      if (c == '\n') ++seen;
    }
    if (seen == count && i < r.text.size()) {
      cut_bytes = i;
      break;
    }
  }
  // Too few breaks, or the last one ends the final run: nothing is left to keep.
  if (seen < count || (run >= _runs.size() && cut_bytes == 0)) {
    clear();
    return;
  }
  size_t markup_cut = 0;
  for (int n = 0; n < count; ++n) {
    const size_t nl = _markup.find('\n', markup_cut);
    markup_cut = nl == std::string::npos ? _markup.size() : nl + 1;
  }
  _markup.erase(0, markup_cut);
  const size_t whole_runs = run;  // the run the break ends inside (if any) keeps its rest
  // The partial run is trimmed while run still is its index; erasing the whole runs first would
  // shift it.
  if (cut_bytes > 0) _runs[run].text.erase(0, cut_bytes);
  _runs.erase(_runs.begin(), _runs.begin() + std::ptrdiff_t(whole_runs));

  // Shifting works only on a current layout that already holds all the dropped text, with the cut
  // no later than the start of its last paragraph. Otherwise a line could straddle the cut.
  const bool laid = !_dirty && _laid_runs > 0 && cut <= static_cast<int>(_flat.size()) && _para_start >= cut;
  if (!laid) {
    _changed();
    _follow();
    return;
  }
  // Move the kept layout up: indices by the dropped code points and runs,
  // heights by where the first kept line began.
  const int dropped_runs = static_cast<int>(whole_runs);
  _flat.erase(0, size_t(cut));
  _adv.erase(_adv.begin(), _adv.begin() + std::min<std::ptrdiff_t>(cut, std::ptrdiff_t(_adv.size())));
  _run_of.erase(_run_of.begin(), _run_of.begin() + cut);
  // _run_of keeps its old numbers and _run_index subtracts the base: after two dropped runs, a
  // stored 5 means run 3.
  _run_base += dropped_runs;  // instead of renumbering every code point's run
  if (_run_fonts.size() >= whole_runs) _run_fonts.erase(_run_fonts.begin(), _run_fonts.begin() + std::ptrdiff_t(whole_runs));
  else _run_fonts.clear();
  _laid_runs -= whole_runs;
  _para_start -= cut;
  size_t first = 0;
  while (first < _lines.size() && _lines[first].start < cut) ++first;
  // The top of the first kept line, so the spacing after the last dropped line goes too.
  const float dy = first < _lines.size() ? _lines[first].y : 0.0f;
  _lines.erase(_lines.begin(), _lines.begin() + std::ptrdiff_t(first));
  float widest = 0;
  Line* lines = _lines.data();
  for (size_t i = 0, n = _lines.size(); i < n; ++i) {
    Line& l = lines[i];
    l.start -= cut;
    l.end -= cut;
    l.y -= dy;
    widest = std::max(widest, l.x + l.width);
  }
  size_t first_meta = 0;  // in the order of the lines
  while (first_meta < _metas.size() && _metas[first_meta].rect.position.y < dy) ++first_meta;
  _metas.erase(_metas.begin(), _metas.begin() + std::ptrdiff_t(first_meta));
  for (MetaBox& m : _metas) m.rect.position.y -= dy;
  _content_w = std::ceil(widest);
  _content_h = _lines.empty() ? 0.0f : std::ceil(_lines.back().y + _lines.back().height);
  // Scrolls back by the height removed, so the same text stays in view; if the dropped part
  // reached into the view, it stops at the top.
  _scroll = std::max(0.0f, _scroll - dy);
  if (_fit_content) update_minimum_size();
  queue_redraw();
  _follow();
}

std::string RichTextLabel::get_parsed_text() const {
  std::string out;
  for (const auto& r : _runs)
    if (!r.is_image) out += r.text;
  return out;
}

void RichTextLabel::set_autowrap_mode(text::Autowrap mode) {
  _autowrap = mode;
  _changed();
}
void RichTextLabel::set_fit_content(bool on) {
  _fit_content = on;
  update_minimum_size();
}
// Switching off returns to the top, since get_v_scroll_max is 0 from then on and drawing no longer
// skips lines outside the view.
void RichTextLabel::set_scroll_active(bool on) {
  _scroll_active = on;
  if (!on) _scroll = 0;
  queue_redraw();
}
void RichTextLabel::set_scroll_following(bool on) {
  _scroll_following = on;
  _follow();
}
void RichTextLabel::set_meta_underline(bool on) {
  _meta_underline = on;
  queue_redraw();
}

void RichTextLabel::_theme_changed() {
  // A theme that changes colours keeps the layout: it is made again only
  // when a run's font, the base font or the line spacing is another. The
  // old fonts stay alive until compared, so no address is reused.
  const auto old_fonts = std::move(_fonts);
  // Moving a std::map leaves its nodes where they are, so these pointers still reach the fonts now
  // owned by old_fonts.
  const auto old_runs = std::move(_run_fonts);
  _fonts.clear();
  _run_fonts.clear();
  if (!_dirty && _laid_runs > 0 && _layout_holds(old_runs)) {
    queue_redraw();
    return;
  }
  _changed();
}

// Compares fonts by identity, not by metrics. Null entries are runs whose font was never asked
// for, such as images, and are skipped. As a side effect _run_font fills the new _run_fonts.
bool RichTextLabel::_layout_holds(const std::vector<const std::shared_ptr<text::Font>*>& before) const {
  if (get_theme_constant("line_separation") != _laid_sep) return false;
  if (!_laid_base || _font_for(text::RichRun()) != _laid_base) return false;
  for (size_t r = 0; r < before.size() && r < _runs.size(); ++r)
    if (before[r] && _run_font(int(r)) != *before[r]) return false;
  return true;
}

void RichTextLabel::_resized() {
  if (get_size().x != _laid_width) {
    _dirty = true;
    if (_fit_content) update_minimum_size();
  }
  // Needed for a change of height alone too, as the scroll maximum depends on the visible height.
  _follow();
  queue_redraw();
}

// Asking for the maximum brings the layout up to date, so callers must finish changing runs and
// flags before this.
void RichTextLabel::_follow() {
  if (_scroll_active && _scroll_following) _scroll = get_v_scroll_max();
}

Rect2 RichTextLabel::_content_rect() const {
  const Rect2 rect({}, get_size());
  StyleBoxPtr s = get_theme_stylebox("normal");
  return s ? s->content_rect(rect) : rect;
}

// Resolves style and size to a cached font. A run without its own size takes the theme size of its
// kind, then the normal one. The reference stays valid until _theme_changed empties _fonts,
// because map nodes do not move.
const std::shared_ptr<text::Font>& RichTextLabel::_font_for(const text::RichRun& run) const {
  const int kind = font_kind(run);
  int size = run.font_size;
  if (size <= 0) {
    size = has_theme_font_size(size_name(kind)) ? get_theme_font_size(size_name(kind))
                                                : get_theme_font_size("normal_font_size");
  }
  // Keyed before a missing size is replaced by the font's own, so the next lookup with the same
  // missing size finds this entry.
  auto key = std::make_pair(kind, size);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  std::shared_ptr<text::Font> base;
  if (has_theme_font(font_name(kind))) base = get_theme_font(font_name(kind));
  // Bold italic falls back to bold (3 & 1 is 1), italic to normal (2 & 1 is 0).
  if (!base && kind != 0 && has_theme_font(font_name(kind & 1))) base = get_theme_font(font_name(kind & 1));
  if (!base) base = get_theme_font("normal_font");
  if (!base) base = get_theme_default_font();
  if (!base) base = std::make_shared<text::TestFont>(16);
  if (size <= 0) size = base->size();
  auto sized = base->size() == size ? base : base->variant(size, base->outline());
  return _fonts.emplace(key, std::move(sized)).first->second;
}

std::shared_ptr<Texture> RichTextLabel::_image_for(const std::string& path) const {
  auto it = _images.find(path);
  if (it != _images.end()) return it->second;
  std::shared_ptr<Texture> tex;
  if (image_loader()) tex = image_loader()(path);
  // A null result is cached as well, so a path that failed is not loaded again at each layout and
  // draw.
  _images.emplace(path, tex);
  return tex;
}

// One given side scales the other by the texture's proportions: a 200x100 texture with width 50
// becomes 50x25. Without a usable texture size, the one given side makes a square.
Vector2 RichTextLabel::_image_size(const text::RichRun& run) const {
  auto tex = _image_for(run.image_path);
  Vector2 own = tex ? tex->size() : Vector2();
  float w = static_cast<float>(run.image_width), h = static_cast<float>(run.image_height);
  if (w > 0 && h > 0) return {w, h};
  if (w > 0) return {w, own.x > 0 ? own.y * w / own.x : w};
  if (h > 0) return {own.y > 0 ? own.x * h / own.y : h, h};
  return own;
}

// A run's font, resolved once per run until the theme changes.
const std::shared_ptr<text::Font>& RichTextLabel::_run_font(int run) const {
  if (_run_fonts.size() < _runs.size()) _run_fonts.resize(_runs.size(), nullptr);
  // A reference to the slot, so the lookup below is stored for next time. _font_for does not touch
  // _run_fonts, so the slot cannot move meanwhile.
  const std::shared_ptr<text::Font>*& f = _run_fonts[size_t(run)];
  if (!f) f = &_font_for(_runs[size_t(run)]);
  return *f;
}

// Width of the code point at index in _flat. Kerning applies only between neighbours of the same
// run; prev is 0 where nothing precedes it.
float RichTextLabel::_advance(int index, char32_t prev, char32_t cp) const {
  const text::RichRun& run = _runs[size_t(_run_index(index))];
  if (run.is_image) return _image_size(run).x;
  const auto& font = _run_font(_run_index(index));
  float k = 0;
  if (prev && index > 0 && _run_of[index - 1] == _run_of[index]) k = font->kerning(prev, cp);
  return font->advance(cp) + k;
}

// Does one of three things: starts over when dirty or when the content width changed, returns when
// every run is laid out, or continues from the last paragraph with the appended runs.
void RichTextLabel::_ensure_layout() const {
  const Rect2 content = _content_rect();
  const float width = content.size.x;
  const int sep_constant = get_theme_constant("line_separation");
  const float sep = static_cast<float>(sep_constant);
  if (_dirty || width != _laid_width) {
    _dirty = false;
    _laid_width = width;
    _laid_sep = sep_constant;
    _flat.clear();
    _adv.clear();
    _run_of.clear();
    _run_base = 0;
    _lines.clear();
    _metas.clear();
    _laid_runs = 0;
    _para_start = 0;
  } else if (_laid_runs == _runs.size()) {
    return;
  }
  // The last paragraph may go on in the new runs: lay it out again, with them.
  const int from = _para_start;
  bool dropped = false;
  float y = 0;
  // Leaves y at the top of the first line removed, so the paragraph is laid out again exactly
  // where it stood.
  while (!_lines.empty() && _lines.back().start >= from) {
    y = _lines.back().y;
    dropped = true;
    _lines.pop_back();
  }
  if (!dropped) y = _lines.empty() ? 0.0f : _lines.back().y + _lines.back().height + sep;
  // Link boxes at or below y belong to the removed lines; kept ones would be doubled when those
  // lines are laid again.
  if (_lines.empty()) _metas.clear();
  while (!_metas.empty() && _metas.back().rect.position.y >= y) _metas.pop_back();
  for (size_t r = _laid_runs; r < _runs.size(); ++r) {
    const auto& run = _runs[r];
    const int ri = static_cast<int>(r);
    if (run.is_image) {
      _flat.push_back(OBJECT_CP);
      _run_of.push_back(ri + _run_base);
      continue;
    }
    utf8_for_each(run.text, [&](char32_t cp) {
      _flat.push_back(cp);
      _run_of.push_back(ri + _run_base);
    });
  }
  _laid_runs = _runs.size();
  // Where the next paragraph will start: after the last break, unless that
  // is a final '\r' that a '\n' still to come would join.
  const int n = static_cast<int>(_flat.size());
  // For "ab\ncd" the scan from the back meets the break at index 2 and sets _para_start to 3. With
  // no break in the part scanned, the paragraph start stays put.
  for (int i = n - 1; i >= from; --i) {
    const char32_t cp = _flat[size_t(i)];
    if (cp != U'\n' && cp != U'\r') continue;
    if (cp == U'\r' && i == n - 1) continue;
    _para_start = i + 1;
    break;
  }

  text::LayoutOptions opt;
  opt.autowrap = _autowrap;
  // Wrapping is given at least 1, so a label with no width yet does not pass the 0 used for no
  // wrapping.
  opt.width = _autowrap == text::Autowrap::Off ? 0.0f : std::max(1.0f, width);
  text::TextLayout layout;
  // break_lines sees only the text from the last paragraph on and counts from 0; adding from turns
  // its indices back into those of _flat.
  auto adv = [this, from](int i, char32_t p, char32_t c) { return _advance(i + from, p, c); };
  text::break_lines(std::u32string_view(_flat).substr(size_t(from)), adv, opt, 0.0f, layout);
  // Nothing at all has no lines (an empty label takes no height).
  if (_flat.empty()) layout.lines.clear();
  _lay_lines(layout, from, y);

  // Taken over all lines, since a line just removed may have been the widest.
  float widest = 0;
  for (const Line& l : _lines) widest = std::max(widest, l.x + l.width);
  float end = _lines.empty() ? 0.0f : _lines.back().y + _lines.back().height;
  _content_w = std::ceil(widest);
  _content_h = std::ceil(end);
}

// Appends the lines of `layout` (code points counted from `offset` in
// _flat), the first one at `y`.
void RichTextLabel::_lay_lines(const text::TextLayout& layout, int offset, float& y) const {
  const float width = _laid_width;
  const float sep = static_cast<float>(get_theme_constant("line_separation"));
  const text::RichRun plain;
  const auto& base_font = _font_for(plain);
  _laid_base = base_font;
  // Grows to the length of _flat; the entries of lines kept from before stay valid.
  _adv.resize(_flat.size());
  for (const auto& tl : layout.lines) {
    Line line;
    line.start = tl.start + offset;
    line.end = tl.end + offset;
    line.width = tl.width;
    float ascent = 0, descent = 0;
    for (int i = line.start; i < line.end; ++i) {
      const auto& run = _runs[size_t(_run_index(i))];
      if (run.is_image) {
        // Images stand on the baseline and add only ascent: beside a font with ascent 12 and
        // descent 4, an image 20 high gives a line of height 24.
        ascent = std::max(ascent, _image_size(run).y);
      } else {
        const auto& f = _run_font(_run_index(i));
        ascent = std::max(ascent, f->ascent());
        descent = std::max(descent, f->line_height() - f->ascent());
      }
    }
    // An empty line still takes the height of the base font.
    if (line.start >= line.end) {
      ascent = base_font->ascent();
      descent = base_font->line_height() - base_font->ascent();
    }
    line.ascent = ascent;
    line.height = ascent + descent;
    line.y = y;
    // A [center] paragraph centres each of its lines.
    const bool centered = line.start < static_cast<int>(_run_of.size()) && _runs[size_t(_run_index(line.start))].centered;
    line.x = centered && width > 0 ? std::floor((width - line.width) * 0.5f) : 0.0f;
    // Clickable boxes of the urls on this line.
    float x = line.x;
    char32_t prev = 0;
    for (int i = line.start; i < line.end; ++i) {
      const float a = _advance(i, prev, _flat[i]);
      _adv[size_t(i)] = a;
      const auto& run = _runs[size_t(_run_index(i))];
      if (!run.url.empty()) {
        Rect2 box(x, y, a, line.height);
        // Widens the previous box while the same url goes on along the line; the tolerance absorbs
        // float error in the summed advances. A link that wraps gets one box per line.
        if (!_metas.empty() && _metas.back().meta == run.url && std::fabs(_metas.back().rect.end().x - x) < 0.01f &&
            _metas.back().rect.position.y == y)
          _metas.back().rect.size.x += a;
        else
          _metas.push_back({box, run.url});
      }
      x += a;
      prev = _flat[i];
    }
    _lines.push_back(line);
    // y ends up past the spacing after the last line, so the content height is taken from that
    // line itself.
    y += line.height + sep;
  }
}

float RichTextLabel::get_content_width() const {
  _ensure_layout();
  return _content_w;
}
float RichTextLabel::get_content_height() const {
  _ensure_layout();
  return _content_h;
}
int RichTextLabel::get_line_count() const {
  _ensure_layout();
  return static_cast<int>(_lines.size());
}

std::vector<std::string> RichTextLabel::get_line_texts() const {
  _ensure_layout();
  std::vector<std::string> out;
  for (const Line& l : _lines) out.push_back(utf8_encode(std::u32string_view(_flat).substr(l.start, l.end - l.start)));
  return out;
}

float RichTextLabel::get_v_scroll_max() const {
  if (!_scroll_active) return 0;
  return std::max(0.0f, get_content_height() - _content_rect().size.y);
}

// Does not stop following: with scroll following on, the next append jumps to the end again.
void RichTextLabel::set_v_scroll(float px) {
  _scroll = std::clamp(px, 0.0f, get_v_scroll_max());
  queue_redraw();
}

std::string RichTextLabel::get_meta_at(Vector2 local) const {
  _ensure_layout();
  const Rect2 content = _content_rect();
  // From local to content space: with the content at y 4 and a scroll of 30, a point at y 10 is
  // looked up at 36.
  const Vector2 p = local - content.position + Vector2(0, _scroll);
  for (const MetaBox& m : _metas)
    if (m.rect.has_point(p)) return m.meta;
  return {};
}

CursorShape RichTextLabel::get_cursor_shape(Vector2 local) const {
  return get_meta_at(local).empty() ? Control::get_cursor_shape(local) : CursorShape::PointingHand;
}

// Links react to the press, not the release. A press beside any link, or a wheel turn with nothing
// to scroll, is not accepted here.
void RichTextLabel::_gui_input(InputEvent& e) {
  const bool click = (e.type == InputType::MouseButton && e.button == MOUSE_LEFT && e.pressed) ||
                     (e.type == InputType::Touch && e.finger == 0 && e.pressed);
  if (click) {
    std::string meta = get_meta_at({e.local_x, e.local_y});
    if (!meta.empty()) {
      accept_event();
      meta_clicked.emit(meta);
    }
    return;
  }
  if (_scroll_active && e.type == InputType::MouseButton && e.pressed &&
      (e.button == MOUSE_WHEEL_UP || e.button == MOUSE_WHEEL_DOWN) && get_v_scroll_max() > 0) {
    const text::RichRun plain;
    // Three base lines per notch: a line height of 20 and a factor of 1 move 60 pixels. The floor
    // of 0.1 keeps a tiny or zero factor from doing nothing.
    const float step = _font_for(plain)->line_height() * 3 * std::max(0.1f, e.factor);
    set_v_scroll(_scroll + (e.button == MOUSE_WHEEL_UP ? -step : step));
    accept_event();
  }
}

Vector2 RichTextLabel::_get_minimum_size() const {
  StyleBoxPtr s = get_theme_stylebox("normal");
  Vector2 sm = s ? s->get_minimum_size() : Vector2();
  if (!_fit_content) return sm;
  // Only unwrapped text asks for its width; wrapped lines adapt to the width given, and the height
  // then follows from that width.
  float w = _autowrap == text::Autowrap::Off ? get_content_width() : 0.0f;
  return {w + sm.x, get_content_height() + sm.y};
}

void RichTextLabel::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  if (StyleBoxPtr s = get_theme_stylebox("normal")) s->draw(list, rect);
  _ensure_layout();
  const Rect2 content = _content_rect();
  const Color base_color = has_theme_color("default_color") ? get_theme_color("default_color") : Color::white();
  const int outline = std::max(0, get_theme_constant("outline_size"));
  const Color outline_color = get_theme_color("font_outline_color");
  std::string piece;
  // Lines go down the page: a scrolled feed starts at the first line shown
  // and stops past the last, whatever its length.
  const bool ordered = get_theme_constant("line_separation") >= 0;
  // Both the binary search and the early stop need tops that only increase. A negative
  // line_separation could break that, so then each line is tested on its own.
  auto first = _lines.begin();
  if (_scroll_active && ordered)
    first = std::lower_bound(_lines.begin(), _lines.end(), _scroll - 0.5f,
                             [](const Line& l, float top) { return l.y < top; });
  for (auto it = first; it != _lines.end(); ++it) {
    const Line& line = *it;
    const float top = content.position.y + line.y - _scroll;
    if (_scroll_active && ordered && top > content.end().y + 0.5f) break;
    // Only lines that fit wholly in the content area are drawn, with half a pixel of slack for
    // rounding.
    if (_scroll_active && (top < content.position.y - 0.5f || top + line.height > content.end().y + 0.5f)) continue;
    const float baseline = top + line.ascent;
    float x = content.position.x + line.x;
    int i = line.start;
    while (i < line.end) {
      const int r = _run_index(i);
      const auto& run = _runs[r];
      if (run.is_image) {
        const Vector2 s = _image_size(run);
        if (auto tex = _image_for(run.image_path))
          list.draw_texture_rect(tex, Rect2(std::floor(x), std::floor(baseline - s.y), s.x, s.y));
        // Advances even when there is no texture, keeping the text after it where the layout put
        // it.
        x += s.x;
        ++i;
        continue;
      }
      // One text command per stretch of one run on this line.
      // Its advances as laid out: a stretch begins a line or a run, where
      // no kerning joins it to what came before.
      const int begin = i;
      float w = 0;
      while (i < line.end && _run_index(i) == r) {
        w += _adv[size_t(i)];
        ++i;
      }
      piece = utf8_encode(std::u32string_view(_flat).substr(begin, i - begin));
      const auto& font = _run_font(r);
      const Color color = run.color.value_or(base_color);
      // Only the drawn position is rounded; x keeps its fraction, so rounding does not add up
      // along the line.
      list.draw_text(font, Vector2(std::floor(x), std::floor(baseline)), piece, font->size(), color, outline,
                     outline_color);
      if (run.underline || (!run.url.empty() && _meta_underline)) {
        // A sixteenth of the font size, at least 1: size 16 gives 1 pixel, size 40 gives 3.
        const float thick = std::max(1.0f, std::round(font->size() / 16.0f));
        list.draw_rect(Rect2(std::floor(x), std::floor(baseline + 1), w, thick), color);
      }
      x += w;
    }
  }
}

}  // namespace engine
