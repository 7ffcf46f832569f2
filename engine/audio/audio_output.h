#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// Where the mixer's sound goes: the platform edge. The SDL device pulls the
// mixer from its own thread; the silent output, used when no device opens
// and in headless runs, mixes on the main thread at the pace of the frames
// and throws the sound away, so voices still advance, end and report
// playing exactly as with a device.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Once a frame on the main thread, with the frame's length.
  virtual void pump(double delta) = 0;
  virtual bool is_silent() const = 0;
  virtual const std::string& description() const = 0;
};

class SilentAudioOutput final : public AudioOutput {
 public:
  explicit SilentAudioOutput(AudioMixer& mixer, std::string why = "silent");
  void pump(double delta) override;
  bool is_silent() const override { return true; }
  const std::string& description() const override { return _why; }

 private:
  AudioMixer& _mixer;
  std::string _why;
  double _owed = 0;  // frames not mixed yet
  std::vector<float> _scratch;
};

// The SDL device in float stereo at the mixer's rate when it opens (one log
// line either way); otherwise the silent output. `headless` never tries.
std::unique_ptr<AudioOutput> open_audio_output(AudioMixer& mixer, bool headless);

}  // namespace engine
