#include "engine/render/glyph_rasterizer.h"

namespace engine {

namespace {
GlyphRasterizer* g_default = nullptr;
}

void set_default_glyph_rasterizer(GlyphRasterizer* rasterizer) { g_default = rasterizer; }
GlyphRasterizer* default_glyph_rasterizer() { return g_default; }

}  // namespace engine
