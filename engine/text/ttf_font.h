#pragma once
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_face.h"

struct _TTF_Font;

namespace engine::text {

// A font drawn by SDL_ttf (FreeType): light hinting, greyscale antialiasing,
// an optional outline. `chain` is the fallback order per code point: the
// first face that has a glyph draws it (the shipped face, then the system
// fallbacks). Faces are opened lazily, at the same size. A bitmap-only face
// (colour emoji) is scaled to this font's line height.
//
// With an outline, rasterize() gives the outline ring only (SDL_ttf's
// stroke): draw the outline font's glyphs first, then the same text in the
// font without outline; both share advances and pen positions.
class TtfFont : public Font {
 public:
  TtfFont(std::vector<FontFacePtr> chain, int size, int outline);
  ~TtfFont() override;

  // False when not even the primary face could be opened.
  bool valid() const { return _valid; }

  int size() const override { return _size; }
  int outline() const override { return _outline; }
  float ascent() const override { return _ascent; }
  float descent() const override { return _descent; }
  float line_height() const override { return _line_height; }
  float advance(char32_t cp) const override;
  float kerning(char32_t left, char32_t right) const override;
  bool has_glyph(char32_t cp) const override { return resolve(cp) >= 0; }
  bool rasterize(char32_t cp, GlyphBitmap& out) const override;
  std::string face_for(char32_t cp) const override;
  std::string name() const override;
  // Made once per (size, outline) for this chain of faces and shared by
  // every caller (and by the variants' own variants), so labels of one size
  // share one opened font and its glyph caches.
  std::shared_ptr<Font> variant(int size, int outline) const override;

 private:
  struct Variants;
  struct Slot {
    FontFacePtr face;
    _TTF_Font* plain = nullptr;     // metrics and fill glyphs
    _TTF_Font* outlined = nullptr;  // outline ring glyphs, when _outline > 0
    bool tried = false;
    float scale = 1.0f;  // < 1 for bitmap strikes larger than asked
    int ascent = 0;
  };

  _TTF_Font* open(Slot& slot, int outline) const;
  Slot* slot_open(int index) const;
  int resolve(char32_t cp) const;  // slot index, -1 when no face has it

  int _size;
  int _outline;
  bool _valid = false;
  float _ascent = 0, _descent = 0, _line_height = 0;
  mutable std::vector<Slot> _slots;
  mutable std::array<int8_t, 256> _latin_slot{};  // -2 = not looked up yet
  mutable std::array<float, 256> _latin_advance{};
  mutable std::unordered_map<char32_t, int8_t> _slot_cache;
  mutable std::unordered_map<char32_t, float> _advance_cache;
  mutable std::unordered_map<uint64_t, float> _kerning_cache;
  // Owned by the font first made from the chain; variants only look at it,
  // so the cache and its fonts never hold each other.
  mutable std::shared_ptr<Variants> _own_variants;
  mutable std::weak_ptr<Variants> _variants;
};

}  // namespace engine::text
