#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_stream.h"

namespace engine {

// Our own mixer: voices into buses, buses through their effects into their
// send targets, Master to the output, as float stereo.
//
// Two sides. Game code (one thread, the main one) calls everything below
// but render(); render() (the audio device's thread, or the main thread for
// the silent device and offline rendering) only mixes. Game calls become
// commands in a fixed lock-free queue that render() applies before each
// block, so the mixing side never touches a game object and game code never
// waits for the device. What game code reads back (playing, position) comes
// from the mixing side through atomics, with the effect of calls the
// mixing side has not seen yet already taken into account.
//
// Levels are in dB (0 dB = unity); every gain glides to a new value over
// GAIN_GLIDE_MS so a change never clicks.
class AudioMixer {
 public:
  static constexpr int DEFAULT_RATE = 48000;
  static constexpr int MAX_BUSES = 32;
  static constexpr int MAX_EFFECTS = 8;  // per bus
  static constexpr int MAX_VOICES = 256;
  static constexpr int BLOCK = 256;      // frames mixed at a time
  static constexpr float GAIN_GLIDE_MS = 5.0f;
  static constexpr float SILENT_DB = -80.0f;  // at or below: silence

  explicit AudioMixer(int rate = DEFAULT_RATE);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The program's mixer (what the audio device plays).
  static AudioMixer& shared();
  int rate() const { return _rate; }

  // ---- buses (bus 0 is "Master" and always exists)
  // The index of the new bus (at the end); an existing name gives its
  // index; -1 when full.
  int add_bus(std::string_view name);
  int get_bus_count() const { return static_cast<int>(_buses.size()); }
  int get_bus_index(std::string_view name) const;  // -1: none
  const std::string& get_bus_name(int bus) const;
  // Where the bus's output goes; a missing name (or a loop) goes to Master.
  void set_bus_send(int bus, std::string_view target);
  const std::string& get_bus_send(int bus) const;
  void set_bus_volume_db(int bus, float db);
  float get_bus_volume_db(int bus) const;
  void set_bus_mute(int bus, bool mute);
  bool is_bus_mute(int bus) const;
  // The effect joins the end of the bus's chain; false when the chain is
  // full or the effect already sits on a bus.
  bool add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect);
  int get_bus_effect_count(int bus) const;
  // Null out of range: "the first effect of bus X" is get_bus_effect(X, 0).
  std::shared_ptr<AudioEffect> get_bus_effect(int bus, int index) const;

  // ---- voices (ids are slots; -1 when all are taken)
  int create_voice();
  void free_voice(int voice);
  // Starts `stream` from `from_seconds` (clamped into the stream). A null
  // stream stops the voice. A streamed stream gets a decoder of its own
  // here, so two voices may play one piece at different places.
  void voice_play(int voice, std::shared_ptr<const AudioStream> stream, double from_seconds = 0);
  void voice_stop(int voice);
  // The bus by name; a bus that does not exist (yet) leaves the voice
  // silent but still advancing.
  void voice_set_bus(int voice, std::string_view bus);
  void voice_set_volume_db(int voice, float db);
  // Playback speed (2 = an octave up, twice as fast); clamped to 0.01..16.
  void voice_set_pitch(int voice, float pitch);
  // Left and right gains on top of the volume (positional voices).
  void voice_set_pan_gains(int voice, float left, float right);
  bool voice_is_playing(int voice) const;
  // Seconds into the stream.
  double voice_position(int voice) const;
  std::shared_ptr<const AudioStream> voice_stream(int voice) const;
  int playing_voice_count() const;

  // ---- the mixing side
  // Mixes `frames` frames of stereo into `out` (interleaved L R), applying
  // the queued commands first. With the same calls in the same order the
  // output is the same, bit for bit.
  void render(float* out, int frames);
  // Set by a device that calls render() on its own thread: a full command
  // queue then waits for it instead of being applied on the spot.
  void set_threaded(bool on);
  // Frees streams the mixing side no longer reads, and reports once each
  // streamed piece that stopped decoding (main thread).
  void collect();
  // Commands dropped because the queue stayed full (the device stalled).
  uint64_t dropped_commands() const { return _dropped.load(); }

 private:
  struct Command;
  struct Ring;
  struct MixState;
  void _post(const Command& c);
  void _post_effect(const AudioEffect& e);
  void _post_layout();
  void _apply(const Command& c);
  void _mix_voice(int voice, int frames);
  void _run_effects(int bus, int frames);
  void _retire(std::shared_ptr<const AudioStream> s, std::shared_ptr<AudioStreamDecoder> d = nullptr);
  bool _voice_ok(int v) const;
  friend class AudioEffect;

  struct BusInfo {
    std::string name;
    std::string send = "Master";
    float volume_db = 0;
    bool mute = false;
    std::vector<std::shared_ptr<AudioEffect>> effects;
  };
  struct VoiceInfo {
    bool used = false;
    std::shared_ptr<const AudioStream> stream;
    std::shared_ptr<AudioStreamDecoder> decoder;  // a streamed stream's reading
    std::string bus = "Master";
    float volume_db = 0;
    float pitch = 1;
    float pan_l = 1, pan_r = 1;
    bool expect_playing = false;  // as asked, until the mixing side catches up
    double start_offset = 0;
    uint32_t issued = 0;          // play and stop calls made
  };
  struct VoiceStatus {
    std::atomic<uint32_t> applied{0};
    std::atomic<bool> playing{false};
    std::atomic<double> position{0};  // frames of the stream
  };

  int _rate;
  std::vector<BusInfo> _buses;
  std::array<VoiceInfo, MAX_VOICES> _voices;
  std::unique_ptr<std::array<VoiceStatus, MAX_VOICES>> _status;
  std::unique_ptr<Ring> _ring;
  std::unique_ptr<MixState> _mix;
  uint64_t _serial = 0;  // commands posted
  std::atomic<uint64_t> _applied_serial{0};
  std::atomic<uint64_t> _dropped{0};
  struct Retired {
    uint64_t serial;
    std::shared_ptr<const AudioStream> stream;
    std::shared_ptr<AudioStreamDecoder> decoder;
  };
  std::vector<Retired> _retired;
};

// Decibels to a linear gain; at or below SILENT_DB gives 0.
float db_to_linear(float db);
float linear_to_db(float linear);

}  // namespace engine
