#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/node_2d.h"

namespace engine {

class SceneTree;

// The mixer players use: AudioMixer::shared() unless a test points them
// elsewhere (set before the players are made).
AudioMixer& audio_mixer();
void set_audio_mixer(AudioMixer* mixer);  // null: back to the shared one

// Left and right gains of a positional voice heard at `listener`:
//   d           = distance from the listener to the source
//   attenuation = (1 - d / max_distance) ^ exponent, 0 from max_distance on
//                 (1 at the listener, 0 at the maximum distance)
//   pan         = clamp((source.x - listener.x) / max_distance, -1, 1) × pan_strength
//   left        = attenuation × min(1, 1 - pan)
//   right       = attenuation × min(1, 1 + pan)
// so a source at the listener plays at full level in both ears and one at
// max_distance to the right keeps (1 - pan_strength) in the left ear.
struct PanGains {
  float left = 1, right = 1;
};
PanGains positional_gains(Vector2 source, Vector2 listener, float max_distance, float exponent, float pan_strength);
// The listener: the current camera's screen centre (false without one).
bool audio_listener(SceneTree& tree, Vector2& out);

// What a player node does, on top of a Node or a Node2D: one mixer voice,
// made on the first play and freed with the node. Leaving the tree stops it.
template <class Base>
class AudioPlayerBase : public Base {
 public:
  explicit AudioPlayerBase(std::string name = {}) : Base(std::move(name)), _mixer(&audio_mixer()) {}
  ~AudioPlayerBase() override { _mixer->free_voice(_voice); }

  void set_stream(std::shared_ptr<const AudioStream> s) {
    if (s == _stream) return;
    stop();
    _stream = std::move(s);
  }
  const std::shared_ptr<const AudioStream>& get_stream() const { return _stream; }
  void set_bus(std::string bus) {
    _bus = std::move(bus);
    if (_voice >= 0) _mixer->voice_set_bus(_voice, _bus);
  }
  const std::string& get_bus() const { return _bus; }
  // Tweenable: tween_property(get, set, ...).
  void set_volume_db(float db) {
    _volume_db = db;
    if (_voice >= 0) _mixer->voice_set_volume_db(_voice, db);
  }
  float get_volume_db() const { return _volume_db; }
  void set_pitch_scale(float p) {
    _pitch = p;
    if (_voice >= 0) _mixer->voice_set_pitch(_voice, p);
  }
  float get_pitch_scale() const { return _pitch; }

  // From `from_seconds` into the stream; nothing without a stream.
  void play(double from_seconds = 0) {
    if (!_stream || !_ensure_voice()) return;
    _before_play();
    _start_ms = clock().ticks_msec();
    _mixer->voice_play(_voice, _stream, from_seconds);
  }
  void stop() {
    if (_voice >= 0) _mixer->voice_stop(_voice);
  }
  bool is_playing() const { return _voice >= 0 && _mixer->voice_is_playing(_voice); }
  double get_playback_position() const { return _voice >= 0 ? _mixer->voice_position(_voice) : 0; }
  // Clock milliseconds of the last play().
  uint64_t get_start_time_ms() const { return _start_ms; }
  int voice() const { return _voice; }

 protected:
  bool _ensure_voice() {
    if (_voice < 0) {
      _voice = _mixer->create_voice();
      if (_voice < 0) return false;
      _mixer->voice_set_bus(_voice, _bus);
      _mixer->voice_set_volume_db(_voice, _volume_db);
      _mixer->voice_set_pitch(_voice, _pitch);
    }
    return true;
  }
  virtual void _before_play() {}
  AudioMixer* _mixer;
  int _voice = -1;

 private:
  void _internal_exit() override { stop(); }

  std::shared_ptr<const AudioStream> _stream;
  std::string _bus = "Master";
  float _volume_db = 0;
  float _pitch = 1;
  uint64_t _start_ms = 0;
};

// A voice with no place: interface sounds, music, beds.
class AudioPlayer : public AudioPlayerBase<Node> {
 public:
  explicit AudioPlayer(std::string name = {}) : AudioPlayerBase<Node>(std::move(name)) {}
  std::string_view get_class() const override { return "AudioPlayer"; }
};

// A voice at its node's global position, so it follows whatever it is a
// child of; heard from the listener with positional_gains, updated every
// frame and at each play.
class AudioPlayer2D : public AudioPlayerBase<Node2D> {
 public:
  static constexpr float DEFAULT_MAX_DISTANCE = 2000;

  explicit AudioPlayer2D(std::string name = {}) : AudioPlayerBase<Node2D>(std::move(name)) {}
  std::string_view get_class() const override { return "AudioPlayer2D"; }

  void set_max_distance(float px) { _max_distance = px > 1 ? px : 1; }
  float get_max_distance() const { return _max_distance; }
  void set_attenuation(float exponent) { _exponent = exponent > 0 ? exponent : 0.0001f; }
  float get_attenuation() const { return _exponent; }
  void set_panning_strength(float s) { _pan = s < 0 ? 0 : (s > 1 ? 1 : s); }
  float get_panning_strength() const { return _pan; }
  // The gains last sent to the mixer.
  PanGains get_gains() const { return _gains; }

  void _process(double delta) override;

 protected:
  void _before_play() override { _update_gains(); }

 private:
  void _update_gains();
  float _max_distance = DEFAULT_MAX_DISTANCE;
  float _exponent = 1;
  float _pan = 1;
  PanGains _gains;
};

}  // namespace engine
