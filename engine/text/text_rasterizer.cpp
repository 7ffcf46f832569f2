#include "engine/text/text_rasterizer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine::text {

TextRasterizer::TextRasterizer(int page_size) : _atlas(page_size) { _atlas.set_page_store(this); }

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

namespace {
// Pages start grey (a glyph in one colour is white with its coverage as
// alpha, so two bytes a texel hold it); a page given a colour glyph turns
// into a colour page.
std::shared_ptr<Texture> blank_page(size_t index, int width, int height,
                                    TexelFormat format = TexelFormat::LuminanceAlpha) {
  static uint64_t made = 0;
  auto tex = format == TexelFormat::LuminanceAlpha
                 ? Texture::create_luminance_alpha(width, height, TextureFilter::Inherit)
                 : Texture::create_from_image(Image(width, height), TextureFilter::Inherit);
  tex->set_identity("glyph-atlas-page-" + std::to_string(index) + "#" + std::to_string(++made));
  return tex;
}

bool grey(const Image& pixels) {
  const uint8_t* p = pixels.data();
  for (size_t i = 0, n = size_t(pixels.width()) * size_t(pixels.height()); i < n; ++i, p += 4)
    if (p[0] != p[1] || p[1] != p[2]) return false;
  return true;
}
}  // namespace

void TextRasterizer::add_page(int width, int height) { _pages.push_back(blank_page(_pages.size(), width, height)); }

void TextRasterizer::grow_page(int page, int height) {
  std::shared_ptr<Texture>& slot = _pages[static_cast<size_t>(page)];
  std::shared_ptr<Texture> grown = blank_page(static_cast<size_t>(page), slot->width(), height, slot->format());
  slot->read_once([&](const Image& old) { grown->update(old, 0, 0); });
  _outgrown.push_back(std::move(slot));
  slot = std::move(grown);
  // Quads built before now name the old texture and its size.
  renew_serial();
}

void TextRasterizer::write(int page, const Image& pixels, int x, int y) {
  std::shared_ptr<Texture>& slot = _pages[static_cast<size_t>(page)];
  if (slot->format() == TexelFormat::LuminanceAlpha && !grey(pixels)) {
    // A colour glyph (an emoji): its page holds colours from now on.
    std::shared_ptr<Texture> coloured = blank_page(static_cast<size_t>(page), slot->width(), slot->height(),
                                                   TexelFormat::Rgba);
    slot->read_once([&](const Image& old) { coloured->update(old, 0, 0); });
    _outgrown.push_back(std::move(slot));
    slot = std::move(coloured);
    renew_serial();
  }
  slot->update(pixels, x, y);
}

const Image& TextRasterizer::pixels(int page) const { return *_pages[static_cast<size_t>(page)]->image(); }

void TextRasterizer::clear_pages() {
  // Quads built before may still point at them: kept as they are, and the
  // new serial has them built again on the new pages.
  for (auto& page : _pages) _outgrown.push_back(std::move(page));
  _pages.clear();
  renew_serial();
}

}  // namespace engine::text
