#pragma once
// Where sound files come from: the data folder, or a test's own bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace client::audio {

class SoundFiles {
 public:
  virtual ~SoundFiles() = default;
  virtual bool exists(std::string_view path) const = 0;
  virtual std::optional<std::string> read(std::string_view path) const = 0;
};

// The game's read-only data (the virtual file system).
std::unique_ptr<SoundFiles> make_data_sound_files();

}  // namespace client::audio
