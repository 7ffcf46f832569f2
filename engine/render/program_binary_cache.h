#pragma once
// Linked GL programs kept on disk between runs, where the driver hands out
// program binaries: a run's first shader compile pays for starting the
// GLSL compiler (several milliseconds on software GL), loading a binary
// does not. An entry is keyed by the driver and the program's sources, so
// a new driver or a changed shader never meets an old binary; a file that
// is cut short, foreign or damaged reads as no entry, and the caller
// compiles (and stores again).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ProgramBinaryCache {
 public:
  struct Binary {
    uint32_t format = 0;  // the driver's binary format enum
    std::string bytes;
  };

  // Off while `folder` is empty.
  explicit ProgramBinaryCache(std::string folder = {}) : _folder(std::move(folder)) {}
  void set_folder(std::string folder) { _folder = std::move(folder); }
  const std::string& folder() const { return _folder; }
  bool enabled() const { return !_folder.empty(); }
  // What identifies the driver (vendor, renderer, version strings).
  void set_driver(std::string driver) { _driver = std::move(driver); }

  // The binary stored for these sources under this driver, if any.
  std::optional<Binary> load(std::string_view vertex, std::string_view fragment) const;
  // Writes (or replaces) the entry; false when it could not be written.
  bool store(std::string_view vertex, std::string_view fragment, const Binary& binary) const;
  // Drops an entry the driver refused.
  void forget(std::string_view vertex, std::string_view fragment) const;

  uint64_t key(std::string_view vertex, std::string_view fragment) const;
  std::string entry_path(uint64_t key) const;
  // An entry's file text, and its reading back: nullopt unless it is whole
  // and made for `key`.
  static std::string encode(uint64_t key, const Binary& binary);
  static std::optional<Binary> decode(std::string_view file, uint64_t key);

 private:
  std::string _folder, _driver;
};

}  // namespace engine
