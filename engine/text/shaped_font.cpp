/*
 * Draws text from a chain of faces at one size and outline, using HarfBuzz for positions and
 * FreeType for pixels. Each code point is resolved to the first face in the chain that has it,
 * neighbouring code points on the same face are shaped as one run, and the resulting slot and
 * glyph numbers are what the rasterizer takes later. Faces are opened on first need, the primary
 * one in the constructor because its metrics size the bitmap fallbacks. The const methods still
 * write shared state: the lookup caches, the opened slots, the stroker and a single HarfBuzz
 * buffer that each shaping call refills.
 */
#include "engine/text/shaped_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::text {

namespace {

// 26.6 fixed point, rounded up to whole pixels.
float ceil_px(FT_Pos v) { return static_cast<float>((v + 63) & -64) / 64.0f; }

// Code points that belong to the glyph before them (marks, joiners,
// variation selectors, skin tones, tag sequences): they stay in its run so
// HarfBuzz can combine them.
bool joins_previous(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Pictographs shown as colour emoji by default: a colour face of the chain
// draws them before any monochrome face that also has them.
bool prefers_colour(char32_t cp) {
  return (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x1F680 && cp <= 0x1F6FF) || (cp >= 0x1F900 && cp <= 0x1F9FF) ||
         (cp >= 0x1FA70 && cp <= 0x1FAFF) || (cp >= 0x1F1E6 && cp <= 0x1F1FF);
}

// Characters that draw nothing and take no room (the pen does not move).
bool is_invisible(char32_t cp) { return cp < 0x20 || cp == 0x7F || cp == 0x200B || cp == 0xFEFF; }

// Area-average rescale of an RGBA buffer; used only for bitmap strikes.
void rescale(const std::vector<uint8_t>& src, int sw, int sh, float scale, std::vector<uint8_t>& dst, int& dw,
             int& dh) {
  // A tiny scale still gives one pixel, so later code never meets an empty image.
  dw = std::max(1, static_cast<int>(std::lround(sw * scale)));
  dh = std::max(1, static_cast<int>(std::lround(sh * scale)));
  dst.assign(static_cast<size_t>(dw) * dh * 4, 0);
  for (int y = 0; y < dh; ++y) {
    // Each target row covers at least one source row, which also makes enlarging work: from 2 rows
    // to 3, the source rows read are 0, 0 and 1.
    const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      // Premultiply while averaging so transparent pixels do not darken edges.
      double r = 0, g = 0, b = 0, a = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const uint8_t* p = &src[(static_cast<size_t>(yy) * sw + xx) * 4];
          const double pa = p[3] / 255.0;
          r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
        }
      const double n = static_cast<double>((y1 - y0) * (x1 - x0));
      uint8_t* d = &dst[(static_cast<size_t>(y) * dw + x) * 4];
      // Colour is divided by the summed alpha but alpha by the pixel count: one opaque red and one
      // transparent pixel average to full red at alpha 127. With no alpha at all the pixel keeps
      // the zeros from assign, which avoids dividing by zero.
      if (a > 0) {
        d[0] = static_cast<uint8_t>(std::clamp(r / a, 0.0, 255.0));
        d[1] = static_cast<uint8_t>(std::clamp(g / a, 0.0, 255.0));
        d[2] = static_cast<uint8_t>(std::clamp(b / a, 0.0, 255.0));
        d[3] = static_cast<uint8_t>(std::clamp(a / n * 255.0, 0.0, 255.0));
      }
    }
  }
}

// FreeType bitmap -> tightly packed straight-alpha RGBA; true when coloured.
bool to_rgba(const FT_Bitmap& bm, std::vector<uint8_t>& out) {
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  const int pitch = std::abs(bm.pitch);
  out.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // A negative pitch means the rows are stored bottom up, so the first output row reads the last
    // stored one.
    const uint8_t* row = bm.buffer + static_cast<size_t>(bm.pitch >= 0 ? y : h - 1 - y) * pitch;
    uint8_t* d = &out[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, d += 4) {
      switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_BGRA: {
          // Premultiplied in the face; the atlas keeps straight alpha.
          const uint8_t* p = row + x * 4;
          const int a = p[3];
          // Swaps blue and red while dividing the alpha out: a stored 64 at alpha 128 becomes 127.
          // The min holds a channel larger than its alpha to 255, and alpha 0 skips the division.
          d[0] = a ? static_cast<uint8_t>(std::min(255, p[2] * 255 / a)) : 0;
          d[1] = a ? static_cast<uint8_t>(std::min(255, p[1] * 255 / a)) : 0;
          d[2] = a ? static_cast<uint8_t>(std::min(255, p[0] * 255 / a)) : 0;
          d[3] = static_cast<uint8_t>(a);
          break;
        }
        case FT_PIXEL_MODE_MONO:
          d[0] = d[1] = d[2] = 255;
          // Eight pixels to a byte, leftmost in the highest bit: x = 10 reads byte 1 with mask
          // 0x20.
          d[3] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          break;
        default:  // FT_PIXEL_MODE_GRAY
          d[0] = d[1] = d[2] = 255;
          d[3] = row[x];
          break;
      }
    }
  }
  return bm.pixel_mode == FT_PIXEL_MODE_BGRA;
}

// One id per (face, size, outline, strike scale), shared by every font that
// draws the face that way, so their glyphs are rasterized once.
std::map<std::tuple<uint32_t, int, int, int>, uint32_t>& strike_ids() {
  // Entries are not removed when a font goes, so one made again with the same key gets the same id
  // and finds its glyphs in an atlas that still holds them.
  static std::map<std::tuple<uint32_t, int, int, int>, uint32_t> ids;
  return ids;
}

using ChainKey = std::tuple<std::vector<uint32_t>, int, int>;
// Weak pointers let callers decide how long a font lives; the table only finds one that is still
// held.
std::map<ChainKey, std::weak_ptr<Font>>& live_variants() {
  static std::map<ChainKey, std::weak_ptr<Font>> fonts;
  return fonts;
}

}  // namespace

std::shared_ptr<Font> ShapedFont::make(std::vector<FontFacePtr> chain, int size, int outline) {
  // Clamped before the key is built, so sizes 0 and 1 share one font instead of making two equal
  // ones.
  size = std::clamp(size, 1, 512);
  outline = std::clamp(outline, 0, 16);
  // Null faces are left out of the key just as the constructor leaves them out of its slots.
  ChainKey key{{}, size, outline};
  for (const FontFacePtr& f : chain)
    if (f) std::get<0>(key).push_back(f->uid());
  auto& fonts = live_variants();
  auto it = fonts.find(key);
  if (it != fonts.end())
    if (auto alive = it->second.lock()) return alive;
  auto font = std::make_shared<ShapedFont>(std::move(chain), size, outline);
  if (!font->valid()) return nullptr;
  // An entry whose font has died is refilled in place. For a new key, the power-of-two test below
  // sweeps at 256, 512, 1024 entries and so on, which keeps full scans rare as the table grows.
  if (it != fonts.end()) {
    it->second = font;
  } else {
    // Forget fonts no one holds any more before the table grows.
    if (fonts.size() >= 256 && (fonts.size() & (fonts.size() - 1)) == 0)
      std::erase_if(fonts, [](const auto& kv) { return kv.second.expired(); });
    fonts.emplace(std::move(key), font);
  }
  return font;
}

ShapedFont::ShapedFont(std::vector<FontFacePtr> chain, int size, int outline)
    : _size(std::clamp(size, 1, 512)), _outline(std::clamp(outline, 0, 16)) {
  // -2 means not looked up yet, as -1 already stands for no face having the character. A negative
  // advance likewise marks one not measured yet.
  _latin_slot.fill(-2);
  _latin_advance.fill(-1.0f);
  _buffer = hb_buffer_create();
  for (auto& face : chain)
    if (face) _slots.push_back(Slot{std::move(face)});
  // Only the primary face decides whether the font is valid; a fallback that fails to open is just
  // passed over by resolve().
  if (Slot* primary = slot_open(0)) {
    FT_Face f = primary->face->ft();
    const FT_Size_Metrics& m = primary->size->metrics;
    if (primary->scalable) {
      // FreeType gives these in font units, and y_scale turns them into 26.6 pixels. Its descender
      // is negative below the baseline, so the sign is flipped to make _descent a positive depth.
      _ascent = ceil_px(FT_MulFix(f->ascender, m.y_scale));
      _descent = -ceil_px(FT_MulFix(f->descender, m.y_scale));
      _line_height = ceil_px(FT_MulFix(f->height, m.y_scale));
    } else {
      _ascent = std::round(ceil_px(m.ascender) * primary->scale);
      _descent = std::round(-ceil_px(m.descender) * primary->scale);
      _line_height = std::round(ceil_px(m.height) * primary->scale);
    }
    _valid = true;
  }
}

ShapedFont::~ShapedFont() {
  // Runs before _slots lets go of its faces, which matters because an FT_Size belongs to its
  // FT_Face.
  for (Slot& s : _slots) {
    if (s.hb) hb_font_destroy(s.hb);
    if (s.size) FT_Done_Size(s.size);
  }
  if (_stroker) FT_Stroker_Done(_stroker);
  hb_buffer_destroy(_buffer);
}

ShapedFont::Slot* ShapedFont::slot_open(int index) const {
  if (index < 0 || index >= static_cast<int>(_slots.size())) return nullptr;
  Slot& s = _slots[static_cast<size_t>(index)];
  // A face that failed once is not tried again; its slot stays null for the life of the font.
  if (s.tried) return s.size ? &s : nullptr;
  s.tried = true;
  FT_Face f = s.face->ft();
  FT_Size size = nullptr;
  // The FT_Face may be shared by fonts of other sizes, so this font gets its own FT_Size. It has
  // to be activated first, because the size calls below change whichever size is active.
  if (!f || FT_New_Size(f, &size) != 0) return nullptr;
  FT_Activate_Size(size);
  int hb_scale = _size * 64;
  if (FT_IS_SCALABLE(f)) {
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(_size)) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
  } else if (f->num_fixed_sizes > 0) {
    // The smallest strike at least as tall as asked, else the tallest.
    int best = 0;
    // For size 32 and strikes of 20, 40 and 64, best moves from 20 to 40 and stays there, since 64
    // is not smaller than 40. The order of the strikes does not matter.
    for (int i = 0; i < f->num_fixed_sizes; ++i) {
      const int h = f->available_sizes[i].height, bh = f->available_sizes[best].height;
      if ((bh < _size && h > bh) || (h >= _size && h < bh)) best = i;
    }
    if (FT_Select_Size(f, best) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
    s.scalable = false;
    const float strike_h = ceil_px(size->metrics.ascender) - ceil_px(size->metrics.descender);
    // The primary has no line box yet, so it aims for 1.2 times the size; a fallback is fitted to
    // the primary's ascent plus descent. A strike 128 tall against a box of 32 gets scale 0.25,
    // and with an x_ppem of 100 HarfBuzz then works with an em of 25 pixels.
    const float target = index == 0 ? 1.2f * _size : std::max(1.0f, _ascent + _descent);
    s.scale = strike_h > 0 ? target / strike_h : 1.0f;
    hb_scale = static_cast<int>(std::lround(size->metrics.x_ppem * 64.0 * s.scale));
  } else {
    FT_Done_Size(size);
    return nullptr;
  }
  s.size = size;
  s.hb = hb_font_create(s.face->hb());
  hb_ot_font_set_funcs(s.hb);
  // The scale is in 1/64 pixel, which is why HarfBuzz positions are divided by 64 wherever they
  // are read.
  hb_font_set_scale(s.hb, hb_scale, hb_scale);
  // The strike scale is part of the key because the same bitmap face is scaled differently under
  // different primaries. It is stored as a rounded integer, 1.0 being 65536, so that keys compare
  // exactly.
  const auto key = std::make_tuple(s.face->uid(), _size, _outline, static_cast<int>(std::lround(s.scale * 65536)));
  auto& ids = strike_ids();
  auto it = ids.find(key);
  if (it == ids.end()) it = ids.emplace(key, fresh_id()).first;
  s.strike = it->second;
  return &s;
}

// Needed before each glyph load, as another font on the same face may have activated its own size
// since.
bool ShapedFont::activate(const Slot& s) const { return s.size && FT_Activate_Size(s.size) == 0; }

uint32_t ShapedFont::glyph_index(const Slot& s, char32_t cp) const { return FT_Get_Char_Index(s.face->ft(), cp); }

float ShapedFont::glyph_advance(const Slot& s, uint32_t glyph) const {
  return static_cast<float>(hb_font_get_glyph_h_advance(s.hb, glyph)) / 64.0f;
}

int ShapedFont::resolve(char32_t cp) const {
  int8_t* cached = nullptr;
  if (cp < 256) {
    cached = &_latin_slot[cp];
    if (*cached != -2) return *cached;
  } else if (auto it = _slot_cache.find(cp); it != _slot_cache.end()) {
    return it->second;
  }
  int found = -1;
  if (cp >= 0x20) {
    // Slot numbers are cached as int8_t, so the search stops at 127 faces, the last index being
    // 126.
    const int count = std::min(static_cast<int>(_slots.size()), 127);
    // Pass 0 looks at colour faces only and runs just for emoji; pass 1 takes any face. An emoji
    // that no colour face has can therefore still come from a monochrome one.
    for (int pass = prefers_colour(cp) ? 0 : 1; pass < 2 && found < 0; ++pass)
      for (int i = 0; i < count; ++i) {
        Slot* s = slot_open(i);
        if (s && (pass == 1 || FT_HAS_COLOR(s->face->ft())) && glyph_index(*s, cp) != 0) {
          found = i;
          break;
        }
      }
  }
  if (cached) {
    *cached = static_cast<int8_t>(found);
  } else {
    _slot_cache.emplace(cp, static_cast<int8_t>(found));
  }
  // The miss was cached above, so this point is reached once per font for each code point. Blanks,
  // invisible characters and marks go unreported because they need no glyph of their own.
  if (found < 0 && cp >= 0x20 && !is_blank(cp) && !is_invisible(cp) && !joins_previous(cp))
    log_warning_once(fmt::format("text.missing.{:X}", static_cast<uint32_t>(cp)),
                     fmt::format("[Font] nenhuma fonte tem o caractere U+{:04X}", static_cast<uint32_t>(cp)));
  return found;
}

GlyphPlacement ShapedFont::map_char(char32_t cp) const {
  GlyphPlacement g;
  g.draws = !is_invisible(cp);
  const int slot = resolve(cp);
  // A code point no face has takes the primary's missing-glyph box.
  g.slot = static_cast<uint16_t>(slot < 0 ? 0 : slot);
  // slot_open cannot return null here, since resolve() only gives slots it has opened.
  if (slot >= 0) g.glyph = glyph_index(*slot_open(slot), cp);
  return g;
}

float ShapedFont::advance(char32_t cp) const {
  if (cp < 256 && _latin_advance[cp] >= 0.0f) return _latin_advance[cp];
  if (cp >= 256)
    if (auto it = _advance_cache.find(cp); it != _advance_cache.end()) return it->second;
  float adv = 0.0f;
  if (joins_previous(cp)) {
    adv = 0.0f;  // combined into the glyph before it
  } else if (cp == U'\t') {
    adv = advance(U' ');
  } else if (!is_invisible(cp) && _valid) {
    // Shaped on its own, so a measured code point moves the pen as a drawn
    // one does (a blank no face has gets HarfBuzz's spacing, not the box).
    const int slot = resolve(cp);
    // Reused between calls to save an allocation. The recursive call for a tab returns before this
    // point, so the two never share the vector.
    static thread_local std::vector<GlyphPlacement> one;
    one.clear();
    shape_run(std::u32string_view(&cp, 1), 0, 1, slot < 0 ? 0 : slot, one);
    for (const GlyphPlacement& g : one) adv += g.x_advance;
  }
  if (cp < 256) {
    _latin_advance[cp] = adv;
  } else {
    _advance_cache.emplace(cp, adv);
  }
  return adv;
}

float ShapedFont::kerning(char32_t left, char32_t right) const {
  const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  if (auto it = _kerning_cache.find(key); it != _kerning_cache.end()) return it->second;
  float k = 0.0f;
  const int a = resolve(left), b = resolve(right);
  // Glyphs from different faces are shaped in separate runs, so no face can adjust the space
  // between them and the result is 0.
  if (a >= 0 && a == b && !is_invisible(left) && !is_invisible(right)) {
    // The pair shaped on its own, less the two glyphs' plain advances: the
    // face's pair positioning (kerning) as it applies inside a run.
    const Slot* s = slot_open(a);
    const char32_t pair[2] = {left, right};
    hb_buffer_clear_contents(_buffer);
    hb_buffer_add_utf32(_buffer, reinterpret_cast<const uint32_t*>(pair), 2, 0, 2);
    hb_buffer_set_direction(_buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(_buffer);
    hb_shape(s->hb, _buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(_buffer, &n);
    // Any other count means the pair was merged or split, and there is no gap to measure. With
    // plain advances of 10 and 9 and a shaped width of 17.5, the kerning is -1.5.
    if (n == 2) {
      const float shaped = static_cast<float>(pos[0].x_advance + pos[1].x_advance) / 64.0f;
      k = shaped - glyph_advance(*s, glyph_index(*s, left)) - glyph_advance(*s, glyph_index(*s, right));
    }
  }
  _kerning_cache.emplace(key, k);
  return k;
}

void ShapedFont::shape_run(std::u32string_view text, size_t start, size_t length, int slot,
                           std::vector<GlyphPlacement>& out) const {
  const Slot* s = slot_open(slot);
  if (!s) return;
  // Clearing also resets direction, script and language, so they are set again for each run.
  hb_buffer_clear_contents(_buffer);
  // The whole text goes in as context, so features that look across a run's
  // edge still see their neighbours.
  hb_buffer_add_utf32(_buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), static_cast<int>(length));
  // The interface shows left-to-right scripts only.
  hb_buffer_set_direction(_buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(_buffer);
  hb_shape(s->hb, _buffer, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(_buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(_buffer, nullptr);
  for (unsigned i = 0; i < n; ++i) {
    GlyphPlacement g;
    // After hb_shape this field holds a glyph index, no longer a code point.
    g.glyph = info[i].codepoint;
    g.slot = static_cast<uint16_t>(slot);
    // Clusters count from the start of the whole text, not of the run: the first glyph of a run at
    // 5 has cluster 5. That is why it can index text directly below.
    g.cluster = static_cast<int>(info[i].cluster);
    // Blanks only move the pen (one no face has would show the missing box).
    g.draws = !is_blank(text[info[i].cluster]);
    g.x_advance = static_cast<float>(pos[i].x_advance) / 64.0f;
    g.x_offset = static_cast<float>(pos[i].x_offset) / 64.0f;
    // HarfBuzz's y grows upward and the screen's downward.
    g.y_offset = -static_cast<float>(pos[i].y_offset) / 64.0f;
    out.push_back(g);
  }
}

void ShapedFont::shape(std::u32string_view text, std::vector<GlyphPlacement>& out) const {
  if (!_valid) return;
  int run_slot = -1;
  size_t run_start = 0;
  // Shapes the open run up to end and closes it. Placements are appended in text order, so a run
  // must be flushed before anything after it is added.
  auto flush = [&](size_t end) {
    if (run_slot >= 0 && end > run_start) shape_run(text, run_start, end - run_start, run_slot, out);
    run_slot = -1;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    // These never reach HarfBuzz, where a face could give them a visible glyph or a width. They
    // still get a placement, and a tab moves the pen by one space.
    if (is_invisible(cp) || cp == U'\t') {
      flush(i);
      GlyphPlacement g;
      g.draws = false;
      g.x_advance = cp == U'\t' ? advance(U' ') : 0.0f;
      g.cluster = static_cast<int>(i);
      out.push_back(g);
      continue;
    }
    int slot = -1;
    // A mark stays with its base even when that face lacks it, since HarfBuzz cannot combine
    // across runs. With no run open it is resolved like any other character.
    if (run_slot >= 0 && joins_previous(cp)) {
      slot = run_slot;
    } else {
      slot = resolve(cp);
      // A character no face has joins the current run rather than splitting it, and falls to the
      // primary face when there is none.
      if (slot < 0) slot = run_slot >= 0 ? run_slot : 0;
    }
    // Slots 0, 0, 2, 0 give three runs: the first two characters together, then one each. After a
    // flush run_slot is -1, so the next character opens a run even on the same face.
    if (slot != run_slot) {
      flush(i);
      run_slot = slot;
      run_start = i;
    }
  }
  flush(text.size());
}

bool ShapedFont::rasterize(char32_t cp, GlyphBitmap& out) const {
  const GlyphPlacement g = map_char(cp);
  return g.draws && !is_blank(cp) && rasterize_glyph(g.slot, g.glyph, out);
}

bool ShapedFont::rasterize_glyph(int slot, uint32_t glyph, GlyphBitmap& out) const {
  if (!_valid) return false;
  const Slot* s = slot_open(slot);
  if (!s || !activate(*s)) return false;
  if (_outline > 0 && !s->scalable) return false;  // a strike has no outline ring
  FT_Face face = s->face->ft();
  // Light hinting moves outlines vertically only, so glyph widths stay close to the unhinted
  // advances the layout uses.
  FT_Int32 flags = FT_LOAD_TARGET_LIGHT;
  if (FT_HAS_COLOR(face)) flags |= FT_LOAD_COLOR;
  // An embedded bitmap has no contour to stroke, so the outline is asked for instead.
  if (_outline > 0) flags |= FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face, glyph, flags) != 0) return false;
  FT_GlyphSlot slot_glyph = face->glyph;
  FT_Glyph stroked = nullptr;
  const FT_Bitmap* bitmap = nullptr;
  int left = 0, top = 0;
  if (_outline > 0) {
    if (slot_glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    // Made on the first outlined glyph and kept until the destructor. The radius is in 1/64 pixel,
    // so an outline of 2 passes 128 and reaches two pixels out from the contour.
    if (!_stroker) {
      if (FT_Stroker_New(freetype_library(), &_stroker) != 0) return false;
      FT_Stroker_Set(_stroker, _outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    if (FT_Get_Glyph(slot_glyph, &stroked) != 0) return false;
    // The last argument lets each call free its input and put the result in stroked. On failure
    // the input is left as it was, so there is still exactly one glyph to free.
    if (FT_Glyph_Stroke(&stroked, _stroker, 1) != 0 ||
        FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
      FT_Done_Glyph(stroked);
      return false;
    }
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(stroked);
    bitmap = &bg->bitmap;
    left = bg->left;
    top = bg->top;
  } else {
    // A strike arrives as a finished bitmap; only outlines need rendering.
    if (slot_glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot_glyph, FT_RENDER_MODE_NORMAL) != 0)
      return false;
    bitmap = &slot_glyph->bitmap;
    left = slot_glyph->bitmap_left;
    top = slot_glyph->bitmap_top;
  }
  const bool drawn = bitmap->width > 0 && bitmap->rows > 0;
  if (drawn) {
    // Copied out before stroked is freed below, as bitmap may point into it.
    out.colored = to_rgba(*bitmap, out.rgba);
    out.width = static_cast<int>(bitmap->width);
    out.height = static_cast<int>(bitmap->rows);
    out.offset_x = left;
    // FreeType's top counts up from the baseline to the first row, while offsets here count down:
    // a top of 12 becomes -12.
    out.offset_y = -top;
  }
  if (stroked) FT_Done_Glyph(stroked);
  if (!drawn) return false;
  if (s->scale != 1.0f) {
    static thread_local std::vector<uint8_t> scaled;
    int dw = 0, dh = 0;
    // At scale 0.25 a 128x128 strike becomes 32x32 and an offset_y of -96 becomes -24. The swap
    // keeps both buffers' memory for the next glyph.
    rescale(out.rgba, out.width, out.height, s->scale, scaled, dw, dh);
    out.rgba.swap(scaled);
    out.width = dw;
    out.height = dh;
    // Sit the scaled strike on the baseline the way it sat in its own face.
    out.offset_x = static_cast<int>(std::lround(out.offset_x * s->scale));
    out.offset_y = static_cast<int>(std::lround(out.offset_y * s->scale));
  }
  return true;
}

uint32_t ShapedFont::strike_id(int slot) const {
  const Slot* s = slot_open(slot);
  // A slot that does not open has no strike, so the font's own id stands in.
  return s ? s->strike : id();
}

std::string ShapedFont::face_for(char32_t cp) const {
  const int i = resolve(cp);
  return i < 0 ? std::string() : _slots[static_cast<size_t>(i)].face->name();
}

std::shared_ptr<Font> ShapedFont::variant(int size, int outline) const {
  std::vector<FontFacePtr> chain;
  chain.reserve(_slots.size());
  for (const Slot& s : _slots) chain.push_back(s.face);
  // make() takes its own copy of the chain, so it is still whole for the fallback. That fallback
  // returns an unshared font, possibly not valid, where make() would give null.
  if (auto font = make(chain, size, outline)) return font;
  return std::make_shared<ShapedFont>(std::move(chain), size, outline);
}

std::string ShapedFont::name() const { return _slots.empty() ? std::string() : _slots[0].face->name(); }

}  // namespace engine::text
