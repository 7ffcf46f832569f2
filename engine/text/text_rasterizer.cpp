#include "engine/text/text_rasterizer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine::text {

TextRasterizer::TextRasterizer(int page_size) : _atlas(page_size) {}

TextRasterizer::~TextRasterizer() {
  if (default_glyph_rasterizer() == this) set_default_glyph_rasterizer(nullptr);
}

void TextRasterizer::install() { set_default_glyph_rasterizer(this); }

const Font* TextRasterizer::sized(const Font& base, int size, int outline) {
  size = std::clamp(size, 1, 512);
  outline = std::clamp(outline, 0, 16);
  if (base.size() == size && base.outline() == outline) return &base;
  const auto key = std::make_tuple(base.id(), size, outline);
  auto it = _variants.find(key);
  if (it == _variants.end()) it = _variants.emplace(key, base.variant(size, outline)).first;
  return it->second.get();
}

void TextRasterizer::append(const Font& font, bool outline, std::vector<GlyphQuad>& out) {
  _shaped.clear();
  _atlas.shape(font, _text, _shaped);
  sync_pages();
  for (const ShapedGlyph& g : _shaped) {
    GlyphQuad q;
    q.texture = _pages[static_cast<size_t>(g.page)].get();
    q.src = Rect2(float(g.src_x), float(g.src_y), float(g.src_w), float(g.src_h));
    q.dst = Rect2(g.dst_x, g.dst_y, float(g.src_w), float(g.src_h));
    q.outline = outline;
    q.colored = g.colored;
    out.push_back(q);
  }
}

bool TextRasterizer::build_quads(const FontHandle& handle, int size, int outline_size, std::string_view text,
                                 std::vector<GlyphQuad>& out) {
  if (!handle || !Font::is_live(handle.get())) {
    log_warning_once("text.rasterizer.handle", "[TextRasterizer] text with a font not made by the text module");
    return false;
  }
  const Font& base = *static_cast<const Font*>(handle.get());
  _text.clear();
  utf8_for_each(text, [this](char32_t cp) { _text.push_back(cp); });
  if (outline_size > 0) append(*sized(base, size, outline_size), true, out);
  append(*sized(base, size, 0), false, out);
  return true;
}

void TextRasterizer::sync_pages() {
  while (_pages.size() < static_cast<size_t>(_atlas.page_count())) {
    auto tex = Texture::create_from_image(Image(_atlas.page_size(), _atlas.page_size()), TextureFilter::Inherit);
    tex->set_identity("glyph-atlas-page-" + std::to_string(_pages.size()));
    _pages.push_back(std::move(tex));
  }
  if (!_atlas.has_dirty()) return;
  for (int i = 0; i < _atlas.page_count(); ++i) {
    for (const AtlasRect& r : _atlas.dirty_rects(i))
      _pages[static_cast<size_t>(i)]->update(_atlas.page(i).sub_image(r.x, r.y, r.w, r.h), r.x, r.y);
    _atlas.clear_dirty(i);
  }
}

}  // namespace engine::text
