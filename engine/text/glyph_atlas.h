#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/image.h"
#include "engine/text/font.h"

namespace engine::text {

// Where one glyph lives in the atlas. page < 0: nothing to draw (a blank).
struct AtlasGlyph {
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;  // source rect in the page, pixels
  int offset_x = 0, offset_y = 0;  // pen on the baseline -> rect top-left
  bool colored = false;
};

// One glyph to draw: a source rect of an atlas page at a destination offset
// from the text origin (the origin is the pen on the first baseline).
struct ShapedGlyph {
  int page = 0;
  int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
  float dst_x = 0.0f, dst_y = 0.0f;
  bool colored = false;  // draw with white modulate, not the text colour
  int index = 0;         // code point index in the shaped text
};

struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where an atlas's page pixels live when not in the atlas itself: the
// renderer's page textures, so each page is held (and zeroed) once rather
// than kept twice, the atlas's copy mirrored into the texture's. Such a page
// starts a quarter of its full height (the login's few dozen glyphs fill a
// tenth of a page, and a full one costs its 4 MB zeroed twice, on the CPU
// and in the driver) and grows once, to the full height, when a glyph no
// longer fits; glyphs sit where a full page would have put them.
class GlyphPageStore {
 public:
  virtual ~GlyphPageStore() = default;
  // A new transparent page of width x height pixels, at index page_count().
  virtual void add_page(int width, int height) = 0;
  // Page `page` becomes `height` rows tall, its pixels kept, the new rows
  // transparent.
  virtual void grow_page(int page, int height) = 0;
  // Copies `pixels` into page `page` at (x, y).
  virtual void write(int page, const Image& pixels, int x, int y) = 0;
  virtual const Image& pixels(int page) const = 0;
  // Every page is dropped.
  virtual void clear_pages() = 0;
};

// Glyph pixels packed into RGBA pages (shelf packing), cached per
// (face, size, outline, glyph id), so fonts sharing a fallback face share
// its glyphs. Pages record dirty rectangles so the renderer uploads only
// what changed, then calls clear_dirty(). Shaped lines are kept too (text
// and font -> quads, a bounded number, least recently used dropped first):
// a label redrawn every frame is shaped once, and a warm line does not
// allocate (the output vector is reused).
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int page_size = 1024, int padding = 1);

  // Pages made from now on keep their pixels in `store` (not owned; null:
  // in the atlas). Such pages record no dirty rects: the store uploads
  // what it was given. Set before the first glyph.
  void set_page_store(GlyphPageStore* store) { _store = store; }

  // Rasterizes and packs on first use; null only when the glyph cannot be
  // placed at all (larger than a page).
  const AtlasGlyph* glyph(const Font& font, int slot, uint32_t glyph_id);
  // The glyph that draws `cp` on its own.
  const AtlasGlyph* glyph(const Font& font, char32_t cp);

  // Appends one quad per drawn glyph of `text` as the font shapes it (blanks
  // advance only); returns the pen advance. `origin_*` is the pen on the
  // baseline where the text starts; pens are snapped to whole pixels.
  float shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out, float origin_x = 0.0f,
              float origin_y = 0.0f, int first_index = 0);

  // Shaped lines kept (least recently used dropped past the limit, or past
  // LINE_CACHE_BYTES of text and glyphs, so long texts cannot pile up).
  static constexpr size_t LINE_CACHE_BYTES = size_t(16) << 20;
  void set_line_cache_limit(size_t lines);
  size_t line_cache_size() const { return _lines.size(); }
  size_t line_cache_bytes() const { return _line_bytes; }
  uint64_t line_hits() const { return _line_hits; }
  uint64_t line_misses() const { return _line_misses; }

  int page_size() const { return _page_size; }
  int page_count() const { return static_cast<int>(_pages.size()); }
  const Image& page(int index) const { return _store ? _store->pixels(index) : _pages[index]->image; }
  // Bumped on every change of the page's pixels.
  uint64_t page_version(int index) const { return _pages[index]->version; }
  const std::vector<AtlasRect>& dirty_rects(int index) const { return _pages[index]->dirty; }
  bool has_dirty() const;
  void clear_dirty(int index);
  void clear_dirty();

  size_t glyph_count() const { return _glyphs.size(); }
  uint64_t rasterized_count() const { return _rasterized; }  // misses, for tests and stats
  void clear();  // drops every glyph and page

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    Image image;
    std::vector<Shelf> shelves;
    int bottom = 0;  // first free row below the shelves
    int rows = 0;    // rows held now (the full page size without a store)
    std::vector<AtlasRect> dirty;
    uint64_t version = 0;
  };
  bool place(int w, int h, int& page, int& x, int& y);
  bool place_in(int page, int w, int h, int& x, int& y);
  void mark_dirty(Page& p, const AtlasRect& r);

  int _page_size;
  int _padding;
  GlyphPageStore* _store = nullptr;
  struct Line {
    uint64_t hash = 0;
    uint32_t font = 0;
    std::u32string text;
    std::vector<ShapedGlyph> glyphs;  // at origin 0, indices from 0
    float pen = 0.0f;
  };
  const Line& shaped_line(const Font& font, std::u32string_view text);
  static size_t bytes_of(const Line& line) {
    return sizeof(Line) + line.text.capacity() * sizeof(char32_t) + line.glyphs.capacity() * sizeof(ShapedGlyph);
  }
  void drop_line(std::list<Line>::iterator it);
  void trim_lines();

  std::vector<std::unique_ptr<Page>> _pages;
  std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
  GlyphBitmap _scratch;
  uint64_t _rasterized = 0;
  std::list<Line> _lines;  // most recently used first
  std::unordered_map<uint64_t, std::list<Line>::iterator> _line_index;
  size_t _line_limit = 4096;
  size_t _line_bytes = 0;
  uint64_t _line_hits = 0, _line_misses = 0;
  std::vector<GlyphPlacement> _placements;
};

}  // namespace engine::text
