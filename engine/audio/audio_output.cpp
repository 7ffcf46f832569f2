/*
 * Drives an AudioMixer either from an SDL device or, when there is none, from the game loop.
 * open_audio_output tries the device and falls back to the silent output, so the caller gets a
 * working output either way. With a device SDL calls render() on its own thread and pump() only
 * collects; the silent output does both in pump(). The mixer is held by reference and must outlive
 * the output.
 */
#include "engine/audio/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Longest stretch the silent output catches up in one frame (a stall must
// not turn into a burst of mixing).
constexpr double MAX_CATCH_UP_S = 0.25;

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput(AudioMixer& mixer, SDL_AudioDeviceID dev, std::string desc)
      : _mixer(mixer), _dev(dev), _desc(std::move(desc)) {
    // Must come before the device is unpaused: from the first callback on, only render() may take
    // commands from the queue.
    _mixer.set_threaded(true);
    SDL_PauseAudioDevice(_dev, 0);
  }
  ~SdlAudioOutput() override {
    // Closing comes first because it ends the callbacks; only then may the game side drain the
    // queue itself again.
    SDL_CloseAudioDevice(_dev);
    _mixer.set_threaded(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void pump(double) override { _mixer.collect(); }
  bool is_silent() const override { return false; }
  const std::string& description() const override { return _desc; }

  static void callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // SDL gives the length in bytes, and a stereo float frame takes 8: 4096 bytes are 512 frames.
    mixer->render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
  }

 private:
  AudioMixer& _mixer;
  SDL_AudioDeviceID _dev;
  std::string _desc;
};

}  // namespace

SilentAudioOutput::SilentAudioOutput(AudioMixer& mixer, std::string why)
    : _mixer(mixer), _why(std::move(why)), _scratch(static_cast<size_t>(AudioMixer::BLOCK) * 2) {}

void SilentAudioOutput::pump(double delta) {
  // Also turns away NaN, which would otherwise stay in _owed.
  if (!(delta > 0)) return;
  _owed += std::min(delta, MAX_CATCH_UP_S) * _mixer.rate();
  int frames = static_cast<int>(_owed);
  // The fraction is carried over: 484.8 frames owed mixes 484 and leaves 0.8, so playback time
  // does not drift.
  _owed -= frames;
  while (frames > 0) {
    int n = std::min(frames, AudioMixer::BLOCK);
    _mixer.render(_scratch.data(), n);
    frames -= n;
  }
  _mixer.collect();
}

std::unique_ptr<AudioOutput> open_audio_output(AudioMixer& mixer, bool headless) {
  if (headless) {
    log_line("[Audio] headless run: the mixer runs silent");
    return std::make_unique<SilentAudioOutput>(mixer, "silent (headless)");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_line(std::string("[Audio] no audio device (") + SDL_GetError() + "); the mixer runs silent");
    return std::make_unique<SilentAudioOutput>(mixer, "silent (no audio system)");
  }
  SDL_AudioSpec want{}, have{};
  want.freq = mixer.rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = &mixer;
  // No changes allowed: SDL converts to what the hardware takes.
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    log_line(std::string("[Audio] no audio device (") + SDL_GetError() + "); the mixer runs silent");
    // Balances the successful init above, as no output object exists to do it on destruction.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudioOutput>(mixer, "silent (no device)");
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string desc = std::string(driver ? driver : "?") + ", " + std::to_string(have.freq) + " Hz stereo";
  log_line("[Audio] device open: " + desc);
  return std::make_unique<SdlAudioOutput>(mixer, dev, desc);
}

}  // namespace engine
