/*
 * Finds font files, keeps one face per path and one font per path, size and outline, and falls
 * back step by step when a file cannot be used. A request goes from get to load_face, which tries
 * the face cache, then a decoded twin on disk, then the reader hook. The faces found form a chain,
 * followed by the system faces, from which a ShapedFont is made. Failed lookups are cached as null
 * until clear drops them, so a missing file is not read again for each new size.
 */
#include "engine/text/font_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/text/test_font.h"
#include "engine/text/shaped_font.h"

namespace engine::text {

namespace {

constexpr size_t MAX_FONT_BYTES = 64u * 1024u * 1024u;

std::optional<std::string> read_disk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto len = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned size.
  if (len < 0 || static_cast<size_t>(len) > MAX_FONT_BYTES) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<size_t>(len), '\0');
  if (!in.read(bytes.data(), len)) return std::nullopt;
  return bytes;
}

std::optional<std::string> on_disk_as_is(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes an inaccessible path count as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

}  // namespace

const std::vector<std::string>& FontCache::default_fallback_paths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
      "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
  };
  return paths;
}

FontCache::FontCache() : _reader(read_disk), _locate(on_disk_as_is), _fallback_paths(default_fallback_paths()) {}
FontCache::~FontCache() = default;

// An empty function brings back the disk reader. Cached faces are kept, and paths that failed
// under the old reader stay failed until clear.
void FontCache::set_file_reader(FileReader reader) { _reader = reader ? std::move(reader) : FileReader(read_disk); }

void FontCache::set_disk_locator(DiskLocator locator) {
  _locate = locator ? std::move(locator) : DiskLocator(on_disk_as_is);
}

void FontCache::set_fallback_paths(std::vector<std::string> disk_paths) {
  _fallback_paths = std::move(disk_paths);
  // Cached fonts were built with the old chain, so they must be made anew. The faces can stay, as
  // they are keyed by path.
  _fonts.clear();
}

void FontCache::add_face(const std::string& name, std::string bytes) {
  auto face = std::make_shared<FontFace>(name, std::move(bytes));
  if (face->format() == FontFormat::Unknown) {
    log_warning(fmt::format("[FontCache] {} is not a font (TTF, OTF, WOFF or WOFF2)", name));
    // The null entry makes load_face give up on this name without asking the reader, so get goes
    // on with the system faces.
    _faces[name] = nullptr;
  } else {
    _faces[name] = std::move(face);
  }
  // Fonts already made from an older face under this name are stale.
  std::erase_if(_fonts, [&](const auto& kv) { return std::get<0>(kv.first) == name; });
}

std::string FontCache::companion_path(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot counts only after the last slash: "a.b/C" has no extension and gives
  // "a.b/C.latin-ext.woff2", not a name cut inside the folder.
  const std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
  return stem + ".latin-ext.woff2";
}

std::string FontCache::decoded_path(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
  return stem + ".plain.ttf";
}

FontFacePtr FontCache::decoded_twin(const std::string& path) {
  namespace fs = std::filesystem;
  const std::optional<std::string> face = _locate(path);
  if (!face) return nullptr;  // in a pack (or missing): a twin could not be its match
  const std::optional<std::string> twin = _locate(decoded_path(path));
  if (!twin) return nullptr;
  // A twin left from an older face, or from another folder (a newer patch
  // over the set-up's fonts), would draw other glyphs.
  std::error_code ec, ec2;
  if (fs::path(*twin).parent_path() != fs::path(*face).parent_path()) return nullptr;
  // The error codes are tested after both times have been read, and a failure on either side gives
  // up the twin. Equal times are accepted.
  if (fs::last_write_time(*twin, ec) < fs::last_write_time(*face, ec2) || ec || ec2) return nullptr;
  // Carries the name of the face it stands for, so logs show the path that was asked for.
  std::shared_ptr<FontFace> f = FontFace::on_disk(*twin, MAX_FONT_BYTES, path);
  if (!f || (f->format() != FontFormat::TrueType && f->format() != FontFormat::OpenType)) {
    log_warning_once("text.twin." + path, fmt::format("[FontCache] {} is no plain font; reading {}", *twin, path));
    return nullptr;
  }
  return f;
}

// Results are cached under the path alone, whichever way they were loaded. `quiet` silences only
// the warning for a missing file; a file in an unknown format is still reported.
FontFacePtr FontCache::load_face(const std::string& path, bool quiet, bool from_disk) {
  if (auto it = _faces.find(path); it != _faces.end()) return it->second;
  FontFacePtr result;
  if (!from_disk) {
    if (FontFacePtr twin = decoded_twin(path)) return _faces[path] = std::move(twin);
  }
  if (from_disk) {
    // Mapped when the chain first needs one of its glyphs, not now.
    std::shared_ptr<FontFace> face = FontFace::on_disk(path, MAX_FONT_BYTES);
    if (!face) {
      if (!quiet) log_warning_once("text.face." + path, fmt::format("[FontCache] missing font: {}", path));
    } else if (face->format() == FontFormat::Unknown) {
      log_warning_once("text.face." + path, fmt::format("[FontCache] {} is not a known font", path));
    } else {
      result = std::move(face);
    }
    _faces[path] = result;
    return result;
  }
  std::optional<std::string> bytes = _reader(path);
  if (!bytes) {
    if (!quiet) log_warning_once("text.face." + path, fmt::format("[FontCache] missing font: {}", path));
  } else if (const FontFormat format = sniff_font_format(*bytes); format == FontFormat::Unknown) {
    log_warning_once("text.face." + path, fmt::format("[FontCache] {} is not a known font", path));
  } else {
    result = std::make_shared<FontFace>(path, std::move(*bytes));
  }
  _faces[path] = result;
  return result;
}

// Cheap to call for every new font, since load_face keeps each face, and each failure, after the
// first try.
std::vector<FontFacePtr> FontCache::system_chain() {
  std::vector<FontFacePtr> chain;
  for (const std::string& p : _fallback_paths)
    if (FontFacePtr f = load_face(p, true, true)) chain.push_back(std::move(f));
  return chain;
}

bool FontCache::has_face(const std::string& path) { return load_face(path, true, false) != nullptr; }

std::shared_ptr<Font> FontCache::get(const std::string& path, int size, int outline) {
  // Clamped before the key is made, so sizes 0 and 1 share one entry instead of making two equal
  // fonts.
  size = std::clamp(size, 1, 512);
  outline = std::clamp(outline, 0, 16);
  const auto key = std::make_tuple(path, size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

  std::vector<FontFacePtr> chain;
  if (FontFacePtr primary = load_face(path, false, false)) {
    // The companion is looked up only beside a primary face that loaded, and quietly, because
    // having none is normal.
    chain.push_back(std::move(primary));
    if (FontFacePtr ext = load_face(companion_path(path), true, false)) chain.push_back(std::move(ext));
  }
  // Must be taken before the system faces join the chain. It tells a face that was found but could
  // not be opened from one that was not found at all.
  const bool own_face = !chain.empty();
  for (FontFacePtr& f : system_chain()) chain.push_back(std::move(f));

  std::shared_ptr<Font> font;
  if (!chain.empty()) {
    if (auto shaped = ShapedFont::make(std::move(chain), size, outline)) font = std::move(shaped);
  }
  if (!font && own_face) {
    log_warning_once("text.bad." + path, fmt::format("[FontCache] could not open {}; using the system font", path));
    // The fallback is stored under this key as well, so the next request does not try the broken
    // face again.
    return _fonts[key] = fallback(size, outline);
  }
  if (!font) {
    log_warning_once("text.nofonts", "[FontCache] no readable font; using the test font");
    font = std::make_shared<TestFont>(size, outline);
  }
  _fonts[key] = font;
  return font;
}

std::shared_ptr<Font> FontCache::fallback(int size, int outline) {
  size = std::clamp(size, 1, 512);
  outline = std::clamp(outline, 0, 16);
  // The leading control byte keeps this entry apart from ordinary font paths in the same map.
  const auto key = std::make_tuple(std::string("\x01system"), size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  std::shared_ptr<Font> font;
  // Holds system faces only, so a font file that has just failed in get cannot spoil this chain
  // too.
  std::vector<FontFacePtr> chain = system_chain();
  if (!chain.empty()) {
    if (auto shaped = ShapedFont::make(std::move(chain), size, outline)) font = std::move(shaped);
  }
  if (!font) {
    log_warning_once("text.nofonts", "[FontCache] no readable font; using the test font");
    font = std::make_shared<TestFont>(size, outline);
  }
  _fonts[key] = font;
  return font;
}

// The fonts go as well because some may have been built while a face was missing. Callers that
// still hold a font keep it alive through their shared pointer.
void FontCache::clear() {
  _fonts.clear();
  // A face that was missing may be there now (a pack mounted since); the
  // faces that were read stay.
  for (auto it = _faces.begin(); it != _faces.end();) it = it->second ? std::next(it) : _faces.erase(it);
}

FontCache& font_cache() {
  static FontCache cache;
  return cache;
}

}  // namespace engine::text
