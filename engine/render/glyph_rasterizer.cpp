/*
 * Hands out serials, starting at 1, from one atomic counter shared by all rasterizers, and keeps
 * the default rasterizer as a plain, unowned pointer.
 */
#include "engine/render/glyph_rasterizer.h"

#include <atomic>

namespace engine {

namespace {
GlyphRasterizer* g_default = nullptr;
std::atomic<uint64_t> g_serial{0};
}  // namespace

GlyphRasterizer::GlyphRasterizer() : _serial(++g_serial) {}

void GlyphRasterizer::renew_serial() { _serial = ++g_serial; }

void set_default_glyph_rasterizer(GlyphRasterizer* rasterizer) { g_default = rasterizer; }
GlyphRasterizer* default_glyph_rasterizer() { return g_default; }

}  // namespace engine
