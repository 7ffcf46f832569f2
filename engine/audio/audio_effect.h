#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

class AudioMixer;

enum class AudioEffectKind : uint8_t { Limiter, Compressor, LowPass, Amplify };
std::string_view audio_effect_kind_name(AudioEffectKind k);

// The numbers an effect runs with; what each field means depends on the kind.
struct AudioEffectParams {
  AudioEffectKind kind = AudioEffectKind::Amplify;
  float p[4] = {0, 0, 0, 0};
};

// An effect on a bus, as game code sees it (main thread). Setters reach the
// mixing side through the mixer's command queue; the mixing side moves to
// new values smoothly where a jump would click (gains, the cutoff).
class AudioEffect {
 public:
  virtual ~AudioEffect() = default;
  AudioEffectKind kind() const { return _params.kind; }
  const AudioEffectParams& params() const { return _params; }

 protected:
  explicit AudioEffect(AudioEffectKind k) { _params.kind = k; }
  void _set(int i, float v);

 private:
  friend class AudioMixer;
  AudioEffectParams _params;
  AudioMixer* _mixer = nullptr;
  int _bus = -1, _slot = -1;
};

// Never lets a sample above the ceiling through: the gain drops at once to
// what the loudest sample needs and recovers over `release`.
class AudioEffectLimiter final : public AudioEffect {
 public:
  explicit AudioEffectLimiter(float ceiling_db = -0.3f, float release_ms = 50) : AudioEffect(AudioEffectKind::Limiter) {
    set_ceiling_db(ceiling_db);
    set_release_ms(release_ms);
  }
  void set_ceiling_db(float db) { _set(0, db > 0 ? 0 : db); }
  float get_ceiling_db() const { return params().p[0]; }
  void set_release_ms(float ms) { _set(1, ms < 1 ? 1 : ms); }
  float get_release_ms() const { return params().p[1]; }
};

// Peak compressor: above the threshold the level grows 1/ratio as fast;
// the detector follows rises over `attack` and falls over `release`.
class AudioEffectCompressor final : public AudioEffect {
 public:
  AudioEffectCompressor(float threshold_db = -10, float ratio = 3, float attack_us = 2000, float release_ms = 120)
      : AudioEffect(AudioEffectKind::Compressor) {
    set_threshold_db(threshold_db);
    set_ratio(ratio);
    set_attack_us(attack_us);
    set_release_ms(release_ms);
  }
  void set_threshold_db(float db) { _set(0, db > 0 ? 0 : db); }
  float get_threshold_db() const { return params().p[0]; }
  void set_ratio(float r) { _set(1, r < 1 ? 1 : r); }
  float get_ratio() const { return params().p[1]; }
  void set_attack_us(float us) { _set(2, us < 1 ? 1 : us); }
  float get_attack_us() const { return params().p[2]; }
  void set_release_ms(float ms) { _set(3, ms < 1 ? 1 : ms); }
  float get_release_ms() const { return params().p[3]; }
};

// Two-pole low-pass (state-variable form, which stays stable while the
// cutoff moves); a new cutoff is glided to over about 20 ms.
class AudioEffectLowPass final : public AudioEffect {
 public:
  explicit AudioEffectLowPass(float cutoff_hz = 16000, float resonance = 0.7071f) : AudioEffect(AudioEffectKind::LowPass) {
    set_cutoff_hz(cutoff_hz);
    set_resonance(resonance);
  }
  void set_cutoff_hz(float hz) { _set(0, hz < 10 ? 10 : hz); }
  float get_cutoff_hz() const { return params().p[0]; }
  // Q of the filter (0.7071 = no peak).
  void set_resonance(float q) { _set(1, q < 0.1f ? 0.1f : (q > 10 ? 10 : q)); }
  float get_resonance() const { return params().p[1]; }
};

// A gain (ducking); changes glide over a few milliseconds.
class AudioEffectAmplify final : public AudioEffect {
 public:
  explicit AudioEffectAmplify(float volume_db = 0) : AudioEffect(AudioEffectKind::Amplify) { set_volume_db(volume_db); }
  void set_volume_db(float db) { _set(0, db < -80 ? -80 : (db > 24 ? 24 : db)); }
  float get_volume_db() const { return params().p[0]; }
};

}  // namespace engine
