#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class MappedFile;
}

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_face_t;

namespace engine::text {

enum class FontFormat { Unknown, TrueType, OpenType, Woff, Woff2, Collection };

// Decided by the file's first bytes, never by its name: the fetched web
// fonts are WOFF2 even where the asset path says ".ttf".
FontFormat sniff_font_format(std::string_view bytes);
const char* font_format_name(FontFormat format);

// The process's FreeType library (made on first use, kept to the end).
FT_LibraryRec_* freetype_library();

// One font file: its bytes and its one decoded face. FreeType reads the face
// straight from these bytes, and every size of every font drawn from the
// file shares the decoded face and its HarfBuzz tables, so a label at a new
// size costs a size object, never another decode. A face on disk is mapped
// only when first decoded, so a fallback no text reaches costs nothing.
// UI thread only.
class FontFace {
 public:
  FontFace(std::string name, std::string bytes);
  // The file at `path` (its format sniffed now from its first bytes); null
  // when it is missing, unreadable or over `max_bytes`. Named `name` when
  // given (a decoded twin stands for the face it was decoded from).
  static std::shared_ptr<FontFace> on_disk(const std::string& path, size_t max_bytes, std::string name = {});
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& name() const { return _name; }  // the path it was asked by
  // A face on disk is mapped by the first call (empty when that fails).
  std::string_view bytes() const;
  FontFormat format() const { return _format; }
  // Are the bytes held (always for a face in memory; a face on disk once
  // something asked for them)?
  bool is_loaded() const { return !_on_disk || _file != nullptr; }
  // Unique for the life of the process: part of the glyph atlas key.
  uint32_t uid() const { return _uid; }

  // Decoded on the first call; null (and one log line) when FreeType cannot
  // read the bytes.
  FT_FaceRec_* ft() const;
  // HarfBuzz's view of the same face (its tables come through FreeType, so
  // WOFF2 works); null when ft() is.
  hb_face_t* hb() const;

  // Faces decoded so far by the whole process.
  static uint64_t decode_count();

 private:
  FontFace(std::string name, std::string path, FontFormat format, size_t max_bytes);

  std::string _name;
  std::string _path;  // a face on disk
  std::string _bytes;  // a face in memory
  bool _on_disk = false;
  size_t _max_bytes = 0;
  mutable std::shared_ptr<const MappedFile> _file;  // a face on disk, once mapped
  FontFormat _format;
  uint32_t _uid;
  mutable FT_FaceRec_* _ft = nullptr;
  mutable hb_face_t* _hb = nullptr;
  mutable bool _tried = false;
  mutable bool _tried_file = false;
};
using FontFacePtr = std::shared_ptr<const FontFace>;

}  // namespace engine::text
