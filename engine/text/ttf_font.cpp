/*
 * Measures and rasterizes single code points with SDL_ttf, using the first face of a fallback
 * chain that provides the glyph. resolve picks the slot and slot_open opens its face on first
 * need; measuring, kerning and drawing all go through these two, so they agree on the face.
 * Lookups are cached from const methods without a lock, so one font must not be used by two
 * threads at once. Fonts made by variant share one map of sizes and outlines.
 */
#include "engine/text/ttf_font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::text {

namespace {

// A bitmap-only face (colour emoji strikes) ignores the asked size.
bool is_oversized_strike(TTF_Font* font, int size) { return TTF_FontHeight(font) > 2 * size + 8; }

// Area-average downscale of an RGBA buffer; used only for bitmap strikes.
void downscale(const std::vector<uint8_t>& src, int sw, int sh, float scale, std::vector<uint8_t>& dst, int& dw,
               int& dh) {
  // Tiny results are held to one pixel, so a strike never scales away to nothing.
  dw = std::max(1, static_cast<int>(std::lround(sw * scale)));
  dh = std::max(1, static_cast<int>(std::lround(sh * scale)));
  dst.assign(static_cast<size_t>(dw) * dh * 4, 0);
  for (int y = 0; y < dh; ++y) {
    // Integer bands cover the source without gaps: 10 rows into 4 give 0-1, 2-4, 5-6 and 7-9. The
    // max keeps a band from being empty, which would make n zero.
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
      // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque white and
      // one clear pixel give colour 255 and alpha 127. A fully clear area skips the division by
      // zero and keeps the zeros from assign.
      if (a > 0) {
        d[0] = static_cast<uint8_t>(std::clamp(r / a, 0.0, 255.0));
        d[1] = static_cast<uint8_t>(std::clamp(g / a, 0.0, 255.0));
        d[2] = static_cast<uint8_t>(std::clamp(b / a, 0.0, 255.0));
        d[3] = static_cast<uint8_t>(std::clamp(a / n * 255.0, 0.0, 255.0));
      }
    }
  }
}

}  // namespace

TtfFont::TtfFont(std::vector<FontFacePtr> chain, int size, int outline)
    : _size(std::clamp(size, 1, 512)), _outline(std::clamp(outline, 0, 16)) {
  TTF_Init();  // counted; paired with TTF_Quit in the destructor
  // -2 marks an unknown slot because -1 already means that no face has the glyph. Advances use -1
  // because 0 is a real result.
  _latin_slot.fill(-2);
  _latin_advance.fill(-1.0f);
  // Null faces are dropped here, so slot indices can differ from positions in the chain passed in.
  for (auto& face : chain)
    if (face) _slots.push_back(Slot{std::move(face)});
  if (Slot* primary = slot_open(0)) {
    _valid = true;
    _ascent = static_cast<float>(TTF_FontAscent(primary->plain));
    // SDL_ttf reports the descent as negative below the baseline; here it becomes a positive
    // distance.
    _descent = static_cast<float>(-TTF_FontDescent(primary->plain));
    _line_height = static_cast<float>(TTF_FontLineSkip(primary->plain));
  }
}

TtfFont::~TtfFont() {
  for (Slot& s : _slots) {
    if (s.outlined) TTF_CloseFont(s.outlined);
    if (s.plain) TTF_CloseFont(s.plain);
  }
  // Comes after the closing loop, since fonts must be closed while the library is still
  // initialised.
  TTF_Quit();
}

TTF_Font* TtfFont::open(Slot& slot, int outline) const {
  // The stream reads the face's bytes in place, so the slot must keep its face for as long as the
  // font is open. The 1 passed to TTF_OpenFontRW hands the stream over, and SDL_ttf closes it even
  // when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(slot.face->bytes.data(), static_cast<int>(slot.face->bytes.size()));
  if (!rw) return nullptr;
  TTF_Font* f = TTF_OpenFontRW(rw, 1, _size);
  if (!f) {
    log_warning_once("text.open." + slot.face->name,
                     fmt::format("[Font] não abriu a fonte {}: {}", slot.face->name, TTF_GetError()));
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(f, 1);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  return f;
}

TtfFont::Slot* TtfFont::slot_open(int index) const {
  if (index < 0 || index >= static_cast<int>(_slots.size())) return nullptr;
  Slot& s = _slots[index];
  if (!s.tried) {
    // Set before opening, so a face that fails is not opened again on every lookup; later calls
    // just return null.
    s.tried = true;
    s.plain = open(s, 0);
    if (s.plain) {
      s.ascent = TTF_FontAscent(s.plain);
      if (is_oversized_strike(s.plain, _size)) {
        // The primary slot is opened before _ascent and _descent are set, so it needs its own
        // target. At size 20 a primary face 128 high exceeds the threshold of 48 and gets scale 24
        // / 128 = 0.1875.
        const float target = index == 0 ? 1.2f * _size : std::max(1.0f, _ascent + _descent);
        s.scale = target / static_cast<float>(TTF_FontHeight(s.plain));
      }
      // Strikes are not stroked; outlines apply to scalable faces only.
      if (_outline > 0 && s.scale == 1.0f) s.outlined = open(s, _outline);
    }
  }
  return s.plain ? &s : nullptr;
}

int TtfFont::resolve(char32_t cp) const {
  int8_t* cached = nullptr;
  if (cp < 256) {
    cached = &_latin_slot[cp];
    // A cached -1 is returned as well, so a missing glyph does not walk the chain again.
    if (*cached != -2) return *cached;
  } else if (auto it = _slot_cache.find(cp); it != _slot_cache.end()) {
    return it->second;
  }
  int found = -1;
  if (cp >= 0x20) {
    // The cap keeps the index within the int8_t that the caches store.
    for (int i = 0; i < static_cast<int>(_slots.size()) && i < 127; ++i) {
      Slot* s = slot_open(i);
      // Faces further down the chain stay unopened until a code point is missing from those before
      // them.
      if (s && TTF_GlyphIsProvided32(s->plain, cp)) {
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
  if (found < 0 && cp >= 0x20 && !is_blank(cp))
    log_warning_once(fmt::format("text.missing.{:X}", static_cast<uint32_t>(cp)),
                     fmt::format("[Font] nenhuma fonte tem o caractere U+{:04X}", static_cast<uint32_t>(cp)));
  return found;
}

float TtfFont::advance(char32_t cp) const {
  if (cp < 256 && _latin_advance[cp] >= 0.0f) return _latin_advance[cp];
  if (cp >= 256)
    if (auto it = _advance_cache.find(cp); it != _advance_cache.end()) return it->second;
  float adv = 0.0f;
  if (cp >= 0x20 && cp != 0x200B && _valid) {
    // A tab is measured as one space; there are no tab stops here.
    const char32_t measured = cp == U'\t' ? U' ' : cp;
    int slot_index = resolve(measured);
    // A code point no face has still takes the primary's missing-glyph box.
    Slot* s = slot_open(slot_index < 0 ? 0 : slot_index);
    int minx, maxx, miny, maxy, a = 0;
    if (s && TTF_GlyphMetrics32(s->plain, measured, &minx, &maxx, &miny, &maxy, &a) == 0)
      adv = static_cast<float>(a) * s->scale;
    // Scaling can leave a fraction where unscaled advances are whole pixels: 136 * 0.1875 = 25.5
    // becomes 26.
    if (s && s->scale != 1.0f) adv = std::round(adv);
  }
  if (cp < 256) {
    _latin_advance[cp] = adv;
  } else {
    _advance_cache.emplace(cp, adv);
  }
  return adv;
}

float TtfFont::kerning(char32_t left, char32_t right) const {
  // The left code point fills the high 32 bits, so "AV" and "VA" get separate entries.
  const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  if (auto it = _kerning_cache.find(key); it != _kerning_cache.end()) return it->second;
  float k = 0.0f;
  const int a = resolve(left), b = resolve(right);
  // Kerning exists only within one face, so a pair split across two faces gets 0, as does a pair
  // no face has.
  if (a >= 0 && a == b) {
    Slot* s = slot_open(a);
    if (s && s->scale == 1.0f) k = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(s->plain, left, right));
  }
  _kerning_cache.emplace(key, k);
  return k;
}

bool TtfFont::rasterize(char32_t cp, GlyphBitmap& out) const {
  if (!_valid || cp < 0x20 || is_blank(cp)) return false;
  const int index = resolve(cp);
  // Falls back to the primary's missing-glyph box, the same choice advance makes, so the drawn box
  // matches its width.
  Slot* s = slot_open(index < 0 ? 0 : index);
  if (!s) return false;
  TTF_Font* f = (_outline > 0 && s->outlined) ? s->outlined : s->plain;
  if (_outline > 0 && !s->outlined) return false;  // a strike has no outline ring
  SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!surf) return false;
  if (SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
  // Ink bounds first, so the atlas stores only what is drawn.
  int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surf->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
    for (int x = 0; x < surf->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  // x1 is still -1 when no pixel had alpha. The surface has to be unlocked and freed on this exit
  // too.
  if (x1 < 0) {
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
    return false;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  bool colored = false;
  // ARGB8888 in native order with padded rows -> tightly packed RGBA bytes.
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + (y + y0) * surf->pitch);
    uint8_t* d = &out.rgba[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, d += 4) {
      const uint32_t p = row[x + x0];
      d[0] = (p >> 16) & 0xff;
      d[1] = (p >> 8) & 0xff;
      d[2] = p & 0xff;
      d[3] = p >> 24;
      // The glyph was rendered in white, so a visible pixel of another colour must come from the
      // face itself.
      if (d[3] && (p & 0xffffff) != 0xffffff) colored = true;
    }
  }
  // The surface's top-left sits at the pen moved left by any negative
  // bearing and by the outline, and up by the face ascent plus the outline.
  int minx = 0, maxx, miny, maxy, adv;
  // Metrics come from the plain font even for an outlined glyph, because the outline's margin is
  // subtracted separately below.
  TTF_GlyphMetrics32(s->plain, cp, &minx, &maxx, &miny, &maxy, &adv);
  const int effective_outline = (f == s->outlined) ? _outline : 0;
  // With minx -1, ascent 15 and outline 2 the origin is (-3, -17); ink starting at (1, 4) in the
  // surface then gives offsets (-2, -13).
  int origin_x = std::min(0, minx) - effective_outline;
  int origin_y = -s->ascent - effective_outline;
  if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
  SDL_FreeSurface(surf);

  out.colored = colored;
  out.offset_x = origin_x + x0;
  out.offset_y = origin_y + y0;
  if (s->scale != 1.0f) {
    static thread_local std::vector<uint8_t> scaled;
    int dw = 0, dh = 0;
    downscale(out.rgba, w, h, s->scale, scaled, dw, dh);
    // The swap hands over the scaled pixels and leaves the old buffer here for the next strike on
    // this thread.
    out.rgba.swap(scaled);
    out.width = dw;
    out.height = dh;
    out.offset_x = static_cast<int>(std::lround(out.offset_x * s->scale));
    // Sit the scaled strike on the baseline the way it sat in its own face.
    out.offset_y = static_cast<int>(std::lround(out.offset_y * s->scale));
  }
  return true;
}

std::string TtfFont::face_for(char32_t cp) const {
  const int i = resolve(cp);
  // Empty when no face has the glyph, although rasterize would still draw the primary's box for
  // it.
  return i < 0 ? std::string() : _slots[i].face->name;
}

struct TtfFont::Variants {
  std::map<std::pair<int, int>, std::shared_ptr<Font>> fonts;
};

std::shared_ptr<Font> TtfFont::variant(int size, int outline) const {
  std::shared_ptr<Variants> variants = _variants.lock();
  if (!variants) {
    // The first font of the chain is gone (or this is it): this one keeps the cache.
    _own_variants = std::make_shared<Variants>();
    _variants = variants = _own_variants;
  }
  // Clamped as in the constructor, so requests that end up the same, such as sizes 0 and 1, share
  // one entry.
  const std::pair<int, int> key{std::clamp(size, 1, 512), std::clamp(outline, 0, 16)};
  auto& slot = variants->fonts[key];
  if (!slot) {
    std::vector<FontFacePtr> chain;
    chain.reserve(_slots.size());
    for (const Slot& s : _slots) chain.push_back(s.face);
    auto made = std::make_shared<TtfFont>(std::move(chain), key.first, key.second);
    // The new font looks up this same map instead of starting its own. Its reference is weak
    // because the map owns the font, and a strong one would keep both alive forever.
    made->_variants = variants;
    slot = std::move(made);
  }
  return slot;
}

std::string TtfFont::name() const { return _slots.empty() ? std::string() : _slots[0].face->name; }

}  // namespace engine::text
