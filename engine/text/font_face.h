#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine::text {

enum class FontFormat { Unknown, TrueType, OpenType, Woff, Woff2, Collection };

// Decided by the file's first bytes, never by its name: the fetched web
// fonts are WOFF2 even where the asset path says ".ttf".
FontFormat sniff_font_format(std::string_view bytes);
const char* font_format_name(FontFormat format);

// The bytes of one font file. SDL_ttf reads the face lazily from memory, so
// the bytes live as long as any font opened from them (shared ownership).
struct FontFace {
  std::string name;  // the path it was asked by
  std::string bytes;
  FontFormat format = FontFormat::Unknown;
};
using FontFacePtr = std::shared_ptr<const FontFace>;

}  // namespace engine::text
