#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/glyph_rasterizer.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

namespace engine::text {

// The renderer's glyph source: a FontHandle is a std::shared_ptr<Font> (from
// FontCache); text commands become quads of this rasterizer's atlas pages,
// which are textures that re-upload only their dirty parts (the atlas keeps
// its pixels in them, not a copy of its own). Other sizes
// and outlines of a handle's font are made once and kept. Outline quads
// come first (flagged), then the fill. Main thread only.
class TextRasterizer : public GlyphRasterizer, private GlyphPageStore {
 public:
  explicit TextRasterizer(int page_size = 1024);
  ~TextRasterizer() override;
  // The atlas holds a pointer to this as its page store.
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Makes this the renderer's default rasterizer (undone by the destructor).
  void install();

  bool build_quads(const FontHandle& font, int size, int outline_size, std::string_view text,
                   std::vector<GlyphQuad>& out) override;

  GlyphAtlas& atlas() { return _atlas; }
  size_t page_texture_count() const { return _pages.size(); }
  const std::shared_ptr<Texture>& page_texture(size_t i) const { return _pages[i]; }

 private:
  const Font* sized(const Font& base, int size, int outline);
  void append(const Font& font, bool outline, std::vector<GlyphQuad>& out);

  void add_page(int width, int height) override;
  void grow_page(int page, int height) override;
  void write(int page, const Image& pixels, int x, int y) override;
  const Image& pixels(int page) const override;
  void clear_pages() override;

  GlyphAtlas _atlas;
  std::vector<std::shared_ptr<Texture>> _pages;  // the atlas's pages
  // A grown page is a new texture, and so is every page of a cleared atlas:
  // quads built before still draw from the old one at its own size, so it
  // is kept, unchanged.
  std::vector<std::shared_ptr<Texture>> _outgrown;
  std::map<std::tuple<uint32_t, int, int>, std::shared_ptr<Font>> _variants;
  std::u32string _text;
  std::vector<ShapedGlyph> _shaped;
};

}  // namespace engine::text
