/*
 * Recognises font formats and wraps one font file as a face that is opened only when needed.
 * Asking for ft or hb pulls in bytes, which maps a disk file on first use, and FreeType and
 * HarfBuzz then work on that same memory. Each step is tried once and its result kept, failure
 * included. The lazy state is mutable and unlocked, so calls must stay on one thread.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/mapped_file.h"

namespace engine::text {

namespace {
std::atomic<uint32_t> g_next_face_uid{1};
uint64_t g_decoded = 0;
}  // namespace

FontFormat sniff_font_format(std::string_view b) {
  // Input this short is refused before its tag is looked at.
  if (b.size() < 12) return FontFormat::Unknown;
  const std::string_view tag = b.substr(0, 4);
  if (tag == "wOF2") return FontFormat::Woff2;
  if (tag == "wOFF") return FontFormat::Woff;
  if (tag == "OTTO") return FontFormat::OpenType;
  if (tag == "ttcf") return FontFormat::Collection;
  // The length is given because the literal starts with a zero byte, which would otherwise end the
  // view at once and leave it empty.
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

// A failed start is remembered as null and not tried again, so callers must check the result.
FT_LibraryRec_* freetype_library() {
  // Never freed: faces may outlive any other static owner at exit.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      log_error("[Font] FreeType failed to start");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

// The format is sniffed from the member, since the parameter has been moved from by then. This
// relies on _bytes being declared before _format.
FontFace::FontFace(std::string name, std::string bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)), _format(sniff_font_format(_bytes)),
      _uid(g_next_face_uid.fetch_add(1)) {}

FontFace::FontFace(std::string name, std::string path, FontFormat format, size_t max_bytes)
    : _name(std::move(name)), _path(std::move(path)), _on_disk(true), _max_bytes(max_bytes), _format(format),
      _uid(g_next_face_uid.fetch_add(1)) {}

std::shared_ptr<FontFace> FontFace::on_disk(const std::string& path, size_t max_bytes, std::string name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > max_bytes) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  char head[16] = {};
  in.read(head, sizeof head);
  const auto got = in.gcount();
  if (got <= 0) return nullptr;
  if (name.empty()) name = path;
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<FontFace>(
      new FontFace(std::move(name), path, sniff_font_format(std::string_view(head, size_t(got))), max_bytes));
}

std::string_view FontFace::bytes() const {
  if (!_on_disk) return _bytes;
  if (!_file && !_tried_file) {
    // Set before the attempt, so a file that cannot be mapped is not opened again on each call.
    _tried_file = true;
    _file = MappedFile::open(_path, _max_bytes);
  }
  return _file ? _file->bytes() : std::string_view();
}

FontFace::~FontFace() {
  // The HarfBuzz face holds a reference to the FreeType face, so it goes first. Both go before the
  // members that own the bytes they read.
  if (_hb) hb_face_destroy(_hb);
  if (_ft) FT_Done_Face(_ft);
}

FT_FaceRec_* FontFace::ft() const {
  if (_tried) return _ft;
  _tried = true;
  FT_Library lib = freetype_library();
  if (!lib || _format == FontFormat::Unknown) return nullptr;
  const std::string_view b = bytes();
  if (b.empty()) {
    log_warning_once("text.open." + _name, fmt::format("[Font] cannot read the font {}", _on_disk ? _path : _name));
    return nullptr;
  }
  FT_Face face = nullptr;
  // FreeType does not copy this memory, so _bytes or _file must live unchanged as long as the
  // face. Index 0 picks the first face of a collection.
  const FT_Error err = FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(b.data()),
                                          static_cast<FT_Long>(b.size()), 0, &face);
  if (err != 0 || !face) {
    log_warning_once("text.open." + _name, fmt::format("[Font] cannot read the font {} (FreeType error {})", _on_disk ? _path : _name, err));
    return nullptr;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  ++g_decoded;
  _ft = face;
  // Takes its own reference to the FreeType face, which the destructor gives back through
  // hb_face_destroy.
  _hb = hb_ft_face_create_referenced(face);
  return _ft;
}

// Goes through ft first, because that call is what creates _hb.
hb_face_t* FontFace::hb() const { return ft() ? _hb : nullptr; }

uint64_t FontFace::decode_count() { return g_decoded; }

}  // namespace engine::text
