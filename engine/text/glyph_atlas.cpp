/*
 * Packs rasterized glyphs into pages and turns text into quads that point at them. A request for
 * text goes through a cache of shaped lines; on a miss the text is shaped and a glyph is fetched
 * for each drawn placement, which rasterizes and packs it on first use. Pixels go either to an
 * attached page store or to the atlas's own images, and only the latter record dirty rectangles.
 * Cached lines hold page numbers and source rectangles, so glyphs, pages and lines have to be
 * dropped together.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::text {

namespace {
constexpr size_t MAX_DIRTY_RECTS = 64;
}

GlyphAtlas::GlyphAtlas(int page_size, int padding)
    : _page_size(std::clamp(page_size, 16, 8192)), _padding(std::clamp(padding, 0, 8)) {}

void GlyphAtlas::mark_dirty(Page& p, const AtlasRect& r) {
  ++p.version;
  if (p.dirty.size() < MAX_DIRTY_RECTS) {
    p.dirty.push_back(r);
    return;
  }
  // Past the limit one bounding box is cheaper to upload than many small ones.
  AtlasRect u = p.dirty.front();
  // Folds the rects into their union: {0,0,10,10} and {20,5,4,4} give {0,0,24,10}. The far edges
  // are taken before x and y move, since w and h are measured from the old corner.
  for (const AtlasRect& d : p.dirty) {
    const int x1 = std::max(u.x + u.w, d.x + d.w), y1 = std::max(u.y + u.h, d.y + d.h);
    u.x = std::min(u.x, d.x), u.y = std::min(u.y, d.y);
    u.w = x1 - u.x, u.h = y1 - u.y;
  }
  const int x1 = std::max(u.x + u.w, r.x + r.w), y1 = std::max(u.y + u.h, r.y + r.h);
  u.x = std::min(u.x, r.x), u.y = std::min(u.y, r.y);
  u.w = x1 - u.x, u.h = y1 - u.y;
  p.dirty.clear();
  p.dirty.push_back(u);
}

bool GlyphAtlas::place_in(int page, int w, int h, int& x, int& y) {
  Page& p = *_pages[static_cast<size_t>(page)];
  // Best-fitting shelf: the lowest one tall enough, wasting little height.
  Shelf* best = nullptr;
  for (Shelf& s : p.shelves) {
    // A shelf may be up to half again as tall as the glyph plus two rows: for h = 20, heights 20
    // to 32 qualify, so small glyphs do not use up tall shelves.
    if (s.height >= h && s.x + w <= _page_size && s.height <= h + h / 2 + 2) {
      if (!best || s.height < best->height) best = &s;
    }
  }
  if (!best) {
    if (p.bottom + h > _page_size || w > _page_size) return false;
    // Pages held in the atlas start with every row and never get here. With 1024-pixel pages a
    // store page starts at 256 rows; a shelf of 10 at bottom 250 would end at 260, so the page
    // grows to 1024.
    if (p.bottom + h > p.rows) {
      p.rows = _page_size;
      _store->grow_page(page, p.rows);
    }
    p.shelves.push_back(Shelf{p.bottom, h, 0});
    p.bottom += h;
    best = &p.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
  // Checked before a page is made, since a new empty page could not hold it either.
  if (w > _page_size || h > _page_size) return false;
  for (size_t i = 0; i < _pages.size(); ++i) {
    if (place_in(static_cast<int>(i), w, h, x, y)) {
      page = static_cast<int>(i);
      return true;
    }
  }
  auto p = std::make_unique<Page>();
  if (_store) {
    p->rows = std::max(1, _page_size / 4);
    _store->add_page(_page_size, p->rows);
  } else {
    p->rows = _page_size;
    p->image = Image(_page_size, _page_size);
    p->image.set_identity(fmt::format("glyph-atlas:{}:{}", static_cast<const void*>(this), _pages.size()));
  }
  _pages.push_back(std::move(p));
  page = static_cast<int>(_pages.size()) - 1;
  return place_in(static_cast<int>(_pages.size()) - 1, w, h, x, y);
}

const AtlasGlyph* GlyphAtlas::glyph(const Font& font, char32_t cp) {
  const GlyphPlacement g = font.map_char(cp);
  static const AtlasGlyph nothing;  // controls: no glyph, not even the missing box
  return g.draws ? glyph(font, g.slot, g.glyph) : &nothing;
}

const AtlasGlyph* GlyphAtlas::glyph(const Font& font, int slot, uint32_t glyph_id) {
  // The strike id fills the upper 32 bits and the glyph id the lower ones, so fonts with the same
  // strike id land on the same entry.
  const uint64_t key = (static_cast<uint64_t>(font.strike_id(slot)) << 32) | glyph_id;
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;

  AtlasGlyph g;
  ++_rasterized;
  if (font.rasterize_glyph(slot, glyph_id, _scratch) && _scratch.width > 0 && _scratch.height > 0) {
    int page = 0, x = 0, y = 0;
    // Padding keeps linear filtering from bleeding a neighbour into the glyph.
    if (!place(_scratch.width + _padding, _scratch.height + _padding, page, x, y)) {
      log_warning_once(fmt::format("text.atlas.big.{}", _scratch.width * 100000 + _scratch.height),
                       fmt::format("[GlyphAtlas] glyph of {}x{} does not fit a page of {}", _scratch.width,
                                   _scratch.height, _page_size));
      return nullptr;
    }
    Page& p = *_pages[page];
    const size_t row_bytes = static_cast<size_t>(_scratch.width) * 4;
    if (_store) {
      Image pixels(_scratch.width, _scratch.height);
      std::memcpy(pixels.data(), _scratch.rgba.data(), row_bytes * static_cast<size_t>(_scratch.height));
      _store->write(page, pixels, x, y);
      ++p.version;
    } else {
      uint8_t* dst = p.image.data();
      for (int r = 0; r < _scratch.height; ++r)
        std::memcpy(dst + (static_cast<size_t>(y + r) * _page_size + x) * 4,
                    _scratch.rgba.data() + static_cast<size_t>(r) * row_bytes, row_bytes);
      mark_dirty(p, AtlasRect{x, y, _scratch.width, _scratch.height});
    }
    g.page = page;
    g.x = x, g.y = y, g.w = _scratch.width, g.h = _scratch.height;
    g.offset_x = _scratch.offset_x;
    g.offset_y = _scratch.offset_y;
    g.colored = _scratch.colored;
  }
  // A glyph without pixels is kept too, with page at -1, so a blank is rasterized once. Map nodes
  // do not move on a rehash, so the pointer holds until clear().
  return &_glyphs.emplace(key, g).first->second;
}

void GlyphAtlas::set_line_cache_limit(size_t lines) {
  _line_limit = std::max<size_t>(1, lines);
  trim_lines();
}

void GlyphAtlas::drop_line(std::list<Line>::iterator it) {
  _line_bytes -= std::min(_line_bytes, bytes_of(*it));
  _lines.erase(it);
}

// The newest line (the one just shaped) always stays.
void GlyphAtlas::trim_lines() {
  while (_lines.size() > 1 && (_lines.size() > _line_limit || _line_bytes > LINE_CACHE_BYTES)) {
    _line_index.erase(_lines.back().hash);
    drop_line(std::prev(_lines.end()));
  }
}

const GlyphAtlas::Line& GlyphAtlas::shaped_line(const Font& font, std::u32string_view text) {
  const uint64_t hash = std::hash<std::u32string_view>{}(text) * 0x9E3779B97F4A7C15ull ^ font.id();
  if (auto it = _line_index.find(hash); it != _line_index.end()) {
    Line& line = *it->second;
    // The hash only finds a candidate; font and text are compared because different lines can
    // share one.
    if (line.font == font.id() && line.text == text) {
      ++_line_hits;
      // splice relinks the node without moving it, so the iterator held in _line_index stays
      // valid.
      if (it->second != _lines.begin()) _lines.splice(_lines.begin(), _lines, it->second);
      return line;
    }
    // Another line with the same hash: this one takes its place.
    drop_line(it->second);
    _line_index.erase(it);
  }
  ++_line_misses;
  _lines.emplace_front();
  Line& line = _lines.front();
  line.hash = hash;
  line.font = font.id();
  line.text.assign(text);
  _placements.clear();
  font.shape(text, _placements);
  float pen = 0.0f;
  for (const GlyphPlacement& p : _placements) {
    if (p.draws) {
      const AtlasGlyph* g = glyph(font, p.slot, p.glyph);
      if (g && g->page >= 0) {
        ShapedGlyph q;
        q.page = g->page;
        q.src_x = g->x, q.src_y = g->y, q.src_w = g->w, q.src_h = g->h;
        // The pen keeps its fraction and only the drawn position is rounded, so errors do not add
        // up: advances of 7.4 put glyphs at 0, 7 and 15.
        q.dst_x = std::round(pen + p.x_offset) + static_cast<float>(g->offset_x);
        q.dst_y = std::round(p.y_offset) + static_cast<float>(g->offset_y);
        q.colored = g->colored;
        q.index = p.cluster;
        line.glyphs.push_back(q);
      }
    }
    pen += p.x_advance;
  }
  line.pen = pen;
  _line_index.emplace(hash, _lines.begin());
  // Counted only once text and glyphs are filled, so that drop_line later takes off the same
  // amount.
  _line_bytes += bytes_of(line);
  trim_lines();
  return line;
}

float GlyphAtlas::shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out, float origin_x,
                        float origin_y, int first_index) {
  const Line& line = shaped_line(font, text);
  out.reserve(out.size() + line.glyphs.size());
  // Each quad is copied, so the cached line stays at origin 0 for the next caller.
  for (ShapedGlyph q : line.glyphs) {
    q.dst_x += origin_x;
    q.dst_y += origin_y;
    q.index += first_index;
    out.push_back(q);
  }
  return line.pen;
}

bool GlyphAtlas::has_dirty() const {
  return std::any_of(_pages.begin(), _pages.end(), [](const auto& p) { return !p->dirty.empty(); });
}

void GlyphAtlas::clear_dirty(int index) {
  if (index >= 0 && index < page_count()) _pages[index]->dirty.clear();
}

void GlyphAtlas::clear_dirty() {
  for (auto& p : _pages) p->dirty.clear();
}

void GlyphAtlas::clear() {
  _glyphs.clear();
  _pages.clear();
  // The store's pages go with ours, because both sides number pages from 0 in the same order.
  if (_store) _store->clear_pages();
  _lines.clear();
  _line_index.clear();
  _line_bytes = 0;
}

}  // namespace engine::text
