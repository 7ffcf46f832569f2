#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_face.h"

namespace engine::text {

// Fonts by (file, size, outline), each made once. Files are read through a
// reader hook (the virtual file system in the client; the disk by default).
// Every font falls back per code point to the system faces (DejaVu Sans,
// then a symbol face, then colour emoji), each mapped from disk only when a
// chain first needs a glyph it may hold. A missing or unreadable file gives
// a font drawn by DejaVu Sans, or by the test font when even that is absent,
// and one log line.
class FontCache {
 public:
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
  // The loose disk file behind a font path, if there is one.
  using DiskLocator = std::function<std::optional<std::string>(const std::string& path)>;

  // Debian's paths: fonts-dejavu-core, fonts-symbola, fonts-noto-color-emoji.
  static const std::vector<std::string>& default_fallback_paths();

  FontCache();
  ~FontCache();

  void set_file_reader(FileReader reader);
  // Where decoded twins are looked for (by default the path itself on disk).
  void set_disk_locator(DiskLocator locator);
  // Disk paths tried in order after a font's own faces; missing ones are skipped.
  void set_fallback_paths(std::vector<std::string> disk_paths);
  // A face held in memory under `name`, found by get(name, ...).
  void add_face(const std::string& name, std::string bytes);

  // Never null.
  std::shared_ptr<Font> get(const std::string& path, int size, int outline = 0);
  // The platform fallback font (DejaVu Sans, else the test font). Never null.
  std::shared_ptr<Font> fallback(int size, int outline = 0);
  // True when `path` was found and opened (not replaced by a fallback).
  bool has_face(const std::string& path);

  size_t font_count() const { return _fonts.size(); }
  void clear();  // forget fonts and failed face lookups (faces read stay)

  // The file that widens a fetched face to latin-ext: "a/B.ttf" -> "a/B.latin-ext.woff2".
  static std::string companion_path(const std::string& path);
  // The face's twin decoded once to plain TrueType by the font set-up:
  // "a/B.ttf" -> "a/B.plain.ttf". Mapped instead of the face when it lies
  // beside it and is not older, so no WOFF2 is decoded at start.
  static std::string decoded_path(const std::string& path);

 private:
  FontFacePtr load_face(const std::string& path, bool quiet, bool from_disk);
  std::vector<FontFacePtr> system_chain();
  FontFacePtr decoded_twin(const std::string& path);

  FileReader _reader;
  DiskLocator _locate;
  std::vector<std::string> _fallback_paths;
  std::map<std::string, FontFacePtr> _faces;  // null = tried and failed
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<Font>> _fonts;
};

// The program's font cache (the app points its reader at the file system).
FontCache& font_cache();

}  // namespace engine::text
