#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

// A font as the renderer sees it: opaque, owned by the text module. Any
// shared_ptr converts to it; the rasterizer casts it back.
using FontHandle = std::shared_ptr<const void>;

// One glyph image to draw.
struct GlyphQuad {
  Texture* texture = nullptr;  // an atlas page of the text module (alive while the font is)
  Rect2 src;                   // pixels inside `texture`
  Rect2 dst;                   // pixels, relative to the pen start on the baseline (y down)
  bool outline = false;        // outline layer: drawn before the fill, in the outline colour
  bool colored = false;        // colour glyph (emoji): keeps its colours, takes only alpha and modulate
};

// Turns text into glyph quads. The text module implements it: it shapes the
// string, rasterises missing glyphs into its atlas pages (made with
// TextureAtlas / Texture::update, uploaded by the renderer when drawn) and
// lists the quads. Outline quads come first. Called once per text command
// each time batches are built, so it must be cheap for cached glyphs.
class GlyphRasterizer {
 public:
  GlyphRasterizer();
  virtual ~GlyphRasterizer() = default;
  // Unique in the process: which rasterizer made a list of quads kept for
  // later frames (a new one at the same address is not the same).
  uint64_t serial() const { return _serial; }
  // Appends to `out`; false (and nothing drawn) when the font cannot serve.
  virtual bool build_quads(const FontHandle& font, int size, int outline_size, std::string_view text,
                           std::vector<GlyphQuad>& out) = 0;

 protected:
  // Quads kept from before are stale (a page moved to a new texture): a new
  // serial makes every holder build its quads again.
  void renew_serial();

 private:
  uint64_t _serial;
};

// The rasterizer used when a batch builder has none of its own (the text
// module installs one at start-up). Null means text draws nothing.
void set_default_glyph_rasterizer(GlyphRasterizer* rasterizer);
GlyphRasterizer* default_glyph_rasterizer();

}  // namespace engine
