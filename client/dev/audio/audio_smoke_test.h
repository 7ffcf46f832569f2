#pragma once
// A headless check of the sound set: the expected files exist, the
// ambiences loop forward to an end, the music streams open, and a handful
// of calls leave at least four voices playing. Prints its findings and ends
// with the number of faults (held to 255).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace client {
class AudioManager;
}
namespace client::debug {
class DevTools;
}

namespace client::dev {

inline constexpr const char* AUDIO_SMOKE_TOOL = "audio_smoke";
inline constexpr const char* AUDIO_SMOKE_SCRIPT = "scripts/audio/tools/audio_smoke_test";

// The sound keys that must resolve to a file (variants included).
const std::vector<std::string>& smoke_sound_keys();
// The ambiences that must loop: the biomes' beds, then the others, each
// once, without the "ambient/" folder.
std::vector<std::string> smoke_ambiences();
// The musics that must open, once each, without the "music/" folder.
std::vector<std::string> smoke_musics();
// One "FALTA …" or "LOOP ruim …" line per fault, in the order above.
std::vector<std::string> smoke_file_faults(AudioManager& manager);

class AudioSmokeTest : public engine::Node {
 public:
  static constexpr int CALLS_FRAME = 3, COUNT_FRAME = 30, RESULT_FRAME = 60;
  static constexpr int MIN_PLAYING = 4;
  struct Options {
    // Makes the manager when the tree has none (the game's own by default).
    std::function<std::unique_ptr<AudioManager>()> make_manager;
    std::function<void(int code)> finish;
  };
  explicit AudioSmokeTest(Options options);
  std::string_view get_class() const override { return "AudioSmokeTest"; }

  void _enter_tree() override;
  void _process(double delta) override;
  int failures() const { return _failures; }

 private:
  void _calls();
  void _count();
  Options _o;
  engine::Ref<AudioManager> _manager;
  int _frame = 0;
  int _failures = 0;
  bool _done = false;
};

void register_audio_smoke(debug::DevTools& tools);

}  // namespace client::dev
