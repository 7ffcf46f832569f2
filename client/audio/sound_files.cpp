/*
 * Reads sounds from the engine's virtual file system: existence checks and whole reads go straight
 * to vfs, and playback gets a file source.
 */
#include "client/audio/sound_files.h"

#include "engine/io/vfs.h"

namespace client::audio {
namespace {
class DataSoundFiles final : public SoundFiles {
 public:
  bool exists(std::string_view path) const override { return engine::vfs::exists(path); }
  std::optional<std::string> read(std::string_view path) const override { return engine::vfs::read(path); }
  // Replaces the base class's version, which first reads the whole file into memory.
  std::unique_ptr<engine::AudioSource> open(std::string_view path) const override {
    return engine::FileAudioSource::open(std::string(path));
  }
};
}  // namespace

std::unique_ptr<SoundFiles> make_data_sound_files() { return std::make_unique<DataSoundFiles>(); }

}  // namespace client::audio
