#include "engine/text/font_face.h"

namespace engine::text {

FontFormat sniff_font_format(std::string_view b) {
  if (b.size() < 12) return FontFormat::Unknown;
  const std::string_view tag = b.substr(0, 4);
  if (tag == "wOF2") return FontFormat::Woff2;
  if (tag == "wOFF") return FontFormat::Woff;
  if (tag == "OTTO") return FontFormat::OpenType;
  if (tag == "ttcf") return FontFormat::Collection;
  if (tag == std::string_view("\x00\x01\x00\x00", 4) || tag == "true") return FontFormat::TrueType;
  return FontFormat::Unknown;
}

const char* font_format_name(FontFormat format) {
  switch (format) {
    case FontFormat::TrueType: return "TrueType";
    case FontFormat::OpenType: return "OpenType";
    case FontFormat::Woff: return "WOFF";
    case FontFormat::Woff2: return "WOFF2";
    case FontFormat::Collection: return "TrueType collection";
    case FontFormat::Unknown: break;
  }
  return "unknown";
}

}  // namespace engine::text
