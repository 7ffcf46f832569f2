#pragma once
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_face.h"

struct FT_SizeRec_;
struct FT_StrokerRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine::text {

// A font drawn by FreeType and shaped by HarfBuzz: light hinting, greyscale
// antialiasing, kerning and the faces' default features, an optional
// outline. `chain` is the fallback order per code point: the first face that
// has a glyph draws it (the shipped face, its latin-ext companion, then the
// system fallbacks); a line is split into runs by face and each run shaped
// on its own. Faces are shared with every other size (each font holds only
// a FreeType size and a HarfBuzz font per face, made lazily). A bitmap-only
// face (colour emoji) is scaled to this font's line.
//
// With an outline, rasterize() gives the outline ring only (a stroke of
// the glyph's contour): draw the outline font's glyphs first, then the same
// text in the font without outline; both share advances and pen positions.
class ShapedFont : public Font {
 public:
  ShapedFont(std::vector<FontFacePtr> chain, int size, int outline);
  ~ShapedFont() override;

  // The font of these faces at this size and outline: the one already alive
  // when there is one (every label at a size shares it, with its caches),
  // else a new one. Null when the primary face cannot be opened.
  static std::shared_ptr<Font> make(std::vector<FontFacePtr> chain, int size, int outline);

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
  void shape(std::u32string_view text, std::vector<GlyphPlacement>& out) const override;
  bool rasterize_glyph(int slot, uint32_t glyph, GlyphBitmap& out) const override;
  GlyphPlacement map_char(char32_t cp) const override;
  uint32_t strike_id(int slot) const override;
  std::string face_for(char32_t cp) const override;
  std::string name() const override;
  std::shared_ptr<Font> variant(int size, int outline) const override;

  // The faces of the chain, in fallback order (for diagnostics and tests).
  const FontFacePtr& face(int slot) const { return _slots[static_cast<size_t>(slot)].face; }
  int face_count() const { return static_cast<int>(_slots.size()); }

 private:
  struct Slot {
    FontFacePtr face;
    FT_SizeRec_* size = nullptr;
    hb_font_t* hb = nullptr;
    bool tried = false;
    bool scalable = true;
    float scale = 1.0f;  // bitmap strikes: asked size / strike size
    uint32_t strike = 0;
  };

  Slot* slot_open(int index) const;
  bool activate(const Slot& s) const;
  int resolve(char32_t cp) const;  // slot index, -1 when no face has it
  uint32_t glyph_index(const Slot& s, char32_t cp) const;
  float glyph_advance(const Slot& s, uint32_t glyph) const;
  void shape_run(std::u32string_view text, size_t start, size_t length, int slot,
                 std::vector<GlyphPlacement>& out) const;

  int _size;
  int _outline;
  bool _valid = false;
  float _ascent = 0, _descent = 0, _line_height = 0;
  mutable std::vector<Slot> _slots;
  mutable FT_StrokerRec_* _stroker = nullptr;
  mutable hb_buffer_t* _buffer = nullptr;
  mutable std::array<int8_t, 256> _latin_slot{};  // -2 = not looked up yet
  mutable std::array<float, 256> _latin_advance{};
  mutable std::unordered_map<char32_t, int8_t> _slot_cache;
  mutable std::unordered_map<char32_t, float> _advance_cache;
  mutable std::unordered_map<uint64_t, float> _kerning_cache;
};

}  // namespace engine::text
