#pragma once
// Where sound files come from: the data folder, or a test's own bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_stream.h"

namespace client::audio {

class SoundFiles {
 public:
  virtual ~SoundFiles() = default;
  virtual bool exists(std::string_view path) const = 0;
  virtual std::optional<std::string> read(std::string_view path) const = 0;
  // The file to be read by ranges as it plays; null when it is missing.
  // Files kept in memory are served from a whole read.
  virtual std::unique_ptr<engine::AudioSource> open(std::string_view path) const {
    auto bytes = read(path);
    return bytes ? engine::memory_audio_source(std::make_shared<const std::string>(std::move(*bytes))) : nullptr;
  }
};

// The game's read-only data (the virtual file system).
std::unique_ptr<SoundFiles> make_data_sound_files();

}  // namespace client::audio
